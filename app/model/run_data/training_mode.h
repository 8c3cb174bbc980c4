#pragma once

#include <QList>
#include <QString>
#include <QStringView>
#include <optional>

// How callers come in a run: one after the other on the operator's CQ, several
// at once, or one station calling CQ at a time for the operator to answer.
class TrainingMode {
 public:
  enum Value { run, searchAndPounce, pileup };

  constexpr TrainingMode(Value value) : value_(value) {}
  constexpr operator Value() const { return value_; }

  // All modes, in the order the options menu offers them.
  static const QList<TrainingMode>& values();
  // The mode stored as `id`, if any is.
  static std::optional<TrainingMode> withId(QStringView id);
  // The mode whose id is `id`; `run` when none is, or when `id` is absent.
  static TrainingMode fromId(const std::optional<QString>& id);

  // The stored key ("run", "search-and-pounce", "pileup").
  QString id() const;
  QString label() const;

 private:
  Value value_;
};
