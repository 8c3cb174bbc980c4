#pragma once

#include <QString>
#include <QStringList>
#include <stdexcept>

#include "run_data/contest_answer.h"

// A recorded event that does not have the expected form.
class TrainingRunEventFormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One recorded event of a run; a run's answers recorded in order make it
// replayable.
struct TrainingRunEvent {
  static inline const QString kAnswerType = QStringLiteral("answer");

  qint64 elapsedMs = 0;
  QString type = kAnswerType;
  QString callsign;
  QString exchange;
  QStringList pileupCallsigns;
  QString modeId;

  // The event of an answer handed out at `elapsedMs` of run time.
  static TrainingRunEvent answer(qint64 elapsedMs, const ContestAnswer& answer);

  // The compact JSON object with the members "elapsedMs", "type",
  // "callsign", "exchange", "pileupCallsigns" and "modeId", in that order.
  QString toJson() const;
  // The same without "elapsedMs" and "type": the answer alone.
  QString toAnswerJson() const;
  // Absent or null members take their defaults; a member of the wrong JSON
  // type, or text that is not an object, throws TrainingRunEventFormatError.
  static TrainingRunEvent fromJson(const QString& json);

  friend bool operator==(const TrainingRunEvent&, const TrainingRunEvent&) = default;
};
