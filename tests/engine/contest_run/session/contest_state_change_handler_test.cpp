#include "contest_run/session/contest_state_change_handler.h"

#include "audio/mix_pileup.h"
#include "caller/caller_station.h"
#include "contest_run/state_machine/single_call/run_mode_states.h"
#include "contest_run/state_machine/single_call/search_and_pounce_states.h"
#include "contest_type/contest_type.h"
#include "engine/contest_run/support/run_fixture.h"
#include "model/db/sqlite_file.h"

namespace {

using namespace std::chrono_literals;

class StateChangeTest : public RunFixture {
 protected:
  // When the operator's latest transmission has been heard to the end.
  Milliseconds endOfMyLastTransmission() {
    const TimedClip sent = clips(true).back();
    return sent.at + lengthOf(sent.clip.pcm);
  }
};

const QString kUs = QStringLiteral("US");
const QString kGlobal = QStringLiteral("Global");

const ContestAnswer kK1abc{
    QStringLiteral("K1ABC"), QStringLiteral("123"), {QStringLiteral("K1ABC")}, TrainingMode::run};
const ContestAnswer kW9xyz{
    QStringLiteral("W9XYZ"), QStringLiteral("456"), {QStringLiteral("W9XYZ")}, TrainingMode::run};
const ContestAnswer kSpK1abc{QStringLiteral("K1ABC"),
                             QStringLiteral("123"),
                             {QStringLiteral("K1ABC")},
                             TrainingMode::searchAndPounce};
const ContestAnswer kSpW9xyz{QStringLiteral("W9XYZ"),
                             QStringLiteral("456"),
                             {QStringLiteral("W9XYZ")},
                             TrainingMode::searchAndPounce};

}  // namespace

TEST_F(StateChangeTest, ACallerLeftAloneCallsAgainEveryTenSeconds) {
  replay({kK1abc});
  start();
  ASSERT_TRUE(state<WaitingSubmitCall>());
  const QByteArray spelledCall = spelled(kUs, QStringLiteral("K1ABC"));
  const QByteArray once = saidBy(QStringLiteral("K1ABC"), spelledCall);
  const QByteArray twice = saidBy(QStringLiteral("K1ABC"), spelledCall + spelledCall);
  for (int seconds : {10, 20, 30}) {
    advance(10s);
    EXPECT_EQ(clips(false).size(), static_cast<size_t>(seconds / 10 + 1)) << seconds;
  }
  // Now and then he gives his call twice.
  for (const TimedClip& clip : clips(false)) {
    EXPECT_TRUE(clip.clip.pcm == once || clip.clip.pcm == twice);
  }
  EXPECT_EQ(clips(false)[1].at, 10s);
  EXPECT_EQ(clips(false)[3].at, 30s);
}

TEST_F(StateChangeTest, AMiscopiedCallIsAcceptedAfterThePauseAndHeRepeatsHisCall) {
  // A one-digit serial shows how the exchange is spoken: padded to three digits.
  const ContestAnswer k1abc{
      QStringLiteral("K1ABC"), QStringLiteral("7"), {QStringLiteral("K1ABC")}, TrainingMode::run};
  replay({k1abc, kW9xyz});
  start();
  untilQuiet();
  type(QStringLiteral("K1ABD"));
  press(Qt::Key_Return);
  const auto report = state<ReportMyExchange>();
  ASSERT_TRUE(report);
  const Milliseconds heard = endOfMyLastTransmission();

  advanceTo(heard + 499ms);
  EXPECT_EQ(state<ReportMyExchange>(), report) << "he judged before the pause was over";
  advanceTo(heard + 600ms);
  const auto reply = state<WaitingSubmitMyExchange>();
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->submittedCall, "K1ABD");
  EXPECT_EQ(log_.linesContaining(QStringLiteral("event=ReceiveExchange")).size(), 1);

  EXPECT_EQ(
      manager().contestType()->formatExchangeForAudio(QStringLiteral("7"), QStringLiteral("K1ABD")),
      "007");
  const TimedClip answer = clips(false).back();
  EXPECT_GE(answer.at, heard + 500ms);
  EXPECT_FALSE(answer.clip.isResetCurrentStream);
  EXPECT_EQ(answer.clip.pcm,
            saidBy(QStringLiteral("K1ABC"), spelled(kUs, QStringLiteral("K1ABC")) +
                                                phrase(kUs, QStringLiteral("5_9.wav")) +
                                                spelled(kUs, QStringLiteral("007"))));
}

