/*
 * Cuts a text into lines in one pass without copying characters, so the text must outlive the
 * views.
 */
#include "common/split_lines.h"

QList<QStringView> splitLines(QStringView text) {
  QList<QStringView> lines;
  qsizetype start = 0;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c != u'\n' && c != u'\r') continue;
    lines.append(text.sliced(start, i - start));
    // The pair is one break: "a\r\nb" gives "a" and "b", with no empty line between.
    if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
    start = i + 1;
  }
  if (start < text.size()) lines.append(text.sliced(start));
  return lines;
}
