#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Russia's DXCC entities in the Russian DX Contest: European and Asiatic
// Russia, Kaliningrad and Franz Josef Land. Their stations send an oblast.
bool isRussiaDxcc(int dxccId);

// The oblast codes of the Russian DX Contest, each once.
const QStringList& russianOblasts();
// Whether `value`, trimmed and in upper case, is one of russianOblasts().
bool isValidRussianOblast(const QString& value);

// The oblasts a Russian callsign of `dxccId` can be in: the one its call
// district and the first letter of its suffix give (UA3A.. is Moscow, RA9W..
// Bashkortostan), else those of its district, else all. A call-area digit
// after the call (UA9ABC/3) or a district designator (UA3/DL1ABC) gives the
// district alone. Kaliningrad and Franz Josef Land have theirs whatever the
// call.
QStringList russianOblastsFor(const QString& callsign, int dxccId);