TEST_F(StateChangeTest, AnOldPileUpRecordingCallsAsItWasHeardAndAFarOffCallLeavesTheCallerAlone) {
  const ContestAnswer pileup{
      QStringLiteral("K1ABC"),
      QStringLiteral("123"),
      {QStringLiteral("K1ABC"), QStringLiteral("JA1XYZ"), QStringLiteral("UA9ABC")},
      TrainingMode::pileup};
  replay({pileup});
  start();
  const QByteArray alone = saidBy(QStringLiteral("K1ABC"), spelled(kUs, QStringLiteral("K1ABC")));
  ASSERT_TRUE(state<WaitingSubmitCall>());
  ASSERT_EQ(clips(false).size(), 1U);
  // The whole recorded pile-up calls first as it was heard then: the caller
  // first at his full strength, his companions one stagger apart at half of
  // it, each spelled in his own country's recordings and in a voice of his own.
  const int stagger = TrainingDifficulty(TrainingDifficulty::standard).pileupStaggerSamples();
  const QList<PileVoice> voices = {
      {saidBy(QStringLiteral("K1ABC"), spelled(kUs, QStringLiteral("K1ABC")), 0), 0, 1},
      {saidBy(QStringLiteral("JA1XYZ"), spelled(QStringLiteral("JP"), QStringLiteral("JA1XYZ")),
              -6),
       stagger, 1},
      {saidBy(QStringLiteral("UA9ABC"), spelled(QStringLiteral("RU"), QStringLiteral("UA9ABC")),
              -6),
       2 * stagger, 1}};
  EXPECT_EQ(clips(false).front().clip.pcm, mixPileup(voices));

  untilQuiet();
  type(QStringLiteral("W9XYZ"));
  press(Qt::Key_Return);
  ASSERT_TRUE(state<ReportMyExchange>());
  const Milliseconds heard = endOfMyLastTransmission();
  advanceTo(heard + 600ms);

  const auto again = state<WaitingSubmitCall>();
  ASSERT_TRUE(again);
  EXPECT_EQ(callsignsOf(again->pile), QStringList{"K1ABC"});
  EXPECT_EQ(log_.linesContaining(QStringLiteral("event=CallsignInvalid")).size(), 1);
  ASSERT_EQ(clips(false).size(), 2U);
  const Milliseconds calledAgain = clips(false).back().at;
  EXPECT_GE(calledAgain, heard + 500ms);
  EXPECT_EQ(clips(false).back().clip.pcm, alone);

  advanceTo(calledAgain + 10s);
  ASSERT_EQ(clips(false).size(), 3U);
  EXPECT_EQ(clips(false).back().clip.pcm, alone) << "the retry brings back no pile-up";
}

TEST_F(StateChangeTest, ACorrectedCallIsLoggedAndSpokenBeforeTheThankYou) {
  replay({kK1abc, kW9xyz});
  start();
  logWithEnter(QStringLiteral("K1ABD"), QStringLiteral("K1ABC"), QStringLiteral("123"));

  const auto end = state<QsoEnd>();
  ASSERT_TRUE(end);
  EXPECT_EQ(end->correctedCall, "K1ABC");
  const TimedClip thanks = clips().back();
  EXPECT_TRUE(thanks.clip.isMyAudio);
  EXPECT_TRUE(thanks.clip.isResetCurrentStream);
  EXPECT_EQ(thanks.clip.pcm, spelled(kGlobal, QStringLiteral("K1ABC")) +
                                 phrase(kGlobal, QStringLiteral("TU_QRZ.wav")));

  // Confirmed as sent: the thank-you alone.
  untilQuiet();
  until<WaitingSubmitCall>();
  logWithEnter(QStringLiteral("W9XYZ"), QStringLiteral("W9XYZ"), QStringLiteral("0456"));
  const auto plainEnd = state<QsoEnd>();
  ASSERT_TRUE(plainEnd);
  EXPECT_FALSE(plainEnd->correctedCall);
  EXPECT_EQ(clips().back().clip.pcm, phrase(kGlobal, QStringLiteral("TU_QRZ.wav")));

  const QList<QsoTableData> rows = qsos();
  ASSERT_EQ(rows.size(), 2);
  EXPECT_EQ(rows[0].callsign, "K1ABC");
  EXPECT_EQ(rows[0].callsignCorrect, "K1ABC");
  EXPECT_EQ(rows[0].exchange, "123");
  EXPECT_EQ(rows[0].stationCallsign, "DL1ABC");
  EXPECT_EQ(rows[1].callsign, "W9XYZ");
  EXPECT_EQ(rows[1].exchange, "456") << "stored as the contest cleans it";
}

