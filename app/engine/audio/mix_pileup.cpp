#include "audio/mix_pileup.h"

#include <algorithm>
#include <vector>

#include "audio/pcm_samples.h"
#include "audio/soft_limiter.h"

namespace {

void accumulate(std::vector<double>& sum, const QByteArray& pcm, qsizetype offset, double gain) {
  const qsizetype count = pcmSampleCount(pcm);
  const char* const samples = pcm.constData();
  for (qsizetype k = 0; k < count; ++k) {
    sum[static_cast<std::size_t>(offset + k)] += pcmSampleAt(samples, k) * gain;
  }
}

}  // namespace

QByteArray mixPileup(const QByteArray& first, const QList<QByteArray>& others, int staggerSamples) {
  if (others.isEmpty()) return first;

  qsizetype total = pcmSampleCount(first);
  for (qsizetype i = 0; i < others.size(); ++i) {
    total = std::max(total, pcmSampleCount(others[i]) + staggerSamples * (i + 1));
  }
  std::vector<double> sum(static_cast<std::size_t>(total), 0.0);
  accumulate(sum, first, 0, 1.0);
  for (qsizetype i = 0; i < others.size(); ++i) {
    accumulate(sum, others[i], staggerSamples * (i + 1), 0.5);
  }

  QByteArray mixed(total * 2, Qt::Uninitialized);
  char* const samples = mixed.data();
  for (qsizetype j = 0; j < total; ++j) {
    const double limited = softLimitCurve(sum[static_cast<std::size_t>(j)] / 32768);
    setPcmSampleAt(samples, j, roundToPcmSample(limited * 32767));
  }
  return mixed;
}
