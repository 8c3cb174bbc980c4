#include <gtest/gtest.h>

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <QTemporaryDir>
#include <algorithm>

#include "audio/caller_signal_chain.h"
#include "audio/caller_voice.h"
#include "audio/mix_pileup.h"
#include "audio/noise_bed.h"
#include "audio/pcm_samples.h"
#include "audio/station_signal.h"
#include "audio/wav_to_pcm.h"
#include "caller/caller_station.h"
#include "contest_type/arrl_dx/arrl_state_province.h"
#include "contest_type/jidx/jidx_prefectures.h"
#include "dxcc/built_in_dxcc.h"
#include "engine/audio/pcm_spectrum.h"
#include "model/db/sqlite_file.h"
#include "run_data/training_difficulty.h"
#include "tools/run_program.h"

namespace {

ProgramResult runTool(const QStringList& arguments) {
  return runProgram(QStringLiteral("tools/voxtrail-tool"), arguments);
}

TEST(VoxtrailTool, DerivePrintsTheFourStreamSeeds) {
  const ProgramResult result = runTool({QStringLiteral("derive"), QStringLiteral("12345")});
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.out, QStringLiteral("1305534548 1319531868 929813162 1332717373\n"));
  EXPECT_EQ(result.err, QString());

  const ProgramResult negative = runTool({QStringLiteral("derive"), QStringLiteral("-1")});
  EXPECT_EQ(negative.exitCode, 0);
  EXPECT_EQ(negative.out, runTool({QStringLiteral("derive"), QStringLiteral("2147483647")}).out);
}

TEST(VoxtrailTool, PrefixPrintsEachCallsignWithItsPrefix) {
  const ProgramResult result = runTool({QStringLiteral("prefix"), QStringLiteral("DL/W1AW"),
                                        QStringLiteral("K"), QStringLiteral("4X6TT")});
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.out, QStringLiteral("DL/W1AW\tW1\nK\t\n4X6TT\t4X6\n"));
}

TEST(VoxtrailTool, NormalizePrintsEachNormalisedCallsign) {
  const ProgramResult result =
      runTool({QStringLiteral("normalize"), QStringLiteral("  dl1abc "), QStringLiteral("w1aw/p")});
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.out, QStringLiteral("DL1ABC\nW1AW/P\n"));
}

TEST(VoxtrailTool, DxccPrintsEntityContinentAndZonesFromTheBuiltInTable) {
  const ProgramResult result = runTool(
      {"dxcc", "W1AW", "VE2XYZ", "UA9ABC", "KL7XX", "JD1ABC", "4X6TT", "K", "VP2EAA", "4U1ITU",
       "5B/G3RWF", "K1ABC/KH6", "KG4AB", "KG4ABC", "KG4W", "F/ON4UN", "MM/DL1ABC", "DL1ABC/MM"});
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.out, QStringLiteral("W1AW\t291\tNA\t5\t8\n"
                                       "VE2XYZ\t1\tNA\t5\t4\n"
                                       "UA9ABC\t15\tAS\t17\t30\n"
                                       "KL7XX\t6\tNA\t1\t1\n"
                                       "JD1ABC\t192\tAS\t27\t45\n"
                                       "4X6TT\t336\tAS\t20\t39\n"
                                       "K\t-1\t\t\t\n"
                                       "VP2EAA\t12\tNA\t8\t11\n"
                                       "4U1ITU\t117\tEU\t14\t28\n"
                                       "5B/G3RWF\t215\tAS\t20\t39\n"
                                       "K1ABC/KH6\t110\tOC\t31\t61\n"
                                       "KG4AB\t105\tNA\t8\t11\n"
                                       "KG4ABC\t291\tNA\t5\t8\n"
                                       "KG4W\t291\tNA\t5\t8\n"
                                       "F/ON4UN\t227\tEU\t14\t27\n"
                                       "MM/DL1ABC\t279\tEU\t14\t27\n"
                                       "DL1ABC/MM\t-1\t\t\t\n"));
  EXPECT_EQ(result.err, QString());
}

