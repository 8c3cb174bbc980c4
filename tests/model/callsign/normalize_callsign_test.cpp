#include "callsign/normalize_callsign.h"

#include <gtest/gtest.h>

#include <QString>
#include <ostream>

namespace {

struct NormalizeCase {
  QString input;
  QString expected;
};

void PrintTo(const NormalizeCase& testCase, std::ostream* os) {
  *os << '"' << testCase.input.toStdString() << '"';
}

class NormalizeCallsignTest : public ::testing::TestWithParam<NormalizeCase> {};

TEST_P(NormalizeCallsignTest, TrimsWhiteSpaceAndUpperCases) {
  EXPECT_EQ(normalizeCallsign(GetParam().input), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NormalizeCallsignTest,
    ::testing::Values(NormalizeCase{QStringLiteral("  dl1abc "), QStringLiteral("DL1ABC")},
                      NormalizeCase{QStringLiteral("w1aw/p"), QStringLiteral("W1AW/P")},
                      NormalizeCase{QStringLiteral("   "), QString()},
                      NormalizeCase{QString(), QString()},
                      // Byte-order mark, which QString::trimmed() keeps, and other
                      // Unicode white space: tab, no-break space, ideographic space.
                      NormalizeCase{QStringLiteral(u"\uFEFFk1abc"), QStringLiteral("K1ABC")},
                      NormalizeCase{QStringLiteral(u"\t\u00A0ja1abc\u3000\n"),
                                    QStringLiteral("JA1ABC")},
                      NormalizeCase{QStringLiteral(u"\uFEFF \uFEFF"), QString()},
                      // Inner characters stay where they are, blanks included.
                      NormalizeCase{QStringLiteral(" dl / w1aw "), QStringLiteral("DL / W1AW")},
                      NormalizeCase{QStringLiteral(u"oe3\u00dfx"), QStringLiteral("OE3SSX")}));

}  // namespace
