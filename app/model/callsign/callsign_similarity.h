#pragma once

#include <QList>
#include <QString>
#include <optional>

// How far apart two texts are: the longer length minus the length of their
// longest common subsequence. Characters are UTF-16 code units, compared exactly.
int calculateMismatch(const QString& a, const QString& b);

// One step of the alignment of a correct text with a copy of it: a
// character heard and the character typed for it. A character heard and not
// typed has no `typed`; a character typed and not heard has no `heard`.
struct AlignedCharacter {
  std::optional<QChar> heard;
  std::optional<QChar> typed;

  friend bool operator==(const AlignedCharacter&, const AlignedCharacter&) = default;
};

// The correct text and its copy, character by character, with the longest
// common subsequence that `calculateMismatch` counts paired up. Of the
// alignments that pair that many, the one with the fewest steps: characters
// left over between two common ones pair up with each other (one typed in
// place of another) as far as they go, the rest stand alone. Every character
// of both texts appears once, in its order.
QList<AlignedCharacter> alignCopy(const QString& correct, const QString& copied);

// Whether a submitted callsign is close enough to the correct one that the
// caller would answer by repeating his correct callsign: a non-empty,
// different callsign that is the beginning of the correct one or has a
// mismatch of at most a third of the longer one's length (at least 1).
// Comparisons are case-sensitive.
bool shouldRepeatCallsign(const QString& correctCall, const QString& submittedCall);