// simulate of `contest` in run mode, worked by `station`, with `extra` appended.
QStringList simulateContestArguments(const QString& contest, const QString& station,
                                     const QString& minutes, const QStringList& extra = {}) {
  return QStringList{"simulate",     "--contest", contest,  "--mode", "run",
                     "--difficulty", "standard",  "--seed", "7",      "--minutes",
                     minutes,        "--station", station} +
         extra;
}

// simulate for CQ WPX by DL1ABC.
QStringList simulateArguments(const QString& minutes, const QStringList& extra = {}) {
  return simulateContestArguments("CQ-WPX", "DL1ABC", minutes, extra);
}

QJsonObject reviewOf(const ProgramResult& result) {
  EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
  EXPECT_EQ(result.out.count(u'\n'), 1) << result.out.toStdString();
  return QJsonDocument::fromJson(result.out.toUtf8()).object();
}

TEST(VoxtrailTool, SimulateWorksAWholeRunTheSameWayEveryTime) {
  QTemporaryDir folder;
  const QString database = folder.filePath("run.db");
  const QJsonObject review = reviewOf(runTool(simulateArguments("10", {"--db", database})));
  EXPECT_EQ(review["endReason"].toString(), "duration_elapsed");
  EXPECT_GT(review["score"].toInt(), 0);
  EXPECT_GT(review["qsoCount"].toInt(), 20);
  EXPECT_EQ(review["correctCount"], review["qsoCount"]);
  EXPECT_EQ(review["questionSeed"].toInt(), 7);
  EXPECT_EQ(SqliteFile(database).column("SELECT COUNT(*) FROM qso_table").value(0).toInt(),
            review["qsoCount"].toInt());

  QJsonObject again = reviewOf(runTool(simulateArguments("10")));
  EXPECT_NE(again["runId"], review["runId"]);
  QJsonObject first = review;
  for (const char* varying : {"runId", "startedAt", "endedAt"}) {
    first.remove(varying);
    again.remove(varying);
  }
  EXPECT_EQ(first, again);
}

TEST(VoxtrailTool, SimulateWithAnErringOperatorShowsErrorsAndALowerVerifiedScore) {
  const ProgramResult result = runTool(simulateArguments("5", {"--accuracy", "0.7"}));
  const QJsonObject review = reviewOf(result);
  EXPECT_GT(review["callsignErrors"].toInt(), 0);
  EXPECT_GT(review["exchangeErrors"].toInt(), 0);
  EXPECT_LT(review["correctCount"].toInt(), review["qsoCount"].toInt());
  const QRegularExpressionMatch scores =
      QRegularExpression("raw score (\\d+), verified score (\\d+)").match(result.err);
  ASSERT_TRUE(scores.hasMatch()) << result.err.toStdString();
  EXPECT_EQ(scores.captured(1).toInt(), review["score"].toInt());
  EXPECT_EQ(scores.captured(2).toInt(), review["verifiedScore"].toInt());
  EXPECT_LT(scores.captured(2).toInt(), scores.captured(1).toInt());
}

QStringList answersArguments(const QString& contest, const QString& mode, const QString& count) {
  return {"answers",  "--contest", contest, "--mode",  mode, "--difficulty",
          "advanced", "--seed",    "42",    "--count", count};
}

// The shipped pool and rules for a fixed seed: the same lines on every build.
TEST(VoxtrailTool, AnswersPrintsTheDrawnCallersAsJsonLines) {
  const ProgramResult result = runTool(answersArguments("CQ-WW-SSB", "pileup", "5"));
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.err, QString());
  EXPECT_EQ(
      result.out,
      QStringLiteral(
          R"({"callsign":"PA3GXB","exchange":"14","pileupCallsigns":["PA3GXB"],"modeId":"pileup"})"
          "\n"
          R"({"callsign":"K5LLJ","exchange":"4","pileupCallsigns":["K5LLJ"],"modeId":"pileup"})"
          "\n"
          R"({"callsign":"G4BUO","exchange":"14","pileupCallsigns":["G4BUO"],"modeId":"pileup"})"
          "\n"
          R"({"callsign":"KA5ECX","exchange":"4","pileupCallsigns":["KA5ECX"],"modeId":"pileup"})"
          "\n"
          R"({"callsign":"N2GDU","exchange":"5","pileupCallsigns":["N2GDU"],"modeId":"pileup"})"
          "\n"));
  EXPECT_EQ(runTool(answersArguments("CQ-WW-SSB", "pileup", "5")).out, result.out);
}

