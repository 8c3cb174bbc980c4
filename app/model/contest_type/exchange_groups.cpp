#include "contest_type/exchange_groups.h"

#include <QRegularExpression>

QStringList exchangeGroups(const QString& typed) {
  static const QRegularExpression separators(QStringLiteral("[,\\s]+"));
  return typed.toUpper().split(separators, Qt::SkipEmptyParts);
}

QString joinedExchangeGroups(const QString& typed) {
  return exchangeGroups(typed).join(u' ');
}
