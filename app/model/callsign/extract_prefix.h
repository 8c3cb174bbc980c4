#pragma once

#include <QString>

// The prefix of an upper-case callsign: the first place where one digit and
// one letter, or one or two letters, are followed by digits, together with all
// of those digits ("DL/W1AW" gives "W1", "W10XYZ" gives "W10"). The empty text
// when the callsign holds no prefix.
QString extractPrefix(const QString& callsign);
