#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <optional>

#include "dxcc/prefix_row.h"

// Keys of the DXCC table mapped to their rows, in insertion order. A key
// beginning with "=" is one whole callsign; every other key is a prefix. A
// callsign resolves, as loggers read the country file: to its own whole-call
// key if it has one; at sea or in the air (/MM, /AM) to nothing; with a
// portable designator (5B/G3RWF, F/ON4UN, K1ABC/KH6) to the designator's entity; with
// a call-area digit (VE3ABC/1) to the call with its area changed, where the
// table knows that; otherwise to the longest key that begins the callsign
// and holds for it (KG4 holds only for KG4 with two letters).
class PrefixMap {
 public:
  // Replaces the whole map by `rows`. The first row of a key wins; each later
  // one is dropped with a warning. The new map is built completely before it
  // takes the old one's place.
  void assign(const QList<PrefixRow>& rows);

  const QList<PrefixRow>& rows() const { return rows_; }

  // The matching row, or null when nothing matches. The callsign is
  // normalised first. Answers are remembered per callsign until the next
  // assign: a run's scores look the same few hundred callsigns up after every
  // contact. Not for use from several threads at once.
  const PrefixRow* findMatch(const QString& callsign) const;

  // The entity number, or -1 when nothing matches.
  int findCallsignDxccId(const QString& callsign) const;
  // The continent code, or the empty text when nothing matches.
  QString findCallSignContinent(const QString& callsign) const;
  // Absent when nothing matches or the row has no zone.
  std::optional<int> findCallsignCqZone(const QString& callsign) const;
  std::optional<int> findCallsignItuZone(const QString& callsign) const;
  // The entity's own prefix: its first key that is no whole callsign, as the
  // country file lists an entity's main prefix first (DL, UA9, KH6). Empty
  // for an entity the map does not hold.
  QString entityPrefix(int dxccId) const { return prefixByEntity_.value(dxccId); }

 private:
  const PrefixRow* resolve(const QString& callsign) const;
  const PrefixRow* findWholeCall(const QString& callsign) const;
  const PrefixRow* findLongestKey(const QString& callsign) const;
  // The longest key beginning a home call that holds for it.
  const PrefixRow* findHomeCallKey(const QString& home) const;

  QList<PrefixRow> rows_;
  QHash<QString, qsizetype> indexByCall_;
  qsizetype longestKey_ = 0;
  QHash<int, QString> prefixByEntity_;
  mutable QHash<QString, const PrefixRow*> matches_;
};