TEST_F(StateChangeTest, ARetryIntoTheNumberRequestSpeaksTheStationCallsignFirst) {
  const ContestAnswer ja1abc{QStringLiteral("JA1ABC"),
                             QStringLiteral("123"),
                             {QStringLiteral("JA1ABC")},
                             TrainingMode::run};
  const QString jp = QStringLiteral("JP");
  replay({ja1abc});
  start();
  untilQuiet();
  type(QStringLiteral("JA1ABC"));
  press(Qt::Key_F5);
  until<HeAskForExchange>();
  const auto asked = state<HeAskForExchange>();
  EXPECT_FALSE(asked->isRetry);
  const TimedClip request = clips(false).back();
  EXPECT_EQ(request.clip.pcm, saidBy(ja1abc.call, phrase(jp, QStringLiteral("NR.wav"))));

  advanceTo(request.at + 10s);
  const auto again = state<HeAskForExchange>();
  ASSERT_TRUE(again);
  EXPECT_TRUE(again->isRetry);
  EXPECT_EQ(clips(false).back().at, request.at + 10s);
  EXPECT_EQ(clips(false).back().clip.pcm,
            saidBy(ja1abc.call,
                   spelled(jp, QStringLiteral("DL1ABC")) + phrase(jp, QStringLiteral("NR.wav"))));
}

TEST_F(StateChangeTest, AStoppedRunLeavesTheCallsignUnjudged) {
  struct StopPoint {
    const char* name;
    Milliseconds afterTheTransmission;
  };
  for (const StopPoint& stopPoint : {StopPoint{"while the operator still sends", -300ms},
                                     StopPoint{"during the pause", 300ms}}) {
    SCOPED_TRACE(stopPoint.name);
    replay({kK1abc, kW9xyz});
    start();
    untilQuiet();
    type(QStringLiteral("K1ABD"));
    press(Qt::Key_Return);
    const auto report = state<ReportMyExchange>();
    ASSERT_TRUE(report);
    advanceTo(endOfMyLastTransmission() + stopPoint.afterTheTransmission);
    ASSERT_EQ(state<ReportMyExchange>(), report);
    const size_t clipCount = clips().size();

    manager().stopContest();
    advance(15s);
    EXPECT_EQ(state<ReportMyExchange>(), report);
    EXPECT_EQ(clips().size(), clipCount);
    EXPECT_TRUE(log_.linesContaining(QStringLiteral("event=ReceiveExchange")).isEmpty());
    EXPECT_TRUE(log_.linesContaining(QStringLiteral("event=CallsignInvalid")).isEmpty());
  }
}

TEST_F(StateChangeTest, TheLastReplayedAnswerEndsTheRunOnlyAfterTheThankYou) {
  std::optional<TrainingRunReview> review;
  const Subscription reviews =
      manager().reviewStream().subscribe([&](const TrainingRunReview& saved) { review = saved; });
  replay({kK1abc});
  start();
  logWithEnter(QStringLiteral("K1ABC"), QStringLiteral("K1ABC"), QStringLiteral("123"));
  ASSERT_TRUE(state<QsoEnd>());
  const Milliseconds thanked = endOfMyLastTransmission();

  advanceTo(thanked - 1ms);
  EXPECT_TRUE(manager().isContestRunning());
  EXPECT_TRUE(log_.linesWithMessage(QStringLiteral("Answer sequence completed")).isEmpty());
  advanceTo(thanked + 100ms);
  EXPECT_FALSE(manager().isContestRunning());
  station().settle();

  const QStringList completed = log_.linesWithMessage(QStringLiteral("Answer sequence completed"));
  ASSERT_EQ(completed.size(), 1);
  EXPECT_TRUE(completed.first().contains(QStringLiteral("replay_completed")));
  ASSERT_TRUE(review);
  EXPECT_EQ(review->endReason(), "replay_completed");
  ASSERT_FALSE(settings().sessionHistory().isEmpty());
  EXPECT_EQ(settings().sessionHistory().first().endReason(), "replay_completed");
  EXPECT_EQ(qsos().size(), 1);
}

