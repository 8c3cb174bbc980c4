/*
 * Computes the value a text field takes after an edit. Each filter builds a new value from the
 * edited one and places the cursor to suit the text it kept; only the length limit also looks at
 * the value before the edit.
 */
#include "common/text_input_filters.h"

#include <algorithm>

TextEditValue UpperCaseTextFormatter::formatEditUpdate(const TextEditValue& /*oldValue*/,
                                                       const TextEditValue& newValue) const {
  return {newValue.text.toUpper(), newValue.cursor};
}

TextEditValue LengthLimitFilter::formatEditUpdate(const TextEditValue& oldValue,
                                                  const TextEditValue& newValue) const {
  if (newValue.text.size() <= maxLength_) return newValue;
  // With a limit of 5, typing X into "abcde" at 2 gives "abXcde" with cursor 3; one character was
  // inserted, so "abcde" comes back with cursor 2.
  if (oldValue.text.size() == maxLength_) {
    // Refused: the cursor goes back to where the insertion began.
    const auto inserted = static_cast<int>(newValue.text.size() - oldValue.text.size());
    return {oldValue.text,
            std::clamp(newValue.cursor - inserted, 0, static_cast<int>(oldValue.text.size()))};
  }
  return {newValue.text.left(maxLength_), std::min(newValue.cursor, maxLength_)};
}

TextEditValue AllowedCharactersFilter::formatEditUpdate(const TextEditValue& /*oldValue*/,
                                                        const TextEditValue& newValue) const {
  TextEditValue kept;
  // -1 means the cursor has no place yet.
  kept.cursor = -1;
  QRegularExpressionMatchIterator matches = allowed_.globalMatch(newValue.text);
  while (matches.hasNext()) {
    const QRegularExpressionMatch match = matches.next();
    if (match.capturedLength() == 0) continue;
    // The cursor stood in dropped text or right before this match: with single digits allowed,
    // "1a2" with cursor 2 becomes "12" with cursor 1.
    if (kept.cursor < 0 && match.capturedStart() >= newValue.cursor) kept.cursor = kept.text.size();
    kept.text += match.captured();
    // With runs of digits allowed, "a123" with cursor 2 becomes "123" with cursor 3 - (4 - 2) = 1.
    if (kept.cursor < 0 && match.capturedEnd() > newValue.cursor) {
      // The cursor sat inside a kept match: keep its place within it.
      kept.cursor = static_cast<int>(kept.text.size() - (match.capturedEnd() - newValue.cursor));
    }
  }
  if (kept.cursor < 0) kept.cursor = static_cast<int>(kept.text.size());
  return kept;
}
