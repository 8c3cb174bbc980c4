#pragma once

#include <QString>

// How far apart two texts are: the longer length minus the length of their
// longest common subsequence. Characters are UTF-16 code units, compared exactly.
int calculateMismatch(const QString& a, const QString& b);

// Whether a submitted callsign is close enough to the correct one that the
// caller would answer by repeating his correct callsign: a non-empty,
// different callsign that is the beginning of the correct one or has a
// mismatch of at most a third of the longer one's length (at least 1).
// Comparisons are case-sensitive.
bool shouldRepeatCallsign(const QString& correctCall, const QString& submittedCall);