// Callers of 200 answers of a run on the given side, with what they sent.
QList<QPair<QString, QString>> callersServed(const QString& contest, const QString& station) {
  const ProgramResult result =
      runTool({"answers", "--contest", contest, "--mode", "run", "--difficulty", "standard",
               "--seed", "3", "--count", "200", "--station", station});
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.err, QString());
  QList<QPair<QString, QString>> callers;
  for (const QString& line : result.out.split('\n', Qt::SkipEmptyParts)) {
    const QJsonObject answer = QJsonDocument::fromJson(line.toUtf8()).object();
    callers.append({answer["callsign"].toString(), answer["exchange"].toString()});
  }
  EXPECT_EQ(callers.size(), 200);
  return callers;
}

TEST(VoxtrailTool, AnswersServeOnlyTheStationsTheContestLetsTheOperatorWork) {
  for (const auto& [callsign, exchange] : callersServed("ARRL-DX", "DL1ABC")) {
    EXPECT_TRUE(isWveDxcc(builtInDxcc().findCallsignDxccId(callsign))) << callsign.toStdString();
  }
  for (const auto& [callsign, exchange] : callersServed("ARRL-DX", "W1AW")) {
    EXPECT_FALSE(isWveDxcc(builtInDxcc().findCallsignDxccId(callsign))) << callsign.toStdString();
  }
  for (const auto& [callsign, exchange] : callersServed("JIDX-SSB", "DL1ABC")) {
    EXPECT_TRUE(isJapanDxcc(builtInDxcc().findCallsignDxccId(callsign))) << callsign.toStdString();
  }
  for (const auto& [callsign, exchange] : callersServed("JIDX-SSB", "JA1ABC")) {
    EXPECT_FALSE(isJapanDxcc(builtInDxcc().findCallsignDxccId(callsign))) << callsign.toStdString();
  }
  for (const auto& [callsign, exchange] : callersServed("AA-SSB", "DL1ABC")) {
    EXPECT_EQ(builtInDxcc().findCallSignContinent(callsign), "AS") << callsign.toStdString();
  }
  for (const auto& [callsign, exchange] : callersServed("AA-SSB", "JA1ABC")) {
    EXPECT_NE(builtInDxcc().findCallsignDxccId(callsign), 339) << callsign.toStdString();
  }
}

TEST(VoxtrailTool, AnswersOfUsCallersInTheEighthAndNinthAreasSendZoneFour) {
  int seen = 0;
  for (const auto& [callsign, exchange] : callersServed("CQ-WW-SSB", "DL1ABC")) {
    if (builtInDxcc().findCallsignDxccId(callsign) != 291) continue;
    const QChar area =
        *std::find_if(callsign.cbegin(), callsign.cend(), [](QChar c) { return c.isDigit(); });
    if (area != u'8' && area != u'9') continue;
    ++seen;
    EXPECT_EQ(exchange, "4") << callsign.toStdString();
  }
  EXPECT_GT(seen, 0);
}

TEST(VoxtrailTool, SimulateTakesTheExchangeValuesItsFieldsAccept) {
  for (const QStringList& arguments :
       {simulateContestArguments("CQ-WW-SSB", "DL1ABC", "1", {"--exchange", "cqZone=14"}),
        simulateContestArguments("ARRL-DX", "W1AW", "1", {"--exchange", "stateProvince=ct"}),
        simulateContestArguments("ARRL-DX", "DL1ABC", "1", {"--exchange", "power=1500"}),
        simulateContestArguments("JIDX-SSB", "JA1ABC", "1", {"--exchange", "prefecture=10"}),
        simulateContestArguments("CQ-160-SSB", "W1AW", "1", {"--exchange", "stateProvince=ma"}),
        simulateContestArguments("CQ-160-SSB", "DL1ABC", "1", {}),
        simulateContestArguments("RDXC", "UA3ABC", "1", {"--exchange", "oblast=mo"}),
        simulateContestArguments("RDXC", "DL1ABC", "1", {}),
        simulateContestArguments("AA-SSB", "DL1ABC", "1", {"--exchange", "age=00"})}) {
    const QJsonObject review = reviewOf(runTool(arguments));
    EXPECT_EQ(review["endReason"].toString(), "duration_elapsed")
        << arguments.join(' ').toStdString();
  }
}

