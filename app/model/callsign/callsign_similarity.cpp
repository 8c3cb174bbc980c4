#include "callsign/callsign_similarity.h"

#include <algorithm>
#include <vector>

namespace {

// About a third of the longer call may differ, at least one character: a
// short call needs a closer copy than a long one.
int closeMismatchLimit(const QString& a, const QString& b) {
  return std::max<int>(1, static_cast<int>(std::max(a.size(), b.size()) / 3));
}

// The best alignment of every beginning of `heard` with every beginning of
// `typed`: the most common characters (their longest common subsequence),
// and of the alignments with that many, the one with the fewest steps, which
// pairs the characters left between two common ones rather than leaving them
// alone. A step is a common character, one character in place of another, or
// a character on one side only.
class AlignmentTable {
 public:
  struct Cell {
    qsizetype common = 0;
    qsizetype steps = 0;

    bool betterThan(const Cell& other) const {
      return common != other.common ? common > other.common : steps < other.steps;
    }
    friend bool operator==(const Cell&, const Cell&) = default;
  };

  AlignmentTable(const QString& heard, const QString& typed)
      : heard_(heard),
        typed_(typed),
        columns_(typed.size() + 1),
        table_((heard.size() + 1) * columns_) {
    for (qsizetype i = 0; i <= heard.size(); ++i) {
      for (qsizetype j = 0; j <= typed.size(); ++j) {
        if (i == 0 || j == 0) {
          cell(i, j) = {0, i + j};
          continue;
        }
        Cell best = diagonal(i, j);
        for (const Cell side : {after(cell(i - 1, j)), after(cell(i, j - 1))}) {
          if (side.betterThan(best)) best = side;
        }
        cell(i, j) = best;
      }
    }
  }

  const Cell& at(qsizetype i, qsizetype j) const { return table_[i * columns_ + j]; }

  // The cell reached from (i - 1, j - 1) by pairing heard[i - 1] with typed[j - 1].
  Cell diagonal(qsizetype i, qsizetype j) const {
    const Cell& before = at(i - 1, j - 1);
    return {before.common + (heard_[i - 1] == typed_[j - 1] ? 1 : 0), before.steps + 1};
  }
  // A cell reached by one character on one side only.
  static Cell after(const Cell& before) { return {before.common, before.steps + 1}; }

 private:
  Cell& cell(qsizetype i, qsizetype j) { return table_[i * columns_ + j]; }

  const QString& heard_;
  const QString& typed_;
  qsizetype columns_;
  std::vector<Cell> table_;
};

}  // namespace

int calculateMismatch(const QString& a, const QString& b) {
  const qsizetype longer = std::max(a.size(), b.size());
  if (a.isEmpty() || b.isEmpty()) return static_cast<int>(longer);
  return static_cast<int>(longer - AlignmentTable(a, b).at(a.size(), b.size()).common);
}

QList<AlignedCharacter> alignCopy(const QString& correct, const QString& copied) {
  const AlignmentTable table(correct, copied);
  QList<AlignedCharacter> alignment;
  qsizetype i = correct.size();
  qsizetype j = copied.size();
  // Back from the end, a character on one side only first where it leads to
  // the same cell: of equally good alignments, the one that pairs characters
  // from the start and leaves the surplus at the end, as a copy cut short is.
  while (i > 0 || j > 0) {
    const AlignmentTable::Cell& here = table.at(i, j);
    if (i > 0 && AlignmentTable::after(table.at(i - 1, j)) == here) {
      alignment.prepend({correct[--i], std::nullopt});
    } else if (j > 0 && AlignmentTable::after(table.at(i, j - 1)) == here) {
      alignment.prepend({std::nullopt, copied[--j]});
    } else {
      alignment.prepend({correct[--i], copied[--j]});
    }
  }
  return alignment;
}

bool shouldRepeatCallsign(const QString& correctCall, const QString& submittedCall) {
  if (submittedCall.isEmpty()) return false;
  if (submittedCall == correctCall) return false;
  if (correctCall.startsWith(submittedCall)) return true;
  return calculateMismatch(correctCall, submittedCall) <=
         closeMismatchLimit(correctCall, submittedCall);
}
