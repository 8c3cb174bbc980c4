#include "callsign/extract_prefix.h"

#include <QRegularExpression>

namespace {

const QRegularExpression& prefixPattern() {
  static const QRegularExpression pattern = [] {
    QRegularExpression compiled(QStringLiteral("(([0-9][A-Z])|([A-Z]{1,2}))[0-9]+"));
    compiled.optimize();
    return compiled;
  }();
  return pattern;
}

// The matcher refuses texts that are not valid UTF-16 as a whole. The pattern
// only ever matches ASCII, so lone surrogates may stand in as U+FFFD without
// moving or changing any possible match.
QString withValidUtf16(const QString& text) {
  QString repaired = text;
  for (qsizetype i = 0; i < repaired.size(); ++i) {
    const QChar c = repaired[i];
    if (c.isHighSurrogate() && i + 1 < repaired.size() && repaired[i + 1].isLowSurrogate()) {
      ++i;
    } else if (c.isSurrogate()) {
      repaired[i] = QChar::ReplacementCharacter;
    }
  }
  return repaired;
}

}  // namespace

QString extractPrefix(const QString& callsign) {
  if (!QStringView(callsign).isValidUtf16()) {
    return prefixPattern().match(withValidUtf16(callsign)).captured(0);
  }
  return prefixPattern().match(callsign).captured(0);
}
