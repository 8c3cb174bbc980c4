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
std::vector<double> overlapAdd(const std::vector<double>& x, double pitch, qsizetype length);

// `x` (24 kHz samples) `length` samples long at its own pitch and formants:
// waveform-similarity overlap-add of 20 ms frames, each read where its
// waveform best continues the one before. Robust where the pitch marks are
// not (a tempo change of 18 % skips or repeats many grains), and like them a
// weighted mean of input samples.
std::vector<double> tempoChanged(const std::vector<double>& x, qsizetype length);
