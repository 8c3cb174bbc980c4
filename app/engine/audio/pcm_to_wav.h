#pragma once

#include <QByteArray>

// A complete WAV file (44-byte header: integer PCM, mono, 24,000 Hz, 16 bits)
// around `pcm`, which follows the header unchanged.
QByteArray pcm16ToWav(const QByteArray& pcm);
