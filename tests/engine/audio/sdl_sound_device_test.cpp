#include "audio/sdl_sound_device.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstring>
#include <vector>

#include "audio/sdl_audio_engine.h"
#include "audio/sound_output.h"
#include "common/await_task.h"
#include "common/virtual_scheduler.h"
#include "engine/audio/disk_driver_environment.h"
#include "platform/logging/scoped_environment.h"
#include "support/log_capture.h"
#include "support/wait_until.h"

namespace {

QByteArray level(int samples, qint16 value) {
  return QByteArray(reinterpret_cast<const char*>(std::vector<qint16>(samples, value).data()),
                    samples * 2);
}

constexpr qint16 kBed = 1234;

// The SDL device, which the test can make the system take away.
class RemovableSdlDevice : public SdlSoundDevice {
 public:
  bool removed = false;
  void open(const QString& name) override {
    SdlSoundDevice::open(name);
    removed = false;
  }
  bool isRemoved() const override { return removed || SdlSoundDevice::isRemoved(); }
};

TEST(SdlSoundDevice, TheChosenDeviceIsTheOneOpenedAndAnUnknownOneFallsBackToTheDefault) {
  const ScopedEnvironment environment({{"SDL_AUDIODRIVER", QStringLiteral("dummy")}});
  SdlSoundDevice device;
  const QStringList names = device.playbackDeviceNames();
  ASSERT_FALSE(names.isEmpty()) << "the dummy driver offers its one device";
  VirtualScheduler scheduler;
  SoundOutput output(device, scheduler);
  std::vector<SoundOutputEvent> events;
  const Subscription subscription =
      output.subscribe([&](const SoundOutputEvent& event) { events.push_back(event); });
  const LogCapture log;

  output.choose(names.first());
  ASSERT_EQ(output.open(), std::nullopt);
  EXPECT_TRUE(SdlAudioEngine::deviceOpen());
  const QStringList opened = log.linesWithMessage("SoLoud initialized");
  ASSERT_EQ(opened.size(), 1);
  EXPECT_TRUE(opened[0].endsWith(QStringLiteral(" device=\"%1\"").arg(names.first())))
      << opened[0].toStdString();

  EXPECT_EQ(output.choose(QStringLiteral("Headset that was never plugged in")), std::nullopt);
  EXPECT_TRUE(SdlAudioEngine::deviceOpen());
  EXPECT_EQ(output.playingDevice(), SoundOutput::kSystemDefault);
  ASSERT_EQ(events.size(), 1);
  EXPECT_EQ(events[0].kind, SoundOutputEvent::Kind::fellBack);
  device.close();
  QCoreApplication::sendPostedEvents();
}

// SDL's disk driver writes what it plays to a file, which it opens afresh
// with the device: what reaches the new file was played after the reopen.
TEST(SdlSoundDevice, AfterALostDeviceIsReopenedTheNoiseBedPlaysOnTheNewOne) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString capturePath = folder.filePath(QStringLiteral("played.raw"));
  const ScopedEnvironment environment = diskDriverEnvironment(capturePath);
  RemovableSdlDevice device;
  VirtualScheduler scheduler;
  SoundOutput output(device, scheduler);
  ASSERT_EQ(output.open(), std::nullopt);
  SdlAudioEngine engine;
  ASSERT_TRUE(awaitTask(engine.startNoiseBed(level(2400, kBed), 1.0)));

  const auto bedHeard = [&capturePath] {
    QFile capture(capturePath);
    if (!capture.open(QIODevice::ReadOnly)) return false;
    const QByteArray bytes = capture.readAll();
    if (bytes.size() < 2) return false;
    std::vector<qint16> samples(bytes.size() / 2);
    std::memcpy(samples.data(), bytes.constData(), samples.size() * 2);
    return std::count(samples.begin(), samples.end(), kBed) > 2400;
  };
  ASSERT_TRUE(waitUntil(bedHeard));

  output.setWatching(true);
  device.removed = true;
  ASSERT_TRUE(QFile::remove(capturePath));
  scheduler.advance(SoundOutput::kCheckInterval);
  EXPECT_TRUE(SdlAudioEngine::deviceOpen()) << "opened again at once";
  EXPECT_TRUE(waitUntil(bedHeard)) << "the bed plays on the reopened device";

  output.setWatching(false);
  awaitTask(engine.stopNoiseBed());
  device.close();
  QCoreApplication::sendPostedEvents();
}

}  // namespace
