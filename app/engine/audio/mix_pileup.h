#pragma once

#include <QByteArray>
#include <QList>

// One station's clip in a pile-up: where it starts in the mix and at what gain.
struct PileVoice {
  QByteArray pcm;
  qsizetype startSample = 0;
  double gain = 1;
};

// Several stations calling at once, each from his own start at his own gain,
// the sum soft-limited so overlapping voices never wrap. A single voice
// starting at once at full gain is returned as it is.
QByteArray mixPileup(const QList<PileVoice>& voices);
