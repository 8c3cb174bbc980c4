#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <utility>
#include <vector>

#include "tools/run_program.h"

namespace {

using Files = std::vector<std::pair<QString, QByteArray>>;

// A small logic tree: one header per layer, each including the one below.
const Files kSoundTree = {
    {"platform/common/channel.h", "#pragma once\n#include <QString>\n"},
    {"model/run_data/score.h", "#pragma once\n#include \"common/channel.h\"\n"},
    {"model/training/review.h", "#pragma once\n#include \"run_data/score.h\"\n"},
    {"engine/audio/player.h", "#pragma once\n#include \"training/review.h\"\n"},
    {"ui/main_page/page.h", "#pragma once\n#include \"audio/player.h\"\n"},
};

ProgramResult checkTree(const Files& extra) {
  QTemporaryDir tree;
  EXPECT_TRUE(tree.isValid());
  Files files = kSoundTree;
  files.insert(files.end(), extra.begin(), extra.end());
  for (const auto& [path, text] : files) {
    const QString full = tree.filePath(path);
    EXPECT_TRUE(QDir().mkpath(QFileInfo(full).path()));
    QFile file(full);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
  }
  return runCommand(QStringLiteral("bash"),
                    {QStringLiteral(VOXTRAIL_SOURCE_DIR "/scripts/check-layers.sh"), tree.path()});
}

TEST(LayerCheckTest, AcceptsATreeWhoseIncludesOnlyGoDownOrAcross) {
  const ProgramResult result = checkTree({});
  EXPECT_EQ(result.exitCode, 0) << result.out.toStdString();
  EXPECT_TRUE(result.out.isEmpty());
}

TEST(LayerCheckTest, RefusesEveryFormOfAnUpwardInclude) {
  struct Case {
    const char* name;
    Files extra;
    const char* expected;
  };
  const Case cases[] = {
      {"quoted",
       {{"model/training/a.cpp", "#include \"main_page/page.h\"\n"}},
       "model/training/a.cpp (model) includes main_page/page.h (ui)"},
      {"spaced after the hash",
       {{"model/training/a.h", "#  include \"audio/player.h\"\n"}},
       "model/training/a.h (model) includes audio/player.h (engine)"},
      {"indented",
       {{"platform/common/a.cpp", "  #include \"run_data/score.h\"\n"}},
       "platform/common/a.cpp (platform) includes run_data/score.h (model)"},
      {"angle brackets",
       {{"engine/audio/a.cpp", "#include <main_page/page.h>\n"}},
       "engine/audio/a.cpp (engine) includes main_page/page.h (ui)"},
      {"inline file",
       {{"model/run_data/a.inl", "#include \"main_page/page.h\"\n"}},
       "model/run_data/a.inl (model) includes main_page/page.h (ui)"},
      {"named by its layer folder",
       {{"model/training/a.cpp", "#include <ui/main_page/page.h>\n"}},
       "model/training/a.cpp (model) includes main_page/page.h (ui)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ProgramResult result = checkTree(c.extra);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(result.out.contains(QString::fromUtf8(c.expected))) << result.out.toStdString();
  }
}

TEST(LayerCheckTest, RefusesAnIncludeByLayerFolderEvenGoingDown) {
  const ProgramResult result =
      checkTree({{"ui/main_page/a.cpp", "#include \"platform/common/channel.h\"\n"}});
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_TRUE(result.out.contains("includes platform/common/channel.h by its layer folder"))
      << result.out.toStdString();
}

TEST(LayerCheckTest, RefusesASourceOutsideTheLayers) {
  for (const char* path : {"extras/tool.h", "loose.cpp"}) {
    SCOPED_TRACE(path);
    const ProgramResult result = checkTree({{path, "#pragma once\n"}});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(result.out.contains(QStringLiteral("%1 lies outside the layers").arg(path)))
        << result.out.toStdString();
  }
}

TEST(LayerCheckTest, RefusesAFolderCycleInsideALayerAndNamesItsFolders) {
  // run_data includes training, which includes run_data.
  const ProgramResult result =
      checkTree({{"model/run_data/stamp.h", "#pragma once\n#include \"training/review.h\"\n"}});
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_TRUE(result.out.contains("folders include each other in a cycle"))
      << result.out.toStdString();
  EXPECT_TRUE(result.out.contains("model/run_data"));
  EXPECT_TRUE(result.out.contains("model/training"));
}

}  // namespace