TEST_F(StateChangeTest, SearchAndPounceLogsWhatTheOperatorTyped) {
  const ContestAnswer station{QStringLiteral("K1ABC"),
                              QStringLiteral("123"),
                              {QStringLiteral("K1ABC")},
                              TrainingMode::searchAndPounce};
  const ContestAnswer next{QStringLiteral("W9XYZ"),
                           QStringLiteral("456"),
                           {QStringLiteral("W9XYZ")},
                           TrainingMode::searchAndPounce};
  replay({station, next});
  start();
  const auto listening = state<SpListeningCq>();
  ASSERT_TRUE(listening);
  // The station calls CQ and thanks in the voice set of his own entity.
  const QByteArray cq = saidBy(
      station.call, phrase(kUs, QStringLiteral("CQ.wav")) + spelled(kUs, QStringLiteral("K1ABC")));
  ASSERT_EQ(clips().size(), 1U);
  EXPECT_FALSE(clips().back().clip.isMyAudio);
  EXPECT_EQ(clips().back().clip.pcm, cq);

  // Enter with nothing copied: the CQ again, after the one on the air.
  press(Qt::Key_Return);
  EXPECT_EQ(state<SpListeningCq>(), listening);
  ASSERT_EQ(clips().size(), 2U);
  EXPECT_FALSE(clips().back().clip.isResetCurrentStream);
  EXPECT_EQ(clips().back().clip.pcm, cq);

  untilQuiet();
  type(QStringLiteral("K1ABD"));
  press(Qt::Key_Return);
  ASSERT_TRUE(state<SpCalling>());
  ASSERT_EQ(clips().size(), 3U);
  const TimedClip myCall = clips()[2];
  EXPECT_TRUE(myCall.clip.isMyAudio);
  EXPECT_TRUE(myCall.clip.isResetCurrentStream);
  EXPECT_EQ(myCall.clip.pcm, spelled(kGlobal, QStringLiteral("DL1ABC")));
  // He answers after his own delay, counted from the end of the call (as
  // the player's end is seen, within a tenth of a second).
  const Milliseconds answerAt = endOfMyLastTransmission() +
                                ContestStateChangeHandler::kAnswerPause +
                                Milliseconds(CallerBehaviour::of(42, station.call).startDelayMs);
  advanceTo(answerAt - 1ms);
  EXPECT_TRUE(state<SpCalling>());
  until<SpWaitingHisExchange>();
  EXPECT_TRUE(input().isRstFilled);
  ASSERT_EQ(clips().size(), 4U);
  const TimedClip hisAnswer = clips()[3];
  EXPECT_GE(hisAnswer.at, answerAt);
  EXPECT_LT(hisAnswer.at, answerAt + 100ms);
  EXPECT_FALSE(hisAnswer.clip.isMyAudio);
  EXPECT_FALSE(hisAnswer.clip.isResetCurrentStream);
  EXPECT_EQ(hisAnswer.clip.pcm, saidBy(station.call, spelled(kUs, QStringLiteral("DL1ABC")) +
                                                         phrase(kUs, QStringLiteral("5_9.wav")) +
                                                         spelled(kUs, QStringLiteral("123"))))
      << "in the voice of the station, not of the callsign he says";

  untilQuiet();
  type(QStringLiteral("K1ABD"), QStringLiteral("0123"));
  press(Qt::Key_Return);
  const auto end = state<SpQsoEnd>();
  ASSERT_TRUE(end);
  EXPECT_EQ(end->myExchange, "001");
  ASSERT_EQ(clips().size(), 6U);
  EXPECT_TRUE(clips()[4].clip.isMyAudio);
  EXPECT_TRUE(clips()[4].clip.isResetCurrentStream);
  EXPECT_EQ(clips()[4].clip.pcm,
            phrase(kGlobal, QStringLiteral("EXCH.wav")) + spelled(kGlobal, QStringLiteral("001")));
  EXPECT_FALSE(clips()[5].clip.isMyAudio) << "the station thanks";
  EXPECT_FALSE(clips()[5].clip.isResetCurrentStream);
  EXPECT_EQ(clips()[5].clip.pcm, saidBy(station.call, phrase(kUs, QStringLiteral("TU_QRZ.wav"))));

  const QList<QsoTableData> rows = qsos();
  ASSERT_EQ(rows.size(), 1);
  EXPECT_EQ(rows[0].callsign, "K1ABD");
  EXPECT_EQ(rows[0].callsignCorrect, "K1ABC");
  EXPECT_EQ(rows[0].exchange, "123");
  EXPECT_EQ(rows[0].exchangeCorrect, "123");

  untilQuiet();
  advance(200ms);
  const auto following = state<SpListeningCq>();
  ASSERT_TRUE(following);
  EXPECT_EQ(following->call, "W9XYZ");
  EXPECT_TRUE(clips().back().clip.isResetCurrentStream);
  EXPECT_EQ(clips().back().clip.pcm, saidBy(next.call, phrase(kUs, QStringLiteral("CQ.wav")) +
                                                           spelled(kUs, QStringLiteral("W9XYZ"))));
}

