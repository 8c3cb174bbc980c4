#include "caller/caller_band.h"

#include <gtest/gtest.h>

#include <QSet>
#include <map>

#include "training/answer_source.h"
#include "training/replay_answer_source.h"

namespace {

// `count` stations served for `mode`, each with an exchange of his own.
ReplayAnswerSource stations(int count, TrainingMode mode = TrainingMode::pileup) {
  QList<TrainingRunEvent> events;
  for (int i = 0; i < count; ++i) {
    const QString call = QStringLiteral("K%1AB").arg(i);
    events.append(TrainingRunEvent::answer(0, {call, QString::number(i), {call}, mode}));
  }
  return ReplayAnswerSource::fromEvents(events);
}

struct Band {
  explicit Band(TrainingDifficulty difficulty, TrainingMode mode = TrainingMode::pileup,
                int count = 5000, qint64 seed = 7)
      : source(stations(count, mode)),
        band(source, mode, difficulty, seed, seed,
             [this](const TrainingRunEvent& event) { recorded.append(event); }) {}

  ReplayAnswerSource source;
  QList<TrainingRunEvent> recorded;
  CallerBand band;
};

QString exhaustedReason(CallerBand& band, CallerBand::Cue cue) {
  try {
    band.call(cue);
  } catch (const AnswerSourceExhausted& exhausted) {
    return exhausted.reason();
  }
  return QStringLiteral("not exhausted");
}

}  // namespace

TEST(CallerBand, PileSizesFollowTheDifficultyWithBurstsAndQuietSpells) {
  struct Case {
    TrainingDifficulty difficulty;
    double lowestMean, highestMean;
  };
  for (const Case& c :
       {Case{TrainingDifficulty::beginner, 1.9, 2.8}, Case{TrainingDifficulty::standard, 3.0, 4.2},
        Case{TrainingDifficulty::advanced, 4.8, 6.3}}) {
    SCOPED_TRACE(c.difficulty.id().toStdString());
    Band run(c.difficulty);
    std::map<qsizetype, int> sizes;
    Pile pile = run.band.call(CallerBand::Cue::start);
    double total = 0;
    const int contacts = 400;
    for (int i = 0; i < contacts; ++i) {
      ++sizes[pile.size()];
      total += static_cast<double>(pile.size());
      // Between contacts the operator sometimes lets the pile call again.
      if (i % 3 == 0) pile = run.band.call(CallerBand::Cue::again);
      run.band.worked(pile.first().callsign, pile.first().exchange);
      pile = run.band.call(CallerBand::Cue::afterContact);
    }
    EXPECT_GE(sizes.begin()->first, 2);
    EXPECT_LE(sizes.rbegin()->first, 8);
    EXPECT_GE(total / contacts, c.lowestMean);
    EXPECT_LE(total / contacts, c.highestMean);
    if (c.difficulty == TrainingDifficulty::advanced) {
      EXPECT_GE(sizes.size(), 4U);
    }
  }
}

TEST(CallerBand, ACallerNeverWorkedGivesUpAfterHisPatienceAndNewOnesJoin) {
  Band run(TrainingDifficulty::standard);
  const Pile first = run.band.call(CallerBand::Cue::start);
  const PileCall waiting = first.first();
  const int patience = CallerBehaviour::of(7, waiting.callsign).patience;
  QSet<QString> heard;
  int calls = 1;
  for (; calls < 20; ++calls) {
    const Pile pile = run.band.call(CallerBand::Cue::again);
    for (const PileCall& caller : pile) heard.insert(caller.callsign);
    if (findCaller(pile, waiting.callsign) == nullptr) break;
  }
  EXPECT_LE(calls, patience) << "he calls at most his patience times";
  EXPECT_GT(heard.size(), first.size()) << "others joined meanwhile";
}

TEST(CallerBand, EachCallerStartsAndSoundsAsHimselfAndTheFirstIsNotAlwaysTheLoudest) {
  Band run(TrainingDifficulty::advanced);
  int loudestStartsFirst = 0;
  int piles = 0;
  Pile pile = run.band.call(CallerBand::Cue::start);
  for (int i = 0; i < 200; ++i) {
    for (qsizetype k = 0; k < pile.size(); ++k) {
      const PileCall& caller = pile[k];
      EXPECT_GE(caller.startMs, 0);
      EXPECT_LE(caller.startMs, 1200);
      EXPECT_LE(caller.levelDb, 0);
      EXPECT_GE(caller.levelDb, -17);
      if (k > 0) {
        EXPECT_GE(caller.startMs, pile[k - 1].startMs) << "in the order they start";
      }
    }
    const auto loudest = std::max_element(
        pile.begin(), pile.end(),
        [](const PileCall& a, const PileCall& b) { return a.levelDb < b.levelDb; });
    loudestStartsFirst += loudest == pile.begin();
    ++piles;
    const PileCall& worked = pile[i % pile.size()];
    run.band.worked(worked.callsign, worked.exchange);
    pile = run.band.call(CallerBand::Cue::afterContact);
  }
  EXPECT_LT(loudestStartsFirst, piles / 2);
  EXPECT_GT(loudestStartsFirst, 0);
}

TEST(CallerBand, ATailEnderCallsAtOnceAfterAContact) {
  Band run(TrainingDifficulty::advanced);
  int tailEnds = 0;
  Pile pile = run.band.call(CallerBand::Cue::start);
  for (int i = 0; i < 200; ++i) {
    run.band.worked(pile.first().callsign, pile.first().exchange);
    pile = run.band.call(CallerBand::Cue::afterContact);
    for (const PileCall& caller : pile) {
      if (!CallerBehaviour::of(7, caller.callsign).tailEnder) continue;
      EXPECT_LE(caller.startMs, 150) << caller.callsign.toStdString();
      ++tailEnds;
    }
  }
  EXPECT_GT(tailEnds, 0);
}