TEST(VoxtrailTool, AnswersPrintsWhatItDrewWhenThePoolRunsOut) {
  const ProgramResult result = runTool(answersArguments("CQ-WPX", "run", "1000000"));
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.err, QStringLiteral("AnswerSourceExhausted: callsign_pool_exhausted\n"));
  const QStringList lines = result.out.split('\n', Qt::SkipEmptyParts);
  EXPECT_GT(lines.size(), 80000);
  EXPECT_EQ(QSet<QString>(lines.begin(), lines.end()).size(), lines.size())
      << "every callsign is the caller once";
}

TEST(VoxtrailTool, NoiseBedWritesTheSameEightSecondWavEveryTime) {
  QTemporaryDir folder;
  const QString first = folder.filePath("bed.wav");
  const QString second = folder.filePath("again.wav");
  for (const QString& out : {first, second}) {
    const ProgramResult result =
        runTool({"noise-bed", "--seed", "5", "--difficulty", "standard", "--out", out});
    EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
  }
  QFile firstFile(first);
  QFile secondFile(second);
  ASSERT_TRUE(firstFile.open(QIODevice::ReadOnly));
  ASSERT_TRUE(secondFile.open(QIODevice::ReadOnly));
  const QByteArray wav = firstFile.readAll();
  EXPECT_EQ(wav.size(), 384044);
  EXPECT_EQ(
      wavToPcmSync(wav),
      generateNoiseBedPcm(5, TrainingDifficulty(TrainingDifficulty::standard).noiseBurstRate()));
  EXPECT_EQ(secondFile.readAll(), wav);
}

QByteArray pcmOfWav(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? wavToPcmSync(file.readAll()) : QByteArray();
}

TEST(VoxtrailTool, SpeakSpellsFromTheVoiceRecordings) {
  QTemporaryDir folder;
  auto speak = [&](const QString& voice, const QString& seed) {
    const QString out = folder.filePath(voice + seed + ".wav");
    const ProgramResult result = runTool(
        {"speak", "--voice", voice, "--phonic", "mixed", "--seed", seed, "--out", out, "JA1/W1AW"});
    EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
    return pcmOfWav(out);
  };
  const QByteArray global = speak("Global", "9");
  EXPECT_EQ(speak("Global", "1"), global) << "the neutral voice draws no alphabet";
  const QString voice = QStringLiteral(VOXTRAIL_SOURCE_DIR "/assets/voice/Global/");
  QByteArray expected;
  for (const char* file : {"ICAO/J", "ICAO/A", "Number/1", "Common/PORTABLE", "ICAO/W", "Number/1",
                           "ICAO/A", "ICAO/W"}) {
    expected += pcmOfWav(voice + QString::fromUtf8(file) + ".wav");
  }
  EXPECT_EQ(global, expected);

  const QByteArray accented = speak("JP", "9");
  EXPECT_NE(accented, global);
  EXPECT_EQ(speak("JP", "9"), accented) << "the same seed spells the same way";
}

// A named caller speaks in the voice set of his entity and, through the
// caller's chain, in his own voice: the search-and-pounce station's CQ.
TEST(VoxtrailTool, SpeakAsACallerUsesHisVoiceSetAndHisVoice) {
  QTemporaryDir folder;
  const auto speak = [&](const QString& name, QStringList arguments) {
    const QString out = folder.filePath(name + ".wav");
    arguments = QStringList{"speak", "--out", out} + arguments;
    const ProgramResult result = runTool(arguments);
    EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
    return pcmOfWav(out);
  };
  const QByteArray japanese = speak("jp", {"--voice", "JP", "@CQ.wav", "JA1XYZ"});
  EXPECT_EQ(speak("caller", {"--caller", "JA1XYZ", "@CQ.wav", "JA1XYZ"}), japanese);
  EXPECT_EQ(speak("named", {"--caller", "JA1XYZ", "--voice", "US", "JA1XYZ"}),
            speak("us", {"--voice", "US", "JA1XYZ"}));

  CallerSignalChain chain(
      AudioTrainingProfile::fromDifficulty(TrainingDifficulty::standard, 1.0, 5));
  EXPECT_EQ(speak("voiced", {"--caller", "JA1XYZ", "--difficulty", "standard", "--audio-seed", "5",
                             "@CQ.wav", "JA1XYZ"}),
            chain.process(CallerVoice::of(5, "JA1XYZ").speak(japanese)));
}