TEST_F(StateChangeTest, SearchAndPounceBeforeHisAnswerEnterCallsAgainOrWaitsAndNeverLogs) {
  replay({kSpK1abc, kSpW9xyz});
  start();
  untilQuiet();
  // The my-call key calls him as Enter does.
  press(Qt::Key_F4);
  const auto calling = state<SpCalling>();
  ASSERT_TRUE(calling);
  ASSERT_EQ(clips(true).size(), 1U);
  EXPECT_EQ(clips(true).back().clip.pcm, spelled(kGlobal, QStringLiteral("DL1ABC")));

  // Enter with his call alone calls him again; with his exchange typed
  // ahead it waits for his answer.
  advance(300ms);
  type(QStringLiteral("K1ABC"));
  press(Qt::Key_Return);
  ASSERT_TRUE(state<SpCalling>());
  EXPECT_NE(state<SpCalling>(), calling);
  ASSERT_EQ(clips(true).size(), 2U);
  type(QStringLiteral("K1ABC"), QStringLiteral("123"));
  press(Qt::Key_Return);
  EXPECT_EQ(clips(true).size(), 2U) << "his own call is not cut off";
  until<SpWaitingHisExchange>();
  const Milliseconds answered = now();
  EXPECT_GE(answered, endOfMyLastTransmission() + ContestStateChangeHandler::kAnswerPause);
  EXPECT_TRUE(qsos().isEmpty());

  // Once his answer is heard, the kept Enter logs him.
  until<SpQsoEnd>();
  EXPECT_GE(now(), answered + lengthOf(clips(false).back().clip.pcm));
  const QList<QsoTableData> rows = qsos();
  ASSERT_EQ(rows.size(), 1);
  EXPECT_EQ(rows[0].callsign, "K1ABC");
  EXPECT_EQ(rows[0].exchange, "123");
}

TEST_F(StateChangeTest, SearchAndPounceKeysDuringHisThankYouActAfterItOnEmptyFields) {
  QList<InputControl> commands;
  const Subscription area = input().inputControlStream().subscribe(
      [&](InputControl command) { commands.append(command); });
  replay({kSpK1abc, kSpW9xyz});
  start();
  untilQuiet();
  type(QStringLiteral("K1ABC"));
  press(Qt::Key_Return);
  until<SpWaitingHisExchange>();
  untilQuiet();
  type(QStringLiteral("K1ABC"), QStringLiteral("123"));
  commands.clear();
  press(Qt::Key_Return);
  ASSERT_TRUE(state<SpQsoEnd>());
  station().settleUntil([&] { return !commands.isEmpty(); });
  // The fields empty as the contact ends: what he types now is not glued
  // to the last call.
  EXPECT_EQ(commands, QList<InputControl>{InputControl::clear});

  advance(500ms);
  ASSERT_TRUE(state<SpQsoEnd>());
  const size_t heard = clips().size();
  type(QStringLiteral("W9XYZ"));
  press(Qt::Key_Return);
  advance(200ms);
  EXPECT_TRUE(state<SpQsoEnd>());
  EXPECT_EQ(clips().size(), heard) << "the thank-you goes on";

  until<SpCalling>();
  const auto calling = state<SpCalling>();
  ASSERT_TRUE(calling) << "the kept Enter calls the next station";
  EXPECT_EQ(calling->call, "W9XYZ");
  EXPECT_EQ(commands, QList<InputControl>{InputControl::clear}) << "cleared once only";
}

