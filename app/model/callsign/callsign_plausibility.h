#pragma once

#include <QString>
#include <optional>

// Why `text` cannot be logged as a callsign, for the operator to read; none
// when it can. A callsign has three characters or more, a letter and a digit
// among them; a text ending with "?" asks for a partial call.
std::optional<QString> callsignRefusal(const QString& text);

inline bool isPlausibleCallsign(const QString& text) {
  return !callsignRefusal(text).has_value();
}
