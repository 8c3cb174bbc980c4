#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <stdexcept>

#include "run_data/contest_answer.h"

// A recorded event that does not have the expected form.
class TrainingRunEventFormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One recorded event of a run. Its answers (the stations as they came on the
// band) recorded in order make it replayable; the piles heard and the callers
// worked record what the operator did with them.
struct TrainingRunEvent {
  // A station came on the band: `callsign` and the `exchange` he sends.
  static inline const QString kAnswerType = QStringLiteral("answer");
  // Several callers called together: `pileupCallsigns` in the order they started.
  static inline const QString kPileType = QStringLiteral("pile");
  // A contact was logged with the caller `callsign`, who sent `exchange`;
  // `pilePosition` is his place in the last pile he was heard in (0 for the
  // first to start).
  static inline const QString kWorkedType = QStringLiteral("worked");

  qint64 elapsedMs = 0;
  QString type = kAnswerType;
  QString callsign;
  QString exchange;
  QStringList pileupCallsigns;
  QString modeId;
  // Only in "worked" events.
  std::optional<int> pilePosition;

  // The event of an answer handed out at `elapsedMs` of run time.
  static TrainingRunEvent answer(qint64 elapsedMs, const ContestAnswer& answer);
  static TrainingRunEvent pile(qint64 elapsedMs, QStringList callsigns, QString modeId);
  static TrainingRunEvent worked(qint64 elapsedMs, QString callsign, QString exchange,
                                 int pilePosition, QString modeId);

  // The compact JSON object with the members "elapsedMs", "type",
  // "callsign", "exchange", "pileupCallsigns" and "modeId", in that order,
  // and "pilePosition" last when the event has one.
  QString toJson() const;
  // The same without "elapsedMs" and "type": the answer alone.
  QString toAnswerJson() const;
  // Absent or null members take their defaults; a member of the wrong JSON
  // type, or text that is not an object, throws TrainingRunEventFormatError.
  static TrainingRunEvent fromJson(const QString& json);

  friend bool operator==(const TrainingRunEvent&, const TrainingRunEvent&) = default;
};