TEST(VoxtrailTool, PileupAndCallerEffectsWriteAudio) {
  QTemporaryDir folder;
  const QString single = folder.filePath("single.wav");
  const QString pileup = folder.filePath("pileup.wav");
  const QString processed = folder.filePath("processed.wav");
  EXPECT_EQ(runTool({"speak", "--out", single, "W1AW"}).exitCode, 0);
  EXPECT_EQ(
      runTool({"pileup", "--audio-seed", "9", "--out", pileup, "W1AW", "K1ABC", "DL1ABC"}).exitCode,
      0);
  EXPECT_EQ(runTool({"speak", "--difficulty", "advanced", "--audio-seed", "3", "--out", processed,
                     "@CQ.wav", "W1AW"})
                .exitCode,
            0);
  const qsizetype alone = pcmOfWav(single).size();
  EXPECT_GT(alone, 0);
  EXPECT_GT(pcmOfWav(pileup).size(), alone) << "the companions come in later";
  EXPECT_FALSE(pcmOfWav(processed).isEmpty());
}

// The check the operator's ear makes: a Japanese caller at the hardest
// difficulty and the top volume is neither clipped nor heard outside the
// voice channel.
TEST(VoxtrailTool, ACallerAtTheTopVolumeIsUnclippedAndBandLimited) {
  QTemporaryDir folder;
  const QString out = folder.filePath("x.wav");
  const ProgramResult result = runTool({"speak", "--voice", "JP", "--difficulty", "advanced",
                                        "--volume", "1.2", "--out", out, "JA1XYZ"});
  ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
  const QByteArray pcm = pcmOfWav(out);
  ASSERT_GT(pcmSampleCount(pcm), kPcmSampleRate);
  int peak = 0;
  for (qsizetype i = 0; i < pcmSampleCount(pcm); ++i) {
    peak = std::max(peak, std::abs(pcmSampleAt(pcm, i)));
  }
  EXPECT_LT(peak, 32767);
  EXPECT_GT(peak, 16000) << "limited, not silenced";
  const PcmSpectrum spectrum(pcm);
  EXPECT_GE(spectrum.decibelsUnderTheVoiceChannel(0, 250), 20);
  EXPECT_GE(spectrum.decibelsUnderTheVoiceChannel(3200, 12000), 20);
}

TEST(VoxtrailTool, APileupMixesEachCallerSpelledInHisOwnVoiceSetAndSpokenInHisOwnVoice) {
  QTemporaryDir folder;
  const auto run = [&](const QStringList& arguments) {
    const ProgramResult result = runTool(arguments);
    EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
  };
  // A caller as a run's pile-up brings him: spelled in `voiceSet`, in his
  // voice and with his signal of the audio seed 3, from his own start.
  const auto voiced = [&](const QString& voiceSet, const QString& call) {
    const QString out = folder.filePath(voiceSet + call + ".wav");
    run({"speak", "--voice", voiceSet, "--out", out, call});
    const CallerSignal signal = CallerSignal::of(3, call);
    return PileVoice{
        receivedSignal(CallerVoice::of(3, call).speak(pcmOfWav(out)), signal, signal.levelDb),
        CallerBehaviour::of(3, call).startDelayMs * 24, 1.0};
  };
  const QString mixed = folder.filePath("pileup.wav");
  run({"pileup", "--audio-seed", "3", "--out", mixed, "JA1XYZ", "UA9ABC", "K1ABC"});
  EXPECT_EQ(pcmOfWav(mixed),
            mixPileup({voiced("JP", "JA1XYZ"), voiced("RU", "UA9ABC"), voiced("US", "K1ABC")}));

  const QString allUs = folder.filePath("pileup-us.wav");
  run({"pileup", "--voice", "US", "--audio-seed", "3", "--out", allUs, "JA1XYZ", "UA9ABC",
       "K1ABC"});
  EXPECT_EQ(pcmOfWav(allUs),
            mixPileup({voiced("US", "JA1XYZ"), voiced("US", "UA9ABC"), voiced("US", "K1ABC")}));
}

