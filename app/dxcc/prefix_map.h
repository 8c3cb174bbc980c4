#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <optional>

#include "dxcc/prefix_row.h"

// Prefix keys of the DXCC table mapped to their rows, in insertion order. A
// callsign resolves to the row of the longest leading part of its extracted
// prefix that is a key.
class PrefixMap {
 public:
  // Replaces the whole map by `rows`. The first row of a key wins; each later
  // one is dropped with a warning. The new map is built completely before it
  // takes the old one's place.
  void assign(const QList<PrefixRow>& rows);

  const QList<PrefixRow>& rows() const { return rows_; }

  // The matching row, or null when nothing matches. Callsigns are expected in
  // upper case.
  const PrefixRow* findMatch(const QString& callsign) const;

  // The entity number, or -1 when nothing matches.
  int findCallsignDxccId(const QString& callsign) const;
  // The continent code, or the empty text when nothing matches.
  QString findCallSignContinent(const QString& callsign) const;
  // Absent when nothing matches or the row has no zone.
  std::optional<int> findCallsignCqZone(const QString& callsign) const;
  std::optional<int> findCallsignItuZone(const QString& callsign) const;

 private:
  QList<PrefixRow> rows_;
  QHash<QString, qsizetype> indexByCall_;
};
