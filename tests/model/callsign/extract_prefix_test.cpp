#include "callsign/extract_prefix.h"

#include <gtest/gtest.h>

#include <QString>
#include <ostream>

namespace {

struct PrefixCase {
  QString callsign;
  QString prefix;
};

void PrintTo(const PrefixCase& testCase, std::ostream* os) {
  *os << '"' << testCase.callsign.toStdString() << '"';
}

class ExtractPrefixTest : public ::testing::TestWithParam<PrefixCase> {};

TEST_P(ExtractPrefixTest, TakesTheFirstLettersAndDigitsThatFit) {
  EXPECT_EQ(extractPrefix(GetParam().callsign), GetParam().prefix);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ExtractPrefixTest,
    ::testing::Values(PrefixCase{QStringLiteral("W1AW"), QStringLiteral("W1")},
                      PrefixCase{QStringLiteral("K1ABC"), QStringLiteral("K1")},
                      PrefixCase{QStringLiteral("JA1ABC"), QStringLiteral("JA1")},
                      PrefixCase{QStringLiteral("4X6TT"), QStringLiteral("4X6")},
                      PrefixCase{QStringLiteral("9A1A"), QStringLiteral("9A1")},
                      PrefixCase{QStringLiteral("2E0ABC"), QStringLiteral("2E0")},
                      PrefixCase{QStringLiteral("E73A"), QStringLiteral("E73")},
                      PrefixCase{QStringLiteral("S51A"), QStringLiteral("S51")},
                      PrefixCase{QStringLiteral("VP2EXX"), QStringLiteral("VP2")},
                      PrefixCase{QStringLiteral("W10XYZ"), QStringLiteral("W10")},
                      PrefixCase{QStringLiteral("DL/W1AW"), QStringLiteral("W1")},
                      PrefixCase{QStringLiteral("W1AW/P"), QStringLiteral("W1")},
                      PrefixCase{QStringLiteral("ABC123"), QStringLiteral("BC123")},
                      PrefixCase{QStringLiteral("K"), QString()},
                      PrefixCase{QStringLiteral("w1aw"), QString()},
                      PrefixCase{QString(), QString()},
                      // A lone surrogate makes the text invalid UTF-16; the prefix
                      // around it is still found.
                      PrefixCase{QStringLiteral(u"W1AW") + QChar(0xD800), QStringLiteral("W1")},
                      PrefixCase{QChar(0xDC00) + QStringLiteral(u"/VP2EXX"),
                                 QStringLiteral("VP2")}));

}  // namespace