TEST(VoxtrailTool, CallerAudioProcessesARecordingAsTheRunPlaysACaller) {
  QTemporaryDir folder;
  const QString recording = QStringLiteral(VOXTRAIL_SOURCE_DIR "/assets/voice/JP/ICAO/A.wav");
  auto process = [&](const QString& caller) {
    const QString out = folder.filePath(caller + ".wav");
    const ProgramResult result =
        runTool({"caller-audio", "--difficulty", "standard", "--volume", "0.8", "--audio-seed", "4",
                 "--caller", caller, "--out", out, recording});
    EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
    return pcmOfWav(out);
  };
  const QByteArray ja1xyz = process("JA1XYZ");
  CallerSignalChain chain(
      AudioTrainingProfile::fromDifficulty(TrainingDifficulty::standard, 0.8, 4));
  EXPECT_EQ(ja1xyz, chain.process(CallerVoice::of(4, "JA1XYZ").speak(pcmOfWav(recording))));
  EXPECT_NE(process("JH3DMQ"), ja1xyz) << "another caller, another voice";
}

struct Refusal {
  QStringList arguments;
  QString says;  // on standard error, before the usage
};

class VoxtrailToolRefusal : public ::testing::TestWithParam<Refusal> {};

TEST_P(VoxtrailToolRefusal, IsAUsageErrorNamingWhatIsAccepted) {
  const ProgramResult result = runTool(GetParam().arguments);
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_EQ(result.out, QString());
  EXPECT_TRUE(result.err.contains(GetParam().says)) << result.err.toStdString();
  EXPECT_TRUE(result.err.contains(QStringLiteral("usage: voxtrail-tool")));
}

const QString kContests =
    "(one of CQ-WPX, CQ-WW-SSB, ARRL-DX, IARU-HF, JIDX-SSB, ARRL-SS-SSB, ARRL-FD, NAQP-SSB, "
    "ARRL-10, CQ-160-SSB, RDXC, AA-SSB)";
const QString kModes = "(one of run, search-and-pounce, pileup)";
const QString kDifficulties = "(one of beginner, standard, advanced)";
const QString kNeverWritten = "/tmp/voxtrail-never-written.wav";

