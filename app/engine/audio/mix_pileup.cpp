#include "audio/mix_pileup.h"

#include <algorithm>
#include <vector>

#include "audio/pcm_samples.h"
#include "audio/soft_limiter.h"

namespace {

void accumulate(std::vector<double>& sum, const PileVoice& voice) {
  const qsizetype count = pcmSampleCount(voice.pcm);
  const char* const samples = voice.pcm.constData();
  for (qsizetype k = 0; k < count; ++k) {
    sum[static_cast<std::size_t>(voice.startSample + k)] += pcmSampleAt(samples, k) * voice.gain;
  }
}

}  // namespace

QByteArray mixPileup(const QList<PileVoice>& voices) {
  if (voices.isEmpty()) return {};
  if (voices.size() == 1 && voices.first().startSample == 0 && voices.first().gain == 1) {
    return voices.first().pcm;
  }

  qsizetype total = 0;
  for (const PileVoice& voice : voices) {
    total = std::max(total, std::max<qsizetype>(0, voice.startSample) + pcmSampleCount(voice.pcm));
  }
  std::vector<double> sum(static_cast<std::size_t>(total), 0.0);
  for (PileVoice voice : voices) {
    voice.startSample = std::max<qsizetype>(0, voice.startSample);
    accumulate(sum, voice);
  }

  QByteArray mixed(total * 2, Qt::Uninitialized);
  char* const samples = mixed.data();
  for (qsizetype j = 0; j < total; ++j) {
    const double limited = softLimitCurve(sum[static_cast<std::size_t>(j)] / 32768);
    setPcmSampleAt(samples, j, roundToPcmSample(limited * 32767));
  }
  return mixed;
}
