#pragma once

#include <QString>

// `text` without its leading zeros, except that the last character always
// stays: "007" gives "7", "000" gives "0", "100" and "MA" stay.
QString removeLeadingZeros(const QString& text);
