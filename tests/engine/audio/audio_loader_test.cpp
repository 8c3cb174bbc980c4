#include "audio/audio_loader.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include "audio/payload_to_audio.h"
#include "audio/pcm_samples.h"
#include "audio/pcm_to_wav.h"
#include "audio/wav_to_pcm.h"
#include "common/asset_store.h"
#include "common/await_task.h"
#include "random/session_random.h"
#include "support/log_capture.h"

namespace {

// Every recording is one sample whose value identifies it, so a spelled
// callsign shows which files were read, in order.
class VoiceAssets {
 public:
  void add(const QString& path) {
    const int marker = static_cast<int>(markers_.size()) + 1;
    markers_.insert(marker, path);
    QByteArray pcm(2, '\0');
    setPcmSampleAt(pcm.data(), 0, marker);
    store_.put(kVoiceAssetRoot + path, pcm16ToWav(pcm));
  }
  void addAll(const QString& prefix, const QString& names) {
    for (const QChar name : names) add(prefix + name + QStringLiteral(".wav"));
  }

  QStringList pathsOf(const QByteArray& pcm) const {
    QStringList paths;
    for (qsizetype i = 0; i < pcmSampleCount(pcm); ++i) {
      paths.append(markers_.value(pcmSampleAt(pcm, i), QStringLiteral("?")));
    }
    return paths;
  }

  MemoryAssetStore store_;

 private:
  QHash<int, QString> markers_;
};

class AudioLoaderTest : public ::testing::Test {
 protected:
  AudioLoaderTest() {
    const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    for (const QString set : {"Global", "JP", "UK"}) {
      assets_.add(set + QStringLiteral("/Common/PORTABLE.wav"));
      assets_.addAll(set + QStringLiteral("/Number/"), QStringLiteral("0123456789"));
      assets_.addAll(set + QStringLiteral("/ICAO/"), letters);
      if (set == u"Global") continue;
      assets_.addAll(set + QStringLiteral("/Location/"), letters);
      assets_.addAll(set + QStringLiteral("/Alphabet/"), QStringLiteral("DEGHKOPST"));
    }
    assets_.add(QStringLiteral("Global/Common/CQ.wav"));
  }

  QStringList spoken(const QString& voiceSet, const AudioPayload& payload) {
    const std::optional<QByteArray> pcm = awaitTask(loader_.loadAudio(voiceSet, payload));
    EXPECT_TRUE(pcm.has_value());
    return assets_.pathsOf(pcm.value_or(QByteArray()));
  }

  VoiceAssets assets_;
  AudioLoader loader_{assets_.store_};
};

class UnknownPayload : public AudioPayload {};

}  // namespace

TEST(AudioAccent, FollowsTheCallersEntity) {
  const std::pair<int, const char*> cases[] = {
      {339, "JP"}, {192, "JP"}, {15, "RU"},  {1, "UK"},  {223, "UK"},
      {324, "IN"}, {511, "IN"}, {291, "US"}, {-1, "US"}, {230, "US"},
  };
  for (const auto& [dxccId, voiceSet] : cases) {
    EXPECT_EQ(obtainAccentByDxccId(dxccId), QString::fromUtf8(voiceSet)) << dxccId;
    EXPECT_EQ(obtainAssetDir(false, dxccId), QString::fromUtf8(voiceSet)) << dxccId;
    EXPECT_EQ(obtainAssetDir(true, dxccId), QStringLiteral("Global")) << dxccId;
  }
}

TEST(AudioFallback, BorrowsFromTheNeutralVoiceOrTheStandardAlphabet) {
  const std::pair<const char*, std::optional<QString>> cases[] = {
      {"UK/Common/NR.wav", "Global/Common/NR.wav"},
      {"UK/Number/7.wav", "Global/Number/7.wav"},
      {"JP/ICAO/Q.wav", "Global/ICAO/Q.wav"},
      {"UK/Location/B.wav", "UK/ICAO/B.wav"},
      {"RU/Alphabet/D.wav", "RU/ICAO/D.wav"},
      {"UK/Other/B.wav", std::nullopt},
      {"Global/ICAO/Q.wav", std::nullopt},
      {"UK/B.wav", std::nullopt},
      {"UK/ICAO/sub/B.wav", "Global/ICAO/sub/B.wav"},
  };
  for (const auto& [path, fallback] : cases) {
    EXPECT_EQ(fallbackAssetPath(QString::fromUtf8(path)), fallback) << path;
  }
}

TEST_F(AudioLoaderTest, SpellsACallsignCharacterByCharacter) {
  EXPECT_EQ(
      spoken("JP", CallsignPayload("JA1/W1AW", PhonicType::standard)),
      (QStringList{"JP/ICAO/J.wav", "JP/ICAO/A.wav", "JP/Number/1.wav", "JP/Common/PORTABLE.wav",
                   "JP/ICAO/W.wav", "JP/Number/1.wav", "JP/ICAO/A.wav", "JP/ICAO/W.wav"}));
  EXPECT_EQ(spoken("UK", CallsignPayload("g4", PhonicType::location)),
            (QStringList{"UK/Location/G.wav", "UK/Number/4.wav"}));
  EXPECT_EQ(spoken("UK", CallsignPayload("", PhonicType::location)), QStringList());
  EXPECT_EQ(spoken("Global", CommonPayload("CQ.wav")), QStringList{"Global/Common/CQ.wav"});
}

