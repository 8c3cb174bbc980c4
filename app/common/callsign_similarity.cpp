#include "common/callsign_similarity.h"

#include <algorithm>
#include <vector>

namespace {

// About a third of the longer call may differ, at least one character: a
// short call needs a closer copy than a long one.
int closeMismatchLimit(const QString& a, const QString& b) {
  return std::max<int>(1, static_cast<int>(std::max(a.size(), b.size()) / 3));
}

// Longest common subsequence length by the full (n + 1) x (m + 1) table.
qsizetype longestCommonSubsequence(const QString& a, const QString& b) {
  const qsizetype n = a.size();
  const qsizetype m = b.size();
  std::vector<qsizetype> table((n + 1) * (m + 1), 0);
  const auto cell = [&](qsizetype i, qsizetype j) -> qsizetype& { return table[i * (m + 1) + j]; };
  for (qsizetype i = 1; i <= n; ++i) {
    for (qsizetype j = 1; j <= m; ++j) {
      cell(i, j) =
          a[i - 1] == b[j - 1] ? cell(i - 1, j - 1) + 1 : std::max(cell(i - 1, j), cell(i, j - 1));
    }
  }
  return cell(n, m);
}

}  // namespace

int calculateMismatch(const QString& a, const QString& b) {
  const qsizetype longer = std::max(a.size(), b.size());
  if (a.isEmpty() || b.isEmpty()) return static_cast<int>(longer);
  return static_cast<int>(longer - longestCommonSubsequence(a, b));
}

bool shouldRepeatCallsign(const QString& correctCall, const QString& submittedCall) {
  if (submittedCall.isEmpty()) return false;
  if (submittedCall == correctCall) return false;
  if (correctCall.startsWith(submittedCall)) return true;
  return calculateMismatch(correctCall, submittedCall) <=
         closeMismatchLimit(correctCall, submittedCall);
}
