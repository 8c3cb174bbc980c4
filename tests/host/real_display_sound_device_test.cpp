// The real program on a machine whose sound device cannot be opened: the
// operator is told at once, and RUN refuses instead of starting a silent run.
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include "host/real_display_fixture.h"
#include "host/screen_text.h"

namespace {

const QString kNoSoundDevice = QStringLiteral("No sound device");
// Where the toasts stand in the 1280 × 720 window (over the contact table's
// top-right corner), and where RUN is.
const QRect kToastArea(480, 0, 420, 320);
const QPoint kRunButton(756, 661);

}  // namespace

TEST_F(RealDisplayTest, WithoutASoundDeviceTheOperatorIsToldAtOnceAndRunRefuses) {
  QDir().mkpath(home_.support());
  QFile settings(home_.support() + "/settings.json");
  ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
  settings.write(QJsonDocument(QJsonObject{{"setting_station_callsign", "DL1ABC"},
                                           {"setting_contest_duration", 1}})
                     .toJson());
  settings.close();

  QProcess program;
  start(program, {{"VOXTRAIL_DISABLE_AUDIO", "0"}, {"SDL_AUDIODRIVER", "no-such-driver"}});
  const std::optional<XWindowState> window = awaitRevealedWindow(program);
  ASSERT_TRUE(window);
  // Told with the home page, which a sanitized build on a busy machine may
  // take some seconds to reach after the window shows.
  ASSERT_TRUE(pollWhileRunning(
      program, [&] { return home_.readLog().contains(R"(msg="application ready")"); }, 30'000));
  QString told;
  pollWhileRunning(
      program,
      [&] {
        told = recognizeText(display_.grab(window->geometry).copy(kToastArea)).simplified();
        return told.contains(kNoSoundDevice);
      },
      5000);
  EXPECT_TRUE(told.contains(kNoSoundDevice)) << told.toStdString();
  const QString log = home_.readLog();
  EXPECT_TRUE(log.contains(R"(msg="BOOT 05 soloud_init failed")")) << log.toStdString();
  EXPECT_FALSE(log.contains(R"(msg="BOOT 05 soloud_init ok")"));

  const QPoint run = window->geometry.topLeft() + kRunButton;
  ASSERT_TRUE(display_.xdotool(
      {"mousemove", QString::number(run.x()), QString::number(run.y()), "click", "1"}));
  ASSERT_TRUE(pollWhileRunning(
      program, [&] { return home_.readLog().count("SoLoud init failed, audio disabled") >= 2; },
      10'000))
      << "RUN tries the device again";
  QTest::qWait(1000);
  EXPECT_FALSE(home_.readLog().contains(R"(msg="Training started")")) << "no silent run";

  display_.requestClose(window->id);
  ASSERT_TRUE(program.waitForFinished(30'000));
  EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
}
