#pragma once

#include <QtGlobal>
#include <vector>

// `x` (24 kHz samples) at `pitch` times its pitch and `length` samples long,
// its formants where they were: pitch-synchronous overlap-add. The pitch
// period is read every 10 ms; each output grain (two periods, Hann-windowed)
// is the input grain nearest its place on the time scale, and voiced grains
// follow each other at their period divided by `pitch`, unvoiced ones 10 ms
// apart. The overlapping windows are divided out, so every output sample is a
// weighted mean of input samples and none is louder than the input's peak.
// With `pitch` 1 it changes the tempo alone.
std::vector<double> overlapAdd(const std::vector<double>& x, double pitch, qsizetype length);