TEST_F(AudioLoaderTest, ASpaceBetweenTheGroupsOfAnExchangeIsAFifthOfASecondOfSilence) {
  QStringList expected{"UK/Number/1.wav"};
  for (int sample = 0; sample < kPcmSampleRate / 5; ++sample) expected.append("?");
  expected.append("UK/ICAO/A.wav");
  EXPECT_EQ(spoken("UK", CallsignPayload("1 A", PhonicType::standard)), expected);
}

TEST_F(AudioLoaderTest, TheNeutralVoiceAlwaysSpellsInTheStandardAlphabetWithoutDraws) {
  SessionRandom random(3);
  SessionRandom twin(3);
  loader_.setRandom(&random);
  EXPECT_EQ(spoken("Global", CallsignPayload("JA1/W1AW", PhonicType::mixed)),
            (QStringList{"Global/ICAO/J.wav", "Global/ICAO/A.wav", "Global/Number/1.wav",
                         "Global/Common/PORTABLE.wav", "Global/ICAO/W.wav", "Global/Number/1.wav",
                         "Global/ICAO/A.wav", "Global/ICAO/W.wav"}));
  for (int i = 0; i < 5; ++i) EXPECT_EQ(random.nextPhonicType(6), twin.nextPhonicType(6));
}

TEST_F(AudioLoaderTest, MixedSpellingDrawsOneAlphabetPerLetterFromTheRun) {
  SessionRandom random(42);
  SessionRandom twin(42);
  loader_.setRandom(&random);
  const QString dirs[] = {"ICAO", "Location", "Alphabet"};
  QStringList expected;
  for (const QChar letter : QStringLiteral("SA9T")) {
    if (letter.isDigit()) {
      expected.append(QStringLiteral("UK/Number/9.wav"));
      continue;
    }
    const int choices = letter == u'A' ? 2 : 3;
    expected.append(QStringLiteral("UK/%1/%2.wav").arg(dirs[twin.nextPhonicType(choices)], letter));
  }
  EXPECT_EQ(spoken("UK", CallsignPayload("SA9T", PhonicType::mixed)), expected);
  EXPECT_EQ(random.nextPhonicType(1000), twin.nextPhonicType(1000)) << "one draw per letter";

  SessionRandom replay(42);
  loader_.setRandom(&replay);
  EXPECT_EQ(spoken("UK", CallsignPayload("SA9T", PhonicType::mixed)), expected);
}

TEST_F(AudioLoaderTest, ALowerCaseLetterHasOnlyTwoAlphabets) {
  for (qint64 seed = 1; seed <= 40; ++seed) {
    SessionRandom random(seed);
    loader_.setRandom(&random);
    EXPECT_FALSE(loader_.charToAudioPath("UK", PhonicType::mixed, "s").startsWith("Alphabet"));
  }
}

TEST_F(AudioLoaderTest, MissingRecordingsFallBackOnceThenGoSilent) {
  MemoryAssetStore sparse;
  const QByteArray oneSample = pcm16ToWav(QByteArray("\x05\x00", 2));
  sparse.put(kVoiceAssetRoot + "UK/ICAO/B.wav", oneSample);
  sparse.put(kVoiceAssetRoot + "Global/Number/7.wav", oneSample);
  sparse.put(kVoiceAssetRoot + "Global/ICAO/A.wav", oneSample);
  AudioLoader loader(sparse);
  LogCapture capture;

  const std::optional<QByteArray> pcm =
      awaitTask(loader.loadAudio("UK", CallsignPayload("B7", PhonicType::location)));
  EXPECT_EQ(pcm, QByteArray("\x05\x00\x05\x00", 4));
  const QStringList fallbacks = capture.linesWithMessage("audio asset missing, using fallback");
  ASSERT_EQ(fallbacks.size(), 2);
  EXPECT_TRUE(fallbacks[0].contains(R"(path="UK/Location/B.wav")")) << fallbacks[0].toStdString();
  EXPECT_TRUE(fallbacks[0].contains(R"(fallback="UK/ICAO/B.wav")")) << fallbacks[0].toStdString();
  EXPECT_TRUE(fallbacks[1].contains(R"(fallback="Global/Number/7.wav")"));

  const std::optional<QByteArray> global =
      awaitTask(loader.loadAudio("Global", CallsignPayload("QA", PhonicType::standard)));
  EXPECT_EQ(global, QByteArray("\x05\x00", 2)) << "Q is silent, A still plays";
  EXPECT_EQ(capture.linesWithMessage("audio asset missing").size(), 1);

  const std::optional<QByteArray> neither =
      awaitTask(loader.loadAudio("UK", CallsignPayload("C", PhonicType::location)));
  EXPECT_EQ(neither, QByteArray());
  EXPECT_EQ(capture.linesWithMessage("audio asset and fallback missing").size(), 1);
  for (const QString& line : capture.linesContaining("audio asset")) {
    EXPECT_TRUE(line.contains(QRegularExpression(R"(^\S+ \S+ +audio +msg=)")))
        << line.toStdString();
  }
}

TEST_F(AudioLoaderTest, OtherPayloadsGiveNoAudioAndMalformedFilesFail) {
  EXPECT_EQ(awaitTask(loader_.loadAudio("UK", UnknownPayload())), std::nullopt);
  assets_.store_.put(kVoiceAssetRoot + "UK/Common/NR.wav", "RIFF but not really a wave file....");
  EXPECT_THROW(awaitTask(loader_.loadAudio("UK", CommonPayload("NR.wav"))), WavFormatError);
}
