#include "contest_run/new/contest_state_change_handler.h"

#include "contest_run/state_machine/single_call/run_mode_states.h"
#include "contest_run/support/run_fixture.h"

namespace {

using namespace std::chrono_literals;

class StateChangeTest : public RunFixture {};

const ContestAnswer kK1abc{
    QStringLiteral("K1ABC"), QStringLiteral("123"), {QStringLiteral("K1ABC")}, TrainingMode::run};

}  // namespace

TEST_F(StateChangeTest, ACallerLeftAloneCallsAgainEveryTenSeconds) {
  replay({kK1abc});
  start();
  ASSERT_TRUE(state<WaitingSubmitCall>());
  const QByteArray call = spelled(QStringLiteral("US"), QStringLiteral("K1ABC"));
  for (int seconds : {10, 20, 30}) {
    advance(10s);
    EXPECT_EQ(clips(false).size(), static_cast<size_t>(seconds / 10 + 1)) << seconds;
  }
  for (const TimedClip& clip : clips(false)) EXPECT_EQ(clip.clip.pcm, call);
  EXPECT_EQ(clips(false)[1].at, 10s);
  EXPECT_EQ(clips(false)[3].at, 30s);
}
