#include "training/copying_statistics.h"

#include <gtest/gtest.h>

#include "model/training/copying_fixture.h"

namespace {

const CharacterCopying& countsOf(const CopyingStatistics& statistics, QChar character) {
  const qsizetype index = CopyingStatistics::countedCharacters().indexOf(character);
  return statistics.characters().at(index);
}

TEST(CopyingStatistics, CountsEveryLetterAndDigitHeardAndCopiedWrong) {
  const CopyingStatistics statistics = CopyingStatistics::fromQsos(contactsWithKnownErrors());
  EXPECT_EQ(statistics.contactCount(), 5);
  ASSERT_EQ(statistics.characters().size(), 36);
  EXPECT_EQ(statistics.characters().front().character, u'A');
  EXPECT_EQ(statistics.characters().back().character, u'9');

  struct Expected {
    char character;
    qint64 heard;
    qint64 wrong;
  };
  for (const Expected& expected : {
           Expected{'B', 4, 3},  // typed as V twice, left out once
           Expected{'V', 1, 0},  // typed for B, heard only once
           Expected{'5', 8, 1},
           Expected{'9', 5, 0},
           Expected{'A', 2, 1},  // swapped with Z in one call, right in another
           Expected{'Z', 1, 1},
           Expected{'7', 1, 0},  // typed twice: the second is extra, not wrong
           Expected{'N', 1, 0},  // heard in lower case, typed in upper case
           Expected{'Q', 0, 0},
       }) {
    SCOPED_TRACE(expected.character);
    const CharacterCopying& counts = countsOf(statistics, QChar::fromLatin1(expected.character));
    EXPECT_EQ(counts.heard, expected.heard);
    EXPECT_EQ(counts.wrong, expected.wrong);
  }
  EXPECT_DOUBLE_EQ(countsOf(statistics, u'B').errorRate(), 0.75);
  EXPECT_DOUBLE_EQ(countsOf(statistics, u'Q').errorRate(), 0.0);
  EXPECT_EQ(statistics.heardTotal(), 35);
  EXPECT_EQ(statistics.wrongTotal(), 6);
  EXPECT_EQ(statistics.extraTyped(), 1);
}

TEST(CopyingStatistics, ListsConfusionsMostFrequentFirstThenInCharacterOrder) {
  const CopyingStatistics statistics = CopyingStatistics::fromQsos(contactsWithKnownErrors());
  const QList<Confusion> all = {{u'B', u'V', 2}, {u'A', u'Z', 1}, {u'Z', u'A', 1}, {u'5', u'9', 1}};
  EXPECT_EQ(statistics.topConfusions(10), all);
  EXPECT_EQ(statistics.topConfusions(2), all.first(2));
}

TEST(CopyingStatistics, SignsAndSpacesAreNotCountedNorConfused) {
  CopyingStatistics statistics;
  statistics.addCopy(QStringLiteral("DL/W1AW"), QStringLiteral("DL-W1AW"));
  statistics.addCopy(QStringLiteral("K1A"), QStringLiteral("K1/"));
  EXPECT_EQ(statistics.heardTotal(), 9);
  EXPECT_EQ(statistics.wrongTotal(), 1);
  EXPECT_EQ(countsOf(statistics, u'A').wrong, 1);
  EXPECT_TRUE(statistics.topConfusions(10).isEmpty());
  EXPECT_EQ(statistics.extraTyped(), 0);
}

TEST(CopyingStatistics, NoContactsCountNothing) {
  const CopyingStatistics statistics = CopyingStatistics::fromQsos({});
  EXPECT_TRUE(statistics.isEmpty());
  EXPECT_EQ(statistics.heardTotal(), 0);
  EXPECT_TRUE(statistics.topConfusions(10).isEmpty());
}

}  // namespace
