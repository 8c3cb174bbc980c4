#pragma once

#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>
#include <optional>

// The real program, as built.
inline const QString kVoxtrailProgram = QStringLiteral(VOXTRAIL_BINARY_DIR "/voxtrail");

// A private home for runs of the real program: HOME, the XDG folders and the
// temporary folder all lie below one temporary folder, so that the program's
// data lands there and nowhere else.
class ProgramHome {
 public:
  // In the name of every home, to be searched for in what the program writes.
  static inline const QString kMarker = QStringLiteral("vx-redact-probe");

  ProgramHome();

  QString path() const { return dir_.path(); }
  QString filePath(const QString& relative) const { return dir_.filePath(relative); }
  // The program's application-support folder.
  QString support() const { return filePath(QStringLiteral("data/com.pilewright/voxtrail")); }
  QString latestLog() const { return support() + QStringLiteral("/log/latest.log"); }
  QString readLog() const;

  // The test's own environment with this home's folders and audio off, then `extra`.
  QProcessEnvironment environment(const QList<std::pair<QString, QString>>& extra = {}) const;

 private:
  QTemporaryDir dir_{QDir::tempPath() + u'/' + kMarker + QStringLiteral("-XXXXXX")};
};

// When the first log line whose message is `message` was written, from its time stamp.
std::optional<QDateTime> loggedAt(const QString& log, const QString& message);

// Checks `condition` about every 50 ms until it holds, `process` has ended or
// `timeoutMs` has passed, reading the process's output meanwhile so that it
// never blocks on a full pipe. Returns whether the condition held.
template <typename Condition>
bool pollWhileRunning(QProcess& process, Condition condition, int timeoutMs) {
  QDeadlineTimer deadline(timeoutMs);
  while (!condition()) {
    if (deadline.hasExpired() || process.state() == QProcess::NotRunning) return condition();
    process.waitForFinished(50);
  }
  return true;
}
