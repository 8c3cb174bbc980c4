/*
 * Checks how an environment variable and the state of the sound device decide whether audio
 * starts. The first part feeds single values to the function that reads the variable; the rest
 * runs start, stop and reopen with a changed environment and judges the outcome by the captured
 * log. Each environment and capture lives in its own scope, so one case does not leak into the
 * next.
 */
#include "main_app/audio_boot.h"

#include <gtest/gtest.h>

#include "common/await_task.h"
#include "platform/logging/scoped_environment.h"
#include "support/log_capture.h"

namespace {

struct DisableCase {
  const char* value;
  bool disables;
};

class DisableAudioValue : public ::testing::TestWithParam<DisableCase> {};

// The whole value is compared, apart from case: "YeS" disables, while "yes ", " 1", "01" and
// "truest" do not, as nothing is trimmed, read as a number or matched by its beginning.
TEST_P(DisableAudioValue, OnlyOneTrueOrYesInAnyCaseTurnsAudioOff) {
  EXPECT_EQ(disablesAudio(QString::fromUtf8(GetParam().value)), GetParam().disables)
      << GetParam().value;
}

INSTANTIATE_TEST_SUITE_P(Values, DisableAudioValue,
                         ::testing::Values(DisableCase{"1", true}, DisableCase{"true", true},
                                           DisableCase{"TRUE", true}, DisableCase{"True", true},
                                           DisableCase{"yes", true}, DisableCase{"YeS", true},
                                           DisableCase{"", false}, DisableCase{"0", false},
                                           DisableCase{"false", false}, DisableCase{"no", false},
                                           DisableCase{"on", false}, DisableCase{"2", false},
                                           DisableCase{"01", false}, DisableCase{" 1", false},
                                           DisableCase{"yes ", false}, DisableCase{"y", false},
                                           DisableCase{"truest", false}));

TEST(AudioBoot, TheEnvironmentDecidesWhetherTheDeviceIsOpened) {
  {
    const ScopedEnvironment environment(
        ScopedEnvironment::Changes{{"VOXTRAIL_DISABLE_AUDIO", "Yes"}});
    const LogCapture capture;
    awaitTask(initAudio());
    const QStringList skipped = capture.linesWithMessage("SoLoud init skipped by environment");
    ASSERT_EQ(skipped.size(), 1);
    EXPECT_TRUE(skipped[0].contains(R"( WARN  audio.soloud msg=)")) << skipped[0].toStdString();
    EXPECT_TRUE(skipped[0].endsWith(R"( env="VOXTRAIL_DISABLE_AUDIO")"));
    // The skip message itself contains "SoLoud init", so a count of exactly 1 rules out a further
    // line from a real attempt.
    EXPECT_EQ(capture.linesContaining("SoLoud init").size(), 1);
  }
  {
    // "off" is not among the disabling values, so the device is tried. The machine may have no
    // sound device, so either outcome is accepted.
    const ScopedEnvironment environment(
        ScopedEnvironment::Changes{{"VOXTRAIL_DISABLE_AUDIO", "off"}});
    const LogCapture capture;
    awaitTask(initAudio());
    // Closes whatever the start opened, so that the next test begins without a device.
    awaitTask(deinitAudio());
    EXPECT_TRUE(capture.linesWithMessage("SoLoud init skipped by environment").isEmpty());
    EXPECT_EQ(capture.linesContaining("SoLoud init").size(), 1) << "initialized, or failed";
  }
}

TEST(AudioBoot, ADeviceThatCannotBeOpenedFailsTheStartAndIsTriedAgainByReopen) {
  // A driver name SDL does not know makes opening fail on machines with a working sound card too.
  const ScopedEnvironment environment(ScopedEnvironment::Changes{
      {"VOXTRAIL_DISABLE_AUDIO", "0"}, {"SDL_AUDIODRIVER", "no-such-driver"}});
  const LogCapture capture;
  // The start reports the failure by throwing, whereas reopening returns the reason as text, so a
  // caller of the latter has no exception to catch.
  EXPECT_THROW(awaitTask(initAudio()), std::runtime_error);
  const std::optional<QString> reason = reopenAudio();
  ASSERT_TRUE(reason.has_value());
  EXPECT_FALSE(reason->isEmpty());
  // One line from the start and one from the reopen, which proves that the second call really
  // tried again.
  EXPECT_EQ(capture.linesWithMessage("SoLoud init failed, audio disabled").size(), 2);

  // Set on top of the outer "0" and undone first, as scopes end in reverse order. An empty result
  // thus means either opened or switched off.
  const ScopedEnvironment disabled(ScopedEnvironment::Changes{{"VOXTRAIL_DISABLE_AUDIO", "1"}});
  EXPECT_EQ(reopenAudio(), std::nullopt) << "audio turned off on purpose is no failure";
}

}  // namespace
