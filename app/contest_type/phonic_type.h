#pragma once

#include <QList>
#include <QString>

// The phonetic alphabet in which callers spell: the standard one, the one of
// place names, or a random choice between the two for every character.
class PhonicType {
 public:
  enum Value { standard, location, mixed };

  constexpr PhonicType(Value value) : value_(value) {}
  constexpr operator Value() const { return value_; }

  // All types, in the order the options menu offers them.
  static const QList<PhonicType>& values();
  // The type at a stored index (0 standard, 1 location, 2 mixed); any other
  // index is `standard`.
  static PhonicType fromIndex(qint64 index);

  // The stored key.
  int index() const { return value_; }
  QString label() const;

 private:
  Value value_;
};
