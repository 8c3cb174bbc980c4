#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

#include "db/table/qso_table.h"

// How often one letter or digit was heard and how often it was copied wrong.
struct CharacterCopying {
  QChar character;
  qint64 heard = 0;
  qint64 wrong = 0;

  // Wrong copies in parts of the times heard; 0 for a character never heard.
  double errorRate() const { return heard == 0 ? 0.0 : static_cast<double>(wrong) / heard; }

  friend bool operator==(const CharacterCopying&, const CharacterCopying&) = default;
};

// One character heard and another typed in its place, and how often.
struct Confusion {
  QChar heard;
  QChar typed;
  qint64 count = 0;

  friend bool operator==(const Confusion&, const Confusion&) = default;
};

// What the operator copies wrong, over the callsigns and exchanges of logged
// contacts. Each copy is aligned with what was sent by `alignCopy` (the
// alignment behind the callsign mismatch a run judges by), letters taken
// without case. Only the 36 letters and digits count: a character heard and
// typed differently is wrong and, when the typed one is a letter or digit too,
// a confusion of the two; a character heard and not typed at all is wrong
// but confuses it with nothing; a character typed and not heard is an extra
// one, which belongs to no character heard.
class CopyingStatistics {
 public:
  // The characters counted, in the order they are listed.
  static const QString& countedCharacters();

  CopyingStatistics();

  // Both copies of every contact: callsign and exchange.
  static CopyingStatistics fromQsos(const QList<QsoTableData>& qsos);

  // Counts one copy of `sent` typed as `copied`.
  void addCopy(const QString& sent, const QString& copied);

  qint64 contactCount() const { return contactCount_; }
  bool isEmpty() const { return contactCount_ == 0; }
  // The counted characters, A to Z then 0 to 9, each with its counts.
  const QList<CharacterCopying>& characters() const { return characters_; }
  qint64 heardTotal() const;
  qint64 wrongTotal() const;
  // Letters and digits typed where nothing was heard.
  qint64 extraTyped() const { return extraTyped_; }
  // The `limit` most frequent confusions, most frequent first; equal counts
  // in the order of the heard character, then of the typed one.
  QList<Confusion> topConfusions(qsizetype limit) const;

 private:
  qint64 contactCount_ = 0;
  QList<CharacterCopying> characters_;
  QList<Confusion> confusions_;
  qint64 extraTyped_ = 0;
};
