#pragma once

#include <QByteArray>
#include <QList>

// Several stations calling at once: `first` at full level from the start, the
// others at half level, each one `staggerSamples` after the one before, the
// sum soft-limited so overlapping voices never wrap. Without others, `first`
// is returned as it is.
QByteArray mixPileup(const QByteArray& first, const QList<QByteArray>& others, int staggerSamples);
