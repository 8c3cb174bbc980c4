#pragma once

#include <QList>
#include <QString>

#include "contest_run/state_machine/single_call/single_call_run_types.h"
#include "contest_run/transmission/transmission.h"

// What is heard, in order, when the run's machine enters `state` by `event`
// (null for the run's first state); `stationCallsign` is the operator's own
// callsign. Every state is named here; the silent ones give nothing.
QList<Transmission> transmissionsFor(const SingleCallRunStatePtr& state,
                                     const SingleCallRunEventPtr& event,
                                     const QString& stationCallsign);
