/*
 * Plays a run through SDL's audio engine instead of the fixture's default one, and counts the
 * voices live on the device to see that a caller is heard and then silenced.
 */
#include "audio/sdl_audio_engine.h"
#include "contest_run/state_machine/single_call/run_mode_states.h"
#include "engine/contest_run/support/run_fixture.h"
#include "support/wait_until.h"

namespace {

// The run with SDL's audio device (the dummy driver the tests select) under the player.
class RunOnAudioDeviceTest : public RunFixture {
 protected:
  // The base class needs the engine before this object exists, so openDevice() is static.
  RunOnAudioDeviceTest() : RunFixture(shippedDataDirectory(), openDevice()) {}
  ~RunOnAudioDeviceTest() override {
    // An assertion may end the test early with the run still going, so it is stopped before SDL is
    // shut down.
    if (manager().isContestRunning()) manager().stopContest();
    station().settle();
    SdlAudioEngine::deinit();
  }

  static std::unique_ptr<AudioEngine> openDevice() {
    SdlAudioEngine::init();
    return std::make_unique<SdlAudioEngine>();
  }
};

}  // namespace

TEST_F(RunOnAudioDeviceTest, TheCallerIsHeardOnTheDeviceAndEscapeSilencesHim) {
  ASSERT_TRUE(SdlAudioEngine::deviceOpen());
  replay({{"K1ABC", "1", {"K1ABC"}, TrainingMode::run}});
  start();
  ASSERT_TRUE(state<WaitingSubmitCall>());
  ASSERT_EQ(clips(false).size(), 1u);
  EXPECT_TRUE(station().audioPlayer().isPlaying());
  // The caller over the noise bed.
  EXPECT_TRUE(waitUntil([] { return SdlAudioEngine::liveVoiceCount() == 2; }));

  // Silences the caller only: the count falls from 2 to 1, the noise bed.
  press(Qt::Key_Escape);
  EXPECT_FALSE(station().audioPlayer().isPlaying());
  EXPECT_TRUE(waitUntil([] { return SdlAudioEngine::liveVoiceCount() == 1; }));

  manager().stopContest();
  station().settle();
  EXPECT_TRUE(log_.linesContaining(" ERROR ").isEmpty());
  EXPECT_TRUE(log_.linesWithMessage("audio engine not initialized, dropping segment").isEmpty());
}
