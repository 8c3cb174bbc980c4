#pragma once

#include <QList>
#include <QString>

#include "db/table/qso_table.h"

// The one rule for repeated contacts: a row repeats when a row with a smaller
// id has the same run and the same normalised callsign.

// The row's run id and normalised callsign, joined by U+0000 (which occurs in
// neither), so equal keys mean the same station worked twice in one run.
QString qsoDuplicateKey(const QsoTableData& row);

// The rows that count, ordered by id: the first of each duplicate key.
QList<QsoTableData> uniqueQsos(const QList<QsoTableData>& rows);

// Whether an earlier row (smaller id) of `rows` has `row`'s duplicate key.
// `row` may itself be in `rows`.
bool isDuplicateQso(const QList<QsoTableData>& rows, const QsoTableData& row);
