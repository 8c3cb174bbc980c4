#include "audio/caller_passband.h"

#include "audio/pcm_samples.h"

namespace {

// Quality factors of the sections of Butterworth filters: 1 / (2 cos((2k - 1) π / 2n))
// for k = 1 ... n / 2.
constexpr std::array<double, 6> kTwelfthOrderQ = {0.50431448, 0.54119610, 0.63023621,
                                                  0.82133982, 1.30656296, 3.83064879};
constexpr std::array<double, 4> kEighthOrderQ = {0.50979558, 0.60134489, 0.89997622, 2.56291545};

}  // namespace

CallerPassband::CallerPassband()
    : sections_{Biquad::highPass(kTwelfthOrderQ[0]), Biquad::highPass(kTwelfthOrderQ[1]),
                Biquad::highPass(kTwelfthOrderQ[2]), Biquad::highPass(kTwelfthOrderQ[3]),
                Biquad::highPass(kTwelfthOrderQ[4]), Biquad::highPass(kTwelfthOrderQ[5]),
                Biquad::lowPass(kEighthOrderQ[0]),   Biquad::lowPass(kEighthOrderQ[1]),
                Biquad::lowPass(kEighthOrderQ[2]),   Biquad::lowPass(kEighthOrderQ[3])} {}

std::vector<double> CallerPassband::filtered(const QByteArray& pcm) {
  CallerPassband passband;
  const qsizetype count = pcmSampleCount(pcm);
  const char* const samples = pcm.constData();
  std::vector<double> out(static_cast<std::size_t>(count));
  for (qsizetype k = 0; k < count; ++k) {
    out[static_cast<std::size_t>(k)] = passband.filter(pcmSampleAt(samples, k));
  }
  return out;
}

QByteArray CallerPassband::bandLimited(const QByteArray& pcm) {
  return pcmFromDoubles(filtered(pcm));
}
