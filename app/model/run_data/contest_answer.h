#pragma once

#include <QString>
#include <QStringList>

#include "run_data/training_mode.h"

// The next simulated caller: his normalised callsign, the exchange he sends,
// the callsigns heard together with him (his own first; just his when there is
// no pile-up) and the training mode the answer was made for.
struct ContestAnswer {
  QString call;
  QString exchange;
  QStringList pileupCallsigns;
  TrainingMode mode = TrainingMode::run;

  friend bool operator==(const ContestAnswer&, const ContestAnswer&) = default;
};
