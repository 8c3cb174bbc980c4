#pragma once

#include <sys/mount.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <string>

// A file system of `bytes` bytes in memory, mounted on a new folder for as
// long as it lives, that a test can fill to the last byte: a real full disk.
// Mounting needs the right to mount (root in the test machines and CI); where
// it is refused, `mounted` is false, `whyNot` says why and the test skips.
class SmallTmpfs {
 public:
  explicit SmallTmpfs(qint64 bytes = 1024 * 1024) {
    const std::string options = "size=" + std::to_string(bytes) + ",mode=0777";
    if (::mount("tmpfs", QFile::encodeName(folder_.path()).constData(), "tmpfs",
                MS_NOSUID | MS_NODEV, options.c_str()) == 0) {
      mounted_ = true;
    } else {
      whyNot_ = std::strerror(errno);
    }
  }
  ~SmallTmpfs() {
    if (mounted_) ::umount2(QFile::encodeName(folder_.path()).constData(), MNT_DETACH);
  }
  SmallTmpfs(const SmallTmpfs&) = delete;
  SmallTmpfs& operator=(const SmallTmpfs&) = delete;

  bool mounted() const { return mounted_; }
  const std::string& whyNot() const { return whyNot_; }
  QString path() const { return folder_.path(); }
  QString filePath(const QString& name) const { return QDir(folder_.path()).filePath(name); }

  // Takes every free byte, so that the next write that needs room fails.
  void fill() {
    QFile filler(filePath(kFiller));
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered)) return;
    const QByteArray block(4096, 'x');
    while (filler.write(block) == block.size()) {
    }
    // The last partial block.
    while (filler.write(block.constData(), 1) == 1) {
    }
  }
  // Gives the room back.
  void empty() { QFile::remove(filePath(kFiller)); }

 private:
  static inline const QString kFiller = QStringLiteral(".filler");

  QTemporaryDir folder_;
  bool mounted_ = false;
  std::string whyNot_;
};

// Skips the test when the file system could not be mounted here.
#define SKIP_UNLESS_MOUNTED(tmpfs)                                                \
  if (!(tmpfs).mounted()) {                                                       \
    GTEST_SKIP() << "a small tmpfs cannot be mounted here: " << (tmpfs).whyNot(); \
  }
