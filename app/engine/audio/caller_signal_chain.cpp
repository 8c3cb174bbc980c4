#include "audio/caller_signal_chain.h"

#include <vector>

#include "audio/caller_passband.h"
#include "audio/pcm_samples.h"
#include "audio/soft_limiter.h"

namespace {

AudioTrainingProfile atUnitVolume(AudioTrainingProfile profile) {
  profile.volume = 1.0;
  return profile;
}

}  // namespace

CallerSignalChain::CallerSignalChain(const AudioTrainingProfile& profile)
    : effects_(atUnitVolume(profile)), volume_(profile.volume) {}

QByteArray CallerSignalChain::process(const QByteArray& pcm) {
  if (pcm.isEmpty()) return pcm;
  const std::vector<double> band = CallerPassband::filtered(effects_.apply(pcm));
  const auto count = static_cast<qsizetype>(band.size());
  QByteArray out(count * 2, Qt::Uninitialized);
  char* const samples = out.data();
  for (qsizetype k = 0; k < count; ++k) {
    const double fraction = band[static_cast<std::size_t>(k)] * volume_ / 32768;
    setPcmSampleAt(samples, k, roundToPcmSample(softLimitAbove(fraction) * 32768));
  }
  return out;
}
