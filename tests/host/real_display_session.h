#pragma once

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include "common/await_task.h"
#include "db/app_database.h"
#include "host/real_display_fixture.h"

// A run worked in the real program on the test's display, as a user works
// it: settings stored before the start, RUN clicked, keys typed, the log read
// while it runs and the history database read once the program has closed.
class RealDisplaySession : public RealDisplayTest {
 protected:
  // The station DL1ABC in CQ WPX for two minutes with a locked question seed,
  // and `more` on top.
  void storeSettings(const QJsonObject& more) {
    QJsonObject settings{{"setting_station_callsign", "DL1ABC"},
                         {"setting_contest_id", "CQ-WPX"},
                         {"setting_contest_duration", 2},
                         {"setting_question_seed", 11},
                         {"setting_lock_question_seed", true}};
    for (auto it = more.begin(); it != more.end(); ++it) settings.insert(it.key(), it.value());
    QDir().mkpath(home_.support());
    QFile file(home_.support() + "/settings.json");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QJsonDocument(settings).toJson());
  }

  // The first match of `pattern` in the log, once there is one.
  QRegularExpressionMatch awaitMatch(QProcess& program, const QRegularExpression& pattern) {
    QRegularExpressionMatch match;
    pollWhileRunning(
        program,
        [&] {
          match = pattern.match(home_.readLog());
          return match.hasMatch();
        },
        30'000);
    return match;
  }

  void type(const QString& text) {
    ASSERT_TRUE(display_.xdotool({"type", "--delay", "40", text.toLower()}));
  }
  void press(const QString& key) { ASSERT_TRUE(display_.xdotool({"key", key})); }

  // Clicks the RUN/STOP button under the rate, in the bottom region.
  void clickRun(const XWindowState& window) {
    const QPoint run = window.geometry.topLeft() + QPoint(756, 661);
    ASSERT_TRUE(display_.xdotool(
        {"mousemove", QString::number(run.x()), QString::number(run.y()), "click", "1"}));
  }

  // Closes the window and, once the program has ended, reads the contacts of
  // the run it started from its history database.
  QList<QsoTableData> closeAndReadRunQsos(QProcess& program, const XWindowState& window) {
    display_.requestClose(window.id);
    EXPECT_TRUE(program.waitForFinished(30'000));
    const QString runId = QRegularExpression(R"re(msg="Training started" runId="([^"]+)")re")
                              .match(home_.readLog())
                              .captured(1);
    AppDatabase database(
        [path = home_.support() + "/db/voxtrail_database.sqlite"] { return fixedPath(path); });
    return awaitTask(database.selectRunQsos(runId));
  }

 private:
  static QCoro::Task<std::optional<QString>> fixedPath(QString path) { co_return path; }
};
