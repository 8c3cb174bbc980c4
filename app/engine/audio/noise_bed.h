#pragma once

#include <QByteArray>
#include <QtGlobal>

// Eight seconds of SSB band noise (192,000 samples) that loop without a seam:
// shaped white noise with a slow swell and, at `burstRate` per second, short
// crackle bursts, at an RMS of 0.12 of full scale. The same seed and rate give
// the same bytes.
QByteArray generateNoiseBedPcm(qint64 seed, double burstRate);