INSTANTIATE_TEST_SUITE_P(
    UnknownIdsAndRefusedExchanges, VoxtrailToolRefusal,
    ::testing::Values(
        Refusal{answersArguments("NO-SUCH-TEST", "run", "3"),
                "unknown contest NO-SUCH-TEST " + kContests},
        Refusal{answersArguments("cq-ww-ssb", "run", "3"),
                "unknown contest cq-ww-ssb " + kContests},
        Refusal{answersArguments("", "run", "3"), "unknown contest  " + kContests},
        Refusal{answersArguments("CQ-WPX", "searchAndPounce", "3"),
                "unknown mode searchAndPounce " + kModes},
        Refusal{{"answers", "--contest", "CQ-WPX", "--mode", "run", "--difficulty", "expert",
                 "--seed", "1", "--count", "1"},
                "unknown difficulty expert " + kDifficulties},
        Refusal{simulateContestArguments("CQ-WW", "DL1ABC", "1"),
                "unknown contest CQ-WW " + kContests},
        Refusal{{"simulate", "--contest", "CQ-WPX", "--mode", "S&P", "--difficulty", "standard",
                 "--seed", "7", "--minutes", "1", "--station", "DL1ABC"},
                "unknown mode S&P " + kModes},
        Refusal{{"simulate", "--contest", "CQ-WPX", "--mode", "run", "--difficulty", "Standard",
                 "--seed", "7", "--minutes", "1", "--station", "DL1ABC"},
                "unknown difficulty Standard " + kDifficulties},
        Refusal{{"noise-bed", "--seed", "5", "--difficulty", "hard", "--out", kNeverWritten},
                "unknown difficulty hard " + kDifficulties},
        Refusal{{"simulate", "--contest", "CQ-WPX", "--mode", "pileup", "--difficulty", "standard",
                 "--seed", "7", "--minutes", "1", "--station", "DL1ABC", "--work", "nearest"},
                "unknown work nearest (one of first, loudest, any)"},
        Refusal{{"speak", "--voice", "Martian", "--out", kNeverWritten, "W1AW"},
                "unknown voice set Martian (one of Global, US, UK, JP, RU, IN)"},
        Refusal{{"speak", "--phonic", "greek", "--out", kNeverWritten, "W1AW"},
                "unknown phonic type greek (one of standard, location, mixed)"},
        Refusal{{"speak", "--out", kNeverWritten, "W1AW", ""}, "\"\" speaks nothing"},
        Refusal{{"speak", "--voice", "JP", "--out", kNeverWritten, "?!"}, "\"?!\" speaks nothing"},
        Refusal{{"speak", "--difficulty", "advanced", "--volume", "1.3", "--out", kNeverWritten,
                 "W1AW"},
                "--volume must be between 0.2 and 1.2"},
        Refusal{{"speak", "--volume", "0.1", "--out", kNeverWritten, "W1AW"},
                "--volume must be between 0.2 and 1.2"},
        Refusal{{"caller-audio", "--difficulty", "standard", "--volume", "2", "--out",
                 kNeverWritten, VOXTRAIL_SOURCE_DIR "/assets/voice/JP/ICAO/A.wav"},
                "--volume must be between 0.2 and 1.2"},
        Refusal{{"caller-audio", "--difficulty", "standard", "--out", kNeverWritten,
                 "/tmp/voxtrail-no-such-recording.wav"},
                "cannot read /tmp/voxtrail-no-such-recording.wav"},
        Refusal{simulateContestArguments("CQ-WW-SSB", "DL1ABC", "1", {"--exchange", "cqZone=1A"}),
                "--exchange cqZone=1A: Please enter a valid CQ Zone "
                "(CQ Zone takes a whole number from 1 to 40)"},
        Refusal{simulateContestArguments("CQ-WW-SSB", "DL1ABC", "1", {"--exchange", "cqZone=41"}),
                "--exchange cqZone=41: CQ Zone must be between 1 and 40"},
        Refusal{simulateContestArguments("CQ-WW-SSB", "DL1ABC", "1", {"--exchange", "cqZone=0"}),
                "CQ Zone must be between 1 and 40"},
        Refusal{simulateContestArguments("IARU-HF", "DL1ABC", "1", {"--exchange", "ituZone=91"}),
                "ITU Zone must be between 1 and 90"},
        Refusal{simulateContestArguments("ARRL-DX", "DL1ABC", "1", {"--exchange", "power=-5"}),
                "--exchange power=-5: Power must be between 1 and 1500"},
        Refusal{
            simulateContestArguments("ARRL-DX", "W1AW", "1", {"--exchange", "stateProvince=XX"}),
            "--exchange stateProvince=XX: Please enter a valid State/Province "
            "(State/Province takes one of "},
        Refusal{simulateContestArguments("ARRL-DX", "W1AW", "1", {"--exchange", "stateProvince="}),
                "Please set State/Province"},
        Refusal{simulateContestArguments("JIDX-SSB", "JA1ABC", "1", {"--exchange", "prefecture=9"}),
                "Prefecture must be between 10 and 17"},
        Refusal{simulateContestArguments("ARRL-DX", "W1AW", "1", {"--exchange", "power=100"}),
                "unknown exchange field power (one of stateProvince)"},
        Refusal{simulateContestArguments("CQ-WW-SSB", "DL1ABC", "1", {"--exchange", "cqzone=14"}),
                "unknown exchange field cqzone (one of cqZone)"},
        Refusal{simulateArguments("1", {"--exchange", "cqZone=14"}),
                "CQ-WPX takes no --exchange: it sends the serial number"}));

