/*
 * Writes a sine in runs; `next_` carries the position over, so successive fills continue one wave
 * until a restart.
 */
#include "audio/sine_oscillator.h"

#include <algorithm>
#include <cmath>

SineOscillator::SineOscillator(double phase, double step) : phase_(phase), step_(step) {
  for (qsizetype j = 0; j < kAnchorEvery; ++j) {
    sinOfSteps_[j] = std::sin(static_cast<double>(j) * step);
    cosOfSteps_[j] = std::cos(static_cast<double>(j) * step);
  }
}

void SineOscillator::restart(double phase) {
  phase_ = phase;
  next_ = 0;
}

void SineOscillator::fill(double* out, qsizetype count) {
  for (qsizetype done = 0; done < count;) {
    // Worked out from the index instead of added up, so rounding errors do not pile up from run to
    // run.
    const double angle = phase_ + static_cast<double>(next_) * step_;
    const double s = std::sin(angle);
    const double c = std::cos(angle);
    // 600 values make runs of 256, 256 and 88.
    const qsizetype run = std::min(count - done, kAnchorEvery);
    double* const values = out + done;
    for (qsizetype j = 0; j < run; ++j) values[j] = s * cosOfSteps_[j] + c * sinOfSteps_[j];
    done += run;
    next_ += run;
  }
}
