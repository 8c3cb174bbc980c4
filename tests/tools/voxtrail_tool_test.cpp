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

TEST(VoxtrailTool, DxccPrintsEntityContinentAndZonesFromTheBuiltInTable) {
  const ProgramResult result =
      runTool({"dxcc", "W1AW", "VE2XYZ", "UA9ABC", "KL7XX", "JD1ABC", "4X6TT", "K"});
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.out, QStringLiteral("W1AW\t291\tNA\t5\t8\n"
                                       "VE2XYZ\t1\tNA\t5\t4\n"
                                       "UA9ABC\t15\tAS\t17\t30\n"
                                       "KL7XX\t6\tNA\t1\t1\n"
                                       "JD1ABC\t192\tAS\t27\t45\n"
                                       "4X6TT\t336\tAS\t20\t39\n"
                                       "K\t-1\t\t\t\n"));
  EXPECT_EQ(result.err, QString());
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
                      QStringList{QStringLiteral("normalize")},
                      QStringList{QStringLiteral("dxcc")}));

}  // namespace
