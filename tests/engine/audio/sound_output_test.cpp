#include "audio/sound_output.h"

#include <gtest/gtest.h>

#include <vector>

#include "common/virtual_scheduler.h"
#include "support/fake_sound_device.h"
#include "support/log_capture.h"

namespace {

using namespace std::chrono_literals;
using Kind = SoundOutputEvent::Kind;

class SoundOutputTest : public ::testing::Test {
 protected:
  SoundOutputTest() {
    device_.present = {QStringLiteral("Speakers"), QStringLiteral("USB Headset")};
  }

  FakeSoundDevice device_;
  VirtualScheduler scheduler_;
  SoundOutput output_{device_, scheduler_};
  std::vector<SoundOutputEvent> events_;
  Subscription subscription_ =
      output_.subscribe([this](const SoundOutputEvent& event) { events_.push_back(event); });
  LogCapture log_;
};

TEST_F(SoundOutputTest, TheChosenDeviceOpensAndTheLogNamesIt) {
  output_.choose(QStringLiteral("USB Headset"));
  EXPECT_FALSE(device_.isOpen()) << "choosing with no device open only remembers";
  EXPECT_EQ(output_.open(), std::nullopt);
  EXPECT_EQ(device_.openName(), "USB Headset");
  EXPECT_EQ(output_.playingDevice(), "USB Headset");
  const QStringList opened = log_.linesWithMessage("SoLoud initialized");
  ASSERT_EQ(opened.size(), 1);
  EXPECT_TRUE(opened[0].endsWith(R"( device="USB Headset")")) << opened[0].toStdString();
  EXPECT_TRUE(events_.empty());

  EXPECT_EQ(output_.open(), std::nullopt);
  EXPECT_EQ(device_.opens.size(), 1) << "an open, playing device is kept";
}

TEST_F(SoundOutputTest, AChosenDeviceThatIsGoneFallsBackToTheDefaultAndSaysSo) {
  output_.choose(QStringLiteral("Radio codec"));
  EXPECT_EQ(output_.open(), std::nullopt);
  EXPECT_EQ(device_.opens, (QStringList{"Radio codec", ""}));
  EXPECT_EQ(output_.playingDevice(), SoundOutput::kSystemDefault);
  EXPECT_EQ(events_, (std::vector<SoundOutputEvent>{{Kind::fellBack, "Radio codec"}}));
  EXPECT_EQ(output_.chosenDevice(), "Radio codec") << "the choice stays for when it returns";
  EXPECT_EQ(log_.linesWithMessage("output device unavailable, using the system default").size(), 1);
  EXPECT_TRUE(
      log_.linesWithMessage("SoLoud initialized")[0].endsWith(R"( device="System default")"));
}

TEST_F(SoundOutputTest, WithNoDeviceAtAllOpenGivesTheReasonAndLogsTheFailure) {
  device_.present.clear();
  output_.choose(QStringLiteral("USB Headset"));
  EXPECT_EQ(output_.open(), QStringLiteral("no playback device"));
  EXPECT_FALSE(device_.isOpen());
  EXPECT_TRUE(events_.empty()) << "nothing stands in, so nothing fell back";
  EXPECT_EQ(log_.linesWithMessage("SoLoud init failed, audio disabled").size(), 1);
}

TEST_F(SoundOutputTest, ChoosingAnotherDeviceWhileOneIsOpenPlaysOnIt) {
  ASSERT_EQ(output_.open(), std::nullopt);
  EXPECT_EQ(output_.choose(QStringLiteral("USB Headset")), std::nullopt);
  EXPECT_EQ(device_.openName(), "USB Headset");
  EXPECT_EQ(output_.choose(QStringLiteral("USB Headset")), std::nullopt);
  EXPECT_EQ(output_.choose(QString()), std::nullopt);
  EXPECT_EQ(device_.opens, (QStringList{"", "USB Headset", ""}));
  EXPECT_EQ(output_.playingDevice(), SoundOutput::kSystemDefault);
}

struct LossCase {
  const char* name;
  bool stall;
  bool unplug;
  // The device opened in its place ("" for the default).
  const char* reopened;
};

class SoundOutputLoss : public SoundOutputTest, public ::testing::WithParamInterface<LossCase> {};

TEST_P(SoundOutputLoss, AWatchedDeviceThatIsLostIsReopenedWithinASecond) {
  output_.choose(QStringLiteral("USB Headset"));
  ASSERT_EQ(output_.open(), std::nullopt);
  output_.setWatching(true);
  scheduler_.advance(5s);
  EXPECT_EQ(device_.opens.size(), 1) << "a playing device is left alone";

  if (GetParam().stall) {
    device_.stall();
  } else {
    device_.remove(GetParam().unplug);
  }
  scheduler_.advance(1000ms + SoundOutput::kCheckInterval);
  ASSERT_EQ(device_.opens.size(), GetParam().unplug ? 3 : 2) << GetParam().name;
  EXPECT_EQ(device_.openName(), GetParam().reopened);
  const QString playing = output_.playingDevice();
  EXPECT_EQ(events_, (std::vector<SoundOutputEvent>{{Kind::reopened, playing}}));
  EXPECT_EQ(log_.linesWithMessage("sound device lost").size(), 1);
}

INSTANTIATE_TEST_SUITE_P(Causes, SoundOutputLoss,
                         ::testing::Values(LossCase{"sound server restarted", false, false,
                                                    "USB Headset"},
                                           LossCase{"headset unplugged", false, true, ""},
                                           LossCase{"callback silent", true, false, "USB Headset"}),
                         [](const auto& info) {
                           QString name = QString::fromUtf8(info.param.name);
                           return name.replace(u' ', u'_').toStdString();
                         });

TEST_F(SoundOutputTest, ADeviceSilentForLessThanASecondIsNotLost) {
  ASSERT_EQ(output_.open(), std::nullopt);
  output_.setWatching(true);
  device_.stall();
  scheduler_.advance(SoundOutput::kCheckInterval * (SoundOutput::kSilentChecks - 1));
  EXPECT_EQ(device_.opens.size(), 1);
  scheduler_.advance(SoundOutput::kCheckInterval);
  EXPECT_EQ(device_.opens.size(), 2);
}

TEST_F(SoundOutputTest, ALostDeviceWithNoneToReplaceItIsReportedLost) {
  ASSERT_EQ(output_.open(), std::nullopt);
  output_.setWatching(true);
  device_.present.clear();
  device_.remove(false);
  scheduler_.advance(SoundOutput::kCheckInterval);
  ASSERT_EQ(events_.size(), 1);
  EXPECT_EQ(events_[0], (SoundOutputEvent{Kind::lost, "no playback device"}));
  EXPECT_FALSE(device_.isOpen());
  scheduler_.advance(10s);
  EXPECT_EQ(events_.size(), 1) << "a closed device is not lost again";
}

TEST_F(SoundOutputTest, AnUnwatchedDeviceIsNotChecked) {
  ASSERT_EQ(output_.open(), std::nullopt);
  output_.setWatching(true);
  output_.setWatching(false);
  device_.stall();
  scheduler_.advance(10s);
  EXPECT_EQ(device_.opens.size(), 1);
  EXPECT_TRUE(events_.empty());

  device_.remove(false);
  EXPECT_EQ(output_.open(), std::nullopt) << "RUN replaces a device the system took away";
  EXPECT_EQ(device_.opens.size(), 2);
}

}  // namespace
