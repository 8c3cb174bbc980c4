#pragma once

#include <QList>
#include <QString>
#include <optional>

// The phonetic alphabet in which callers spell: the standard one, the one of
// place names, or a random choice between the two for every character.
class PhonicType {
 public:
  enum Value { standard, location, mixed };

  constexpr PhonicType(Value value) : value_(value) {}
  constexpr operator Value() const { return value_; }

  // All types, in the order the options menu offers them.
  static const QList<PhonicType>& values();
  // The type stored as `index` (0 standard, 1 location, 2 mixed), if any is.
  static std::optional<PhonicType> withIndex(qint64 index);
  // As withIndex, with `standard` for any other index.
  static PhonicType fromIndex(qint64 index);

  // The stored key.
  int index() const;
  QString label() const;

 private:
  Value value_;
};
