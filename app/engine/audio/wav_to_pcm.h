#pragma once

#include <qcoro/qcorotask.h>

#include <QByteArray>
#include <stdexcept>

// A WAV file that cannot be read; the message says why.
class WavFormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A copy of the payload of the first "data" chunk. Every other chunk is
// skipped unread, the sample format included: the recordings are already
// 16-bit mono at 24,000 Hz. Throws WavFormatError.
QByteArray wavToPcmSync(const QByteArray& wav);

// The same on the worker pool.
QCoro::Task<QByteArray> wavToPcm(QByteArray wav);
