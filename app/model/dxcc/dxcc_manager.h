#pragma once

#include <qcoro/qcorotask.h>

#include <QList>
#include <QString>
#include <optional>

#include "dxcc/prefix_map.h"
#include "dxcc/prefix_row.h"

class AppDatabase;

// Where a callsign is: DXCC entity, continent, CQ zone and ITU zone. The table
// comes from the database's cache, or from the built-in table on the first
// start (which then fills the cache). Lookups never fail: before loading, or
// after a failed load, every callsign is unknown.
class DxccManager {
 public:
  explicit DxccManager(AppDatabase& database);

  // Fills the table from the cache, or from the built-in table when the cache
  // is empty or unreadable. Fails only when the built-in table cannot be parsed.
  QCoro::Task<> loadDxcc();
  // Replaces the cache by `rows`, all or nothing; an empty list changes nothing.
  QCoro::Task<> replacePrefixes(QList<PrefixRow> rows);
  // Replaces the lookup table (the first row of a key wins).
  void assign(const QList<PrefixRow>& rows);

  int findCallsignDxccId(const QString& callsign) const;
  QString findCallSignContinent(const QString& callsign) const;
  std::optional<int> findCallsignCqZone(const QString& callsign) const;
  std::optional<int> findCallsignItuZone(const QString& callsign) const;
  // The main prefix of the callsign's entity (DL for DK2XY, UA9 for RA9ABC);
  // empty when nothing matches.
  QString findCallsignDxccPrefix(const QString& callsign) const;

 private:
  QCoro::Task<QList<PrefixRow>> loadSnapshot();

  AppDatabase& database_;
  PrefixMap prefixes_;
};
