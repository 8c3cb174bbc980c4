#include "contest_type/training_mode.h"

const QList<TrainingMode>& TrainingMode::values() {
  static const QList<TrainingMode> all = {run, searchAndPounce, pileup};
  return all;
}

TrainingMode TrainingMode::fromId(const std::optional<QString>& id) {
  if (id) {
    for (const TrainingMode mode : values()) {
      if (mode.id() == *id) {
        return mode;
      }
    }
  }
  return run;
}

QString TrainingMode::id() const {
  switch (value_) {
    case run:
      return QStringLiteral("run");
    case searchAndPounce:
      return QStringLiteral("search-and-pounce");
    case pileup:
      return QStringLiteral("pileup");
  }
  return {};
}

QString TrainingMode::label() const {
  switch (value_) {
    case run:
      return QStringLiteral("Run");
    case searchAndPounce:
      return QStringLiteral("S&P");
    case pileup:
      return QStringLiteral("Pile-up");
  }
  return {};
}
