#include <gtest/gtest.h>

#include <QStringList>

#include "tools/run_program.h"

namespace {

ProgramResult runTool(const QStringList& arguments) {
  return runProgram(QStringLiteral("tools/voxtrail-tool"), arguments);
}

TEST(VoxtrailTool, DerivePrintsTheFourStreamSeeds) {
  const ProgramResult result = runTool({QStringLiteral("derive"), QStringLiteral("12345")});
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.out, QStringLiteral("1305534548 1319531868 929813162 1332717373\n"));
  EXPECT_EQ(result.err, QString());

  const ProgramResult negative = runTool({QStringLiteral("derive"), QStringLiteral("-1")});
  EXPECT_EQ(negative.exitCode, 0);
  EXPECT_EQ(negative.out, runTool({QStringLiteral("derive"), QStringLiteral("2147483647")}).out);
}

TEST(VoxtrailTool, PrefixPrintsEachCallsignWithItsPrefix) {
  const ProgramResult result = runTool({QStringLiteral("prefix"), QStringLiteral("DL/W1AW"),
                                        QStringLiteral("K"), QStringLiteral("4X6TT")});
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.out, QStringLiteral("DL/W1AW\tW1\nK\t\n4X6TT\t4X6\n"));
}

TEST(VoxtrailTool, NormalizePrintsEachNormalisedCallsign) {
  const ProgramResult result =
      runTool({QStringLiteral("normalize"), QStringLiteral("  dl1abc "), QStringLiteral("w1aw/p")});
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.out, QStringLiteral("DL1ABC\nW1AW/P\n"));
}

class VoxtrailToolUsage : public ::testing::TestWithParam<QStringList> {};

TEST_P(VoxtrailToolUsage, ExitsWithUsageOnStandardError) {
  const ProgramResult result = runTool(GetParam());
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_EQ(result.out, QString());
  EXPECT_TRUE(result.err.contains(QStringLiteral("usage: voxtrail-tool")))
      << result.err.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    BadArguments, VoxtrailToolUsage,
    ::testing::Values(QStringList{}, QStringList{QStringLiteral("frobnicate")},
                      QStringList{QStringLiteral("derive")},
                      QStringList{QStringLiteral("derive"), QStringLiteral("1"),
                                  QStringLiteral("2")},
                      QStringList{QStringLiteral("derive"), QStringLiteral("12a")},
                      QStringList{QStringLiteral("derive"), QStringLiteral("")},
                      QStringList{QStringLiteral("derive"), QStringLiteral(" 12")},
                      QStringList{QStringLiteral("derive"), QStringLiteral("99999999999999999999")},
                      QStringList{QStringLiteral("prefix")},
                      QStringList{QStringLiteral("normalize")}));

}  // namespace
