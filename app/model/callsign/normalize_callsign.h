#pragma once

#include <QString>

// The one form in which callsigns are compared: leading and trailing Unicode
// white space (the byte-order mark included) removed, the rest in upper case
// independent of any locale. Inner characters are kept as they are; a text of
// white space only yields the empty text.
QString normalizeCallsign(const QString& callsign);