TEST_F(StateChangeTest, EnterRefusesToLogWhatIsNoCallsign) {
  QList<InputControl> commands;
  const Subscription area = input().inputControlStream().subscribe(
      [&](InputControl command) { commands.append(command); });
  replay({kK1abc, kW9xyz});
  start();
  untilQuiet();
  type(QStringLiteral("K1ABC"));
  press(Qt::Key_Return);
  until<WaitingSubmitMyExchange>();
  const auto reply = state<WaitingSubmitMyExchange>();
  untilQuiet();
  for (const char* call : {"J", "K1", "JHAUS", "K1A?"}) {
    SCOPED_TRACE(call);
    commands.clear();
    type(QString::fromLatin1(call), QStringLiteral("123"));
    press(Qt::Key_Return);
    station().settleUntil([&] { return !commands.isEmpty(); });
    EXPECT_EQ(state<WaitingSubmitMyExchange>(), reply);
    EXPECT_EQ(commands, QList<InputControl>{InputControl::callRefused});
  }
  EXPECT_TRUE(qsos().isEmpty());
  type(QStringLiteral("K1ABC"), QStringLiteral("123"));
  press(Qt::Key_Return);
  EXPECT_TRUE(state<QsoEnd>());
}

TEST_F(StateChangeTest, AFragmentSentToTheCallersIsAQuery) {
  replay({kK1abc});
  start();
  untilQuiet();
  type(QStringLiteral("K1"));
  press(Qt::Key_Return);
  // Sent as "K1?": his call part and "again?", never a call he could accept.
  EXPECT_EQ(clips(true).back().clip.pcm,
            spelled(kGlobal, QStringLiteral("K1")) + phrase(kGlobal, QStringLiteral("AGN.wav")));
  EXPECT_FALSE(state<ReportMyExchange>());
}

TEST_F(StateChangeTest, AQsoThatCannotBeStoredIsKeptAndTheNextCallerStillComes) {
  replay({kK1abc, kW9xyz});
  start();
  // A second connection holds the write lock: the run's insert fails at once.
  SqliteFile other(folder_.filePath(QStringLiteral("voxtrail.db")));
  other.exec(QStringLiteral("BEGIN EXCLUSIVE"));
  work(QStringLiteral("K1ABC"), QStringLiteral("123"));

  const UnsavedStatus unsaved = station().database().unsavedStatus();
  EXPECT_EQ(unsaved.qsos, 1);
  EXPECT_TRUE(unsaved.failure) << "the operator is told why";
  ASSERT_EQ(qsos().size(), 1) << "the run's table and score follow it";
  EXPECT_EQ(qsos()[0].callsign, "K1ABC");
  const auto next = state<WaitingSubmitCall>();
  ASSERT_TRUE(next);
  EXPECT_EQ(next->pile.first().callsign, "W9XYZ");
  EXPECT_EQ(clips(false).back().clip.pcm, saidBy(kW9xyz.call, spelled(kUs, kW9xyz.call)));
  EXPECT_FALSE(input().isRstFilled) << "the input was cleared for him";

  other.exec(QStringLiteral("COMMIT"));
  work(QStringLiteral("W9XYZ"), QStringLiteral("456"));
  EXPECT_EQ(station().database().unsavedStatus(), UnsavedStatus());
  const QList<QsoTableData> rows = qsos();
  ASSERT_EQ(rows.size(), 2);
  EXPECT_GT(rows[0].id, 0) << "stored, in the order worked";
  EXPECT_EQ(rows[0].callsign, "K1ABC");
  EXPECT_EQ(rows[1].callsign, "W9XYZ");
}

// An exchange longer than the ten seconds: the caller does not call over
// himself, the wait starts again while he is still heard.
TEST_F(StateChangeTest, ACallerStillHeardWhenTheTimeIsUpWaitsTenSecondsMore) {
  const ContestAnswer longWinded{QStringLiteral("K1ABC"),
                                 QStringLiteral("12345678901234567890"),
                                 {QStringLiteral("K1ABC")},
                                 TrainingMode::run};
  replay({longWinded});
  start();
  untilQuiet();
  type(QStringLiteral("K1ABC"));
  press(Qt::Key_Return);
  ASSERT_NO_FATAL_FAILURE(until<WaitingSubmitMyExchange>());
  const auto reply = state<WaitingSubmitMyExchange>();
  const Milliseconds entered = now();
  const TimedClip answer = clips(false).back();
  ASSERT_GT(answer.at + lengthOf(answer.clip.pcm), entered + 10s) << "the exchange is not long";

  advanceTo(entered + 19'900ms);
  EXPECT_EQ(state<WaitingSubmitMyExchange>(), reply) << "he called again while still heard";
  advanceTo(entered + 20'100ms);
  EXPECT_NE(state<WaitingSubmitMyExchange>(), reply) << "he never called again";
}
