#include "callsign/callsign_plausibility.h"

#include <algorithm>

std::optional<QString> callsignRefusal(const QString& text) {
  if (text.endsWith(QLatin1Char('?'))) return QStringLiteral("a query, not a call");
  if (text.size() < 3) return QStringLiteral("too short for a call");
  if (std::none_of(text.cbegin(), text.cend(), [](QChar c) { return c.isDigit(); })) {
    return QStringLiteral("a call has a digit");
  }
  if (std::none_of(text.cbegin(), text.cend(), [](QChar c) { return c.isLetter(); })) {
    return QStringLiteral("a call has a letter");
  }
  return std::nullopt;
}
