#include <gtest/gtest.h>

#include <QProcess>
#include <QStringList>

namespace {

struct ToolResult {
  int exitCode = -1;
  QString out;
  QString err;
};

ToolResult runTool(const QStringList& arguments) {
  QProcess process;
  process.start(QStringLiteral(VOXTRAIL_BINARY_DIR "/tools/voxtrail-tool"), arguments);
  EXPECT_TRUE(process.waitForFinished(30000)) << process.errorString().toStdString();
  EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
  return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
          QString::fromUtf8(process.readAllStandardError())};
}

TEST(VoxtrailTool, DerivePrintsTheFourStreamSeeds) {
  const ToolResult result = runTool({QStringLiteral("derive"), QStringLiteral("12345")});
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.out, QStringLiteral("1305534548 1319531868 929813162 1332717373\n"));
  EXPECT_EQ(result.err, QString());

  const ToolResult negative = runTool({QStringLiteral("derive"), QStringLiteral("-1")});
  EXPECT_EQ(negative.exitCode, 0);
  EXPECT_EQ(negative.out, runTool({QStringLiteral("derive"), QStringLiteral("2147483647")}).out);
}

TEST(VoxtrailTool, PrefixPrintsEachCallsignWithItsPrefix) {
  const ToolResult result = runTool({QStringLiteral("prefix"), QStringLiteral("DL/W1AW"),
                                     QStringLiteral("K"), QStringLiteral("4X6TT")});
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.out, QStringLiteral("DL/W1AW\tW1\nK\t\n4X6TT\t4X6\n"));
}

TEST(VoxtrailTool, NormalizePrintsEachNormalisedCallsign) {
  const ToolResult result =
      runTool({QStringLiteral("normalize"), QStringLiteral("  dl1abc "), QStringLiteral("w1aw/p")});
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.out, QStringLiteral("DL1ABC\nW1AW/P\n"));
}

class VoxtrailToolUsage : public ::testing::TestWithParam<QStringList> {};

TEST_P(VoxtrailToolUsage, ExitsWithUsageOnStandardError) {
  const ToolResult result = runTool(GetParam());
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
