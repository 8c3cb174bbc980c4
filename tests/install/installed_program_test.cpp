// Voxtrail as a user installs it: with `cmake --install` into a prefix of its
// own, and from the Debian package that `cpack` builds, unpacked as dpkg
// would. Each installed program starts on a real display with a private home
// and must become ready; what the desktop reads must pass its own validators.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QSet>
#include <QTemporaryDir>
#include <filesystem>

#include "host/real_display_fixture.h"
#include "tools/run_program.h"

namespace {

const QString kAppId = QStringLiteral("com.pilewright.voxtrail");
constexpr int kPackagingTimeoutMs = 240'000;

// The files below `root`, by their path relative to it.
QSet<QString> filesBelow(const QString& root) {
  QSet<QString> files;
  for (QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
    files.insert(QDir(root).relativeFilePath(it.next()));
  }
  return files;
}

class InstalledProgramTest : public RealDisplayTest {
 protected:
  QString scratch(const QString& name) const { return scratch_.filePath(name); }

  // Starts the installed program (audio on SDL's silent driver), waits until
  // it is ready and its window revealed, then closes it.
  void expectStartsReady(const QString& executable) {
    QProcess program;
    ASSERT_NO_FATAL_FAILURE(start(
        program, {{"VOXTRAIL_DISABLE_AUDIO", "0"}, {"SDL_AUDIODRIVER", "dummy"}}, executable));
    const bool ready = pollWhileRunning(
        program, [&] { return loggedAt(home_.readLog(), "application ready").has_value(); },
        60'000);
    EXPECT_TRUE(ready) << executable.toStdString() << " never became ready:\n"
                       << home_.readLog().toStdString() << program.readAll().toStdString();
    if (ready) awaitRevealedWindow(program);
    if (program.state() == QProcess::NotRunning) return;
    program.terminate();
    EXPECT_TRUE(program.waitForFinished(30'000));
  }

  // Checks that no ELF file of `programDir` carries a run path: the installed
  // program must find nothing in the build tree.
  void expectNoRunPath(const QString& programDir) {
    for (const QString& binary : {QStringLiteral("voxtrail"), QStringLiteral("data/app.so")}) {
      const ProgramResult dynamic =
          runCommand(QStringLiteral("readelf"), {"-d", programDir + u'/' + binary});
      ASSERT_EQ(dynamic.exitCode, 0) << dynamic.err.toStdString();
      EXPECT_FALSE(dynamic.out.contains(QStringLiteral("RPATH")) ||
                   dynamic.out.contains(QStringLiteral("RUNPATH")))
          << binary.toStdString() << ":\n"
          << dynamic.out.toStdString();
    }
  }

  QTemporaryDir scratch_;
};

TEST_F(InstalledProgramTest, InstalledIntoAPrefixStartsWithAllItsDataAndPassesTheValidators) {
  const QString prefix = scratch("prefix");
  const ProgramResult install =
      runCommand(QStringLiteral("cmake"), {"--install", VOXTRAIL_BINARY_DIR, "--prefix", prefix},
                 {}, kPackagingTimeoutMs);
  ASSERT_EQ(install.exitCode, 0) << install.out.toStdString() << install.err.toStdString();

  // bin/voxtrail is a link the program resolves to its own folder, relative
  // so that it holds wherever the tree is unpacked.
  const QFileInfo launcher(prefix + "/bin/voxtrail");
  EXPECT_TRUE(launcher.isSymLink());
  EXPECT_EQ(launcher.canonicalFilePath(),
            QFileInfo(prefix + "/lib/voxtrail/voxtrail").canonicalFilePath());
  EXPECT_TRUE(std::filesystem::read_symlink(launcher.filePath().toStdString()).is_relative());
  expectNoRunPath(prefix + "/lib/voxtrail");

  // Every shipped file but the desktop's icon lies beside the program.
  QSet<QString> shipped = filesBelow(VOXTRAIL_SOURCE_DIR "/assets");
  shipped.removeIf([](const QString& path) { return path.startsWith(QStringLiteral("icon/")); });
  EXPECT_EQ(filesBelow(prefix + "/lib/voxtrail/data/assets"), shipped);

  const QString desktopEntry = prefix + "/share/applications/" + kAppId + ".desktop";
  const ProgramResult entry = runCommand(QStringLiteral("desktop-file-validate"), {desktopEntry});
  EXPECT_EQ(entry.exitCode, 0) << entry.out.toStdString();
  EXPECT_FALSE(entry.out.contains(QStringLiteral("warning:"))) << entry.out.toStdString();

  const QString metainfo = prefix + "/share/metainfo/" + kAppId + ".metainfo.xml";
  const ProgramResult metadata =
      runCommand(QStringLiteral("appstreamcli"), {"validate", "--no-net", metainfo});
  EXPECT_EQ(metadata.exitCode, 0) << metadata.out.toStdString() << metadata.err.toStdString();
  QFile metainfoFile(metainfo);
  ASSERT_TRUE(metainfoFile.open(QIODevice::ReadOnly));
  EXPECT_TRUE(metainfoFile.readAll().contains("<release version=\"" VOXTRAIL_VERSION "\""));

  for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
    const QString icon = QStringLiteral("%1/share/icons/hicolor/%2x%2/apps/%3.png")
                             .arg(prefix)
                             .arg(size)
                             .arg(kAppId);
    EXPECT_EQ(QImage(icon).size(), QSize(size, size)) << icon.toStdString();
  }
  EXPECT_TRUE(QFile::exists(prefix + "/share/icons/hicolor/scalable/apps/" + kAppId + ".svg"));
  for (const QString licence :
       {"country-files.copyright", "font-iosevka-OFL.txt", "voice-flite.copyright",
        "voice-festvox-us-slt-hts.copyright", "voice-festvox-kdlpc16k.copyright"}) {
    EXPECT_TRUE(QFile::exists(prefix + "/share/doc/voxtrail/" + licence)) << licence.toStdString();
  }

  expectStartsReady(launcher.filePath());
}

TEST_F(InstalledProgramTest, DebianPackageDependsOnItsLibrariesAndStartsOnceUnpacked) {
  const QString packages = scratch("packages");
  const ProgramResult cpack = runCommand(QStringLiteral("cpack"), {"-G", "DEB", "-B", packages},
                                         VOXTRAIL_BINARY_DIR, kPackagingTimeoutMs);
  ASSERT_EQ(cpack.exitCode, 0) << cpack.out.toStdString() << cpack.err.toStdString();
  const QStringList built = QDir(packages).entryList({"voxtrail_*.deb"}, QDir::Files);
  ASSERT_EQ(built.size(), 1) << cpack.out.toStdString();
  const QString package = packages + u'/' + built.first();

  // The libraries come from dpkg-shlibdeps, which reads the installed binaries.
  const ProgramResult depends = runCommand(QStringLiteral("dpkg-deb"), {"-f", package, "Depends"});
  ASSERT_EQ(depends.exitCode, 0) << depends.err.toStdString();
  for (const QString library : {"libqt6widgets6", "libsdl2-2.0-0", "libsqlite3-0", "libzip4"}) {
    EXPECT_TRUE(depends.out.contains(library)) << depends.out.toStdString();
  }

  const QString root = scratch("root");
  const ProgramResult unpack = runCommand(QStringLiteral("dpkg"), {"-x", package, root});
  ASSERT_EQ(unpack.exitCode, 0) << unpack.err.toStdString();
  expectNoRunPath(root + "/usr/lib/voxtrail");
  for (const QString& path : filesBelow(root)) {
    QFile file(root + u'/' + path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_FALSE(file.readAll().contains(VOXTRAIL_BINARY_DIR)) << path.toStdString();
  }

  expectStartsReady(root + "/usr/bin/voxtrail");
}

}  // namespace
