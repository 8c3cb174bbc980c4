#include "contest_type/leading_zeros.h"

#include <QRegularExpression>

QString removeLeadingZeros(const QString& text) {
  static const QRegularExpression leadingZeros(QStringLiteral("^0+(?=.)"));
  const QRegularExpressionMatch match = leadingZeros.match(text);
  if (!match.hasMatch()) {
    return text;
  }
  return text.mid(match.capturedEnd());
}
