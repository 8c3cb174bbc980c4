#pragma once

#include <unistd.h>

#include <QFile>
#include <QProcess>
#include <QString>

// Makes a file or folder unwritable for as long as it lives. Permissions do
// not stop root, so for root the immutable attribute is set as well; where
// that is refused, `applied` is false and the caller skips its test.
class UnwritablePath {
 public:
  explicit UnwritablePath(QString path)
      : path_(std::move(path)), permissions_(QFile::permissions(path_)) {
    QFile::setPermissions(path_, permissions_ & ~(QFile::WriteOwner | QFile::WriteUser |
                                                  QFile::WriteGroup | QFile::WriteOther));
    immutable_ = ::geteuid() == 0;
    applied_ = !immutable_ || chattr(QStringLiteral("+i"));
  }
  ~UnwritablePath() {
    if (immutable_ && applied_) chattr(QStringLiteral("-i"));
    QFile::setPermissions(path_, permissions_);
  }
  UnwritablePath(const UnwritablePath&) = delete;
  UnwritablePath& operator=(const UnwritablePath&) = delete;

  bool applied() const { return applied_; }

 private:
  bool chattr(const QString& change) const {
    QProcess process;
    process.start(QStringLiteral("chattr"), {change, path_});
    return process.waitForFinished() && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
  }

  QString path_;
  QFile::Permissions permissions_;
  bool immutable_ = false;
  bool applied_ = false;
};