TEST(CallerBand, RecordsEveryPileHeardAndTheWorkedCallersPlaceInIt) {
  Band run(TrainingDifficulty::standard);
  Pile pile = run.band.call(CallerBand::Cue::start);
  while (pile.size() < 3) pile = run.band.call(CallerBand::Cue::again);
  const QList<TrainingRunEvent> piles = [&] {
    QList<TrainingRunEvent> events;
    for (const TrainingRunEvent& event : run.recorded) {
      if (event.type == TrainingRunEvent::kPileType) events.append(event);
    }
    return events;
  }();
  ASSERT_FALSE(piles.isEmpty());
  EXPECT_EQ(piles.last().pileupCallsigns, callsignsOf(pile));

  // A fragment brings back only the callers it fits; the worked caller's
  // place is the one he had in that last pile.
  const Pile some = run.band.callAgain({pile[2].callsign, pile[1].callsign});
  EXPECT_EQ(QSet<QString>({some[0].callsign, some[1].callsign}),
            QSet<QString>({pile[1].callsign, pile[2].callsign}));
  const int place = run.band.worked(some[1].callsign, some[1].exchange);
  EXPECT_EQ(place, callsignsOf(some).indexOf(some[1].callsign));
  const TrainingRunEvent& worked = run.recorded.last();
  EXPECT_EQ(worked.type, TrainingRunEvent::kWorkedType);
  EXPECT_EQ(worked.callsign, some[1].callsign);
  EXPECT_EQ(worked.exchange, some[1].exchange);
  EXPECT_EQ(worked.pilePosition, place);
  EXPECT_EQ(worked.modeId, "pileup");
}

TEST(CallerBand, OutsidePileUpsOneStationCallsUntilHeIsWorked) {
  for (const TrainingMode mode : {TrainingMode::run, TrainingMode::searchAndPounce}) {
    SCOPED_TRACE(mode.id().toStdString());
    Band run(TrainingDifficulty::advanced, mode, 3);
    const Pile first = run.band.call(CallerBand::Cue::start);
    ASSERT_EQ(first.size(), 1);
    EXPECT_EQ(first.first().startMs, 0) << "a caller alone is answered as soon as he is heard";
    for (int i = 0; i < 30; ++i) {
      EXPECT_EQ(callsignsOf(run.band.call(CallerBand::Cue::noMatch)), callsignsOf(first));
    }
    for (const QString expected : {"K1AB", "K2AB"}) {
      run.band.worked(run.band.call(CallerBand::Cue::again).first().callsign, {});
      EXPECT_EQ(callsignsOf(run.band.call(CallerBand::Cue::afterContact)), QStringList{expected});
    }
    run.band.worked(QStringLiteral("K2AB"), {});
    EXPECT_EQ(exhaustedReason(run.band, CallerBand::Cue::afterContact),
              AnswerSourceExhausted::kReplayCompleted);
    for (const TrainingRunEvent& event : run.recorded) {
      EXPECT_EQ(event.type, TrainingRunEvent::kWorkedType) << "no piles outside a pile-up";
    }
  }
}

TEST(CallerBand, TheSameSeedsAndCallsGiveTheSamePiles) {
  const auto piles = [](qint64 seed) {
    Band run(TrainingDifficulty::standard, TrainingMode::pileup, 5000, seed);
    QList<Pile> heard{run.band.call(CallerBand::Cue::start)};
    for (int i = 0; i < 30; ++i) {
      run.band.worked(heard.last().last().callsign, {});
      heard.append(run.band.call(i % 2 ? CallerBand::Cue::afterContact : CallerBand::Cue::noMatch));
    }
    return heard;
  };
  EXPECT_EQ(piles(3), piles(3));
  EXPECT_NE(piles(3), piles(4));
}

TEST(CallerBand, AnOldPileUpRecordingComesBackAsItWasHeard) {
  ReplayAnswerSource source = ReplayAnswerSource::fromEvents(
      {TrainingRunEvent::answer(
           0, {"K1ABC", "5", {"K1ABC", "JA1XYZ", "UA9ABC"}, TrainingMode::pileup}),
       TrainingRunEvent::answer(0, {"W9XYZ", "7", {"W9XYZ", "G4ABC"}, TrainingMode::pileup})});
  CallerBand band(source, TrainingMode::pileup, TrainingDifficulty::advanced, 1, 1,
                  [](const TrainingRunEvent&) {});
  const Pile recorded = {{"K1ABC", "5", 0, 0, false, true},
                         {"JA1XYZ", "", 150, -6, false, false},
                         {"UA9ABC", "", 300, -6, false, false}};
  EXPECT_EQ(band.call(CallerBand::Cue::start), recorded);
  EXPECT_EQ(band.call(CallerBand::Cue::again), recorded);
  EXPECT_EQ(band.call(CallerBand::Cue::noMatch), Pile{recorded.first()});
  EXPECT_EQ(band.call(CallerBand::Cue::again), Pile{recorded.first()}) << "he calls on alone";
  band.worked(QStringLiteral("K1ABC"), QStringLiteral("5"));
  EXPECT_EQ(callsignsOf(band.call(CallerBand::Cue::afterContact)), (QStringList{"W9XYZ", "G4ABC"}));
}
