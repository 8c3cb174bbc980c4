#pragma once

#include <QByteArray>

#include "caller/caller_station.h"

// `pcm` as the operator's receiver brings in a station with `signal`: moved
// in frequency by the receiver's mistuning (every component by the same
// number of hertz, as a mistuned SSB receiver does, not a pitch change), faded
// slowly by the station's own fading, and at `levelDb` (0 or less). Never
// louder than `pcm` by more than the frequency shift's ripple; samples
// saturate rather than wrap.
QByteArray receivedSignal(const QByteArray& pcm, const CallerSignal& signal, double levelDb);