// What RUN refuses, simulate refuses with RUN's own sentence: the run never
// starts without the whole exchange the operator sends.
INSTANTIATE_TEST_SUITE_P(
    RunsThatRunRefuses, VoxtrailToolRefusal,
    ::testing::Values(Refusal{{"simulate", "--contest", "ARRL-DX", "--mode", "run", "--difficulty",
                               "standard", "--seed", "3", "--minutes", "1", "--station", "DL1ABC"},
                              "voxtrail-tool simulate: Please set Power\n"},
                      Refusal{simulateContestArguments("ARRL-DX", "W1AW", "1"),
                              "voxtrail-tool simulate: Please set State/Province\n"},
                      Refusal{simulateContestArguments("JIDX-SSB", "JA1ABC", "1"),
                              "voxtrail-tool simulate: Please set Prefecture\n"},
                      Refusal{simulateContestArguments("JIDX-SSB", "Q1ABC", "1"),
                              "voxtrail-tool simulate: Please set CQ Zone\n"},
                      Refusal{simulateContestArguments("CQ-WW-SSB", "Q1ABC", "1"),
                              "voxtrail-tool simulate: Please set CQ Zone\n"},
                      Refusal{simulateContestArguments("IARU-HF", "Q1ABC", "1"),
                              "voxtrail-tool simulate: Please set ITU Zone\n"},
                      Refusal{simulateContestArguments("CQ-WPX", " ", "1"),
                              "voxtrail-tool simulate: Please set station callsign\n"},
                      Refusal{simulateArguments("0"),
                              "voxtrail-tool simulate: Duration must be set and greater than 0\n"},
                      Refusal{
                          simulateArguments("-3"),
                          "voxtrail-tool simulate: Duration must be set and greater than 0\n"}));

class VoxtrailToolUsage : public ::testing::TestWithParam<QStringList> {};

TEST_P(VoxtrailToolUsage, ExitsWithUsageOnStandardError) {
  const ProgramResult result = runTool(GetParam());
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_EQ(result.out, QString());
  EXPECT_TRUE(result.err.contains(QStringLiteral("usage: voxtrail-tool")))
      << result.err.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    BadArguments, VoxtrailToolUsage,
    ::testing::Values(
        QStringList{}, QStringList{QStringLiteral("frobnicate")},
        QStringList{QStringLiteral("derive")},
        QStringList{QStringLiteral("derive"), QStringLiteral("1"), QStringLiteral("2")},
        QStringList{QStringLiteral("derive"), QStringLiteral("12a")},
        QStringList{QStringLiteral("derive"), QStringLiteral("")},
        QStringList{QStringLiteral("derive"), QStringLiteral(" 12")},
        QStringList{QStringLiteral("derive"), QStringLiteral("99999999999999999999")},
        QStringList{QStringLiteral("prefix")}, QStringList{QStringLiteral("normalize")},
        QStringList{QStringLiteral("dxcc")}, answersArguments("CQ-WPX", "run", "many"),
        answersArguments("CQ-WPX", "run", "-1"),
        QStringList{"answers", "--contest", "CQ-WPX", "--mode", "run", "--difficulty", "standard",
                    "--seed", "4x2", "--count", "1"},
        QStringList{"answers", "--contest", "CQ-WPX", "--seed", "1", "--count", "1"},
        QStringList{"answers", "--contest", "CQ-WPX", "--mode", "run", "--difficulty", "standard",
                    "--seed", "1", "--count", "1", "--bogus", "x"},
        QStringList{"noise-bed", "--seed", "x", "--difficulty", "standard", "--out",
                    "/tmp/voxtrail-never-written.wav"},
        QStringList{"noise-bed", "--seed", "5", "--difficulty", "standard", "--out",
                    "/proc/voxtrail/bed.wav"},
        QStringList{"speak", "--out", "/tmp/voxtrail-never-written.wav"}, simulateArguments("0"),
        simulateArguments("121"), simulateArguments("ten"),
        simulateArguments("1", {"--accuracy", "1.5"}),
        simulateArguments("1", {"--accuracy", "most"}),
        simulateArguments("1", {"--exchange", "power"}), simulateArguments("1", {"--exchange"}),
        simulateArguments("1", {"--station", "W1AW"}),
        QStringList{"simulate", "--contest", "CQ-WPX", "--mode", "run", "--seed", "1", "--minutes",
                    "1", "--station", "DL1ABC"}));

}  // namespace
