#pragma once

#include <QString>
#include <QStringList>

class PrefixMap;

// The callsigns of a super-check-partial list (one entry a line) that make a
// usable pool, in file order: comment lines ("#"), empty lines, the edition
// marker ("VER" and eight digits), entries ending in "/", placeholders (a
// suffix of only "X" letters, or "TEST") and entries `prefixes` cannot
// resolve are left out.
QStringList filterCallsignPool(const QString& scp, const PrefixMap& prefixes);
