#pragma once

#include <QString>
#include <QStringList>

// Exchanges of several values ("123 A 99 WTX") are logged as their groups in
// upper case, joined by single spaces. The operator types the groups one
// after the other, with commas between them where the contest needs them to
// tell the groups apart (the space bar switches fields).

// `typed` in upper case, split at commas and white space, without empty groups.
QStringList exchangeGroups(const QString& typed);

// The groups of `typed` joined by single spaces.
QString joinedExchangeGroups(const QString& typed);
