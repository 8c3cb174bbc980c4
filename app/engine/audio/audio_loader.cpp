#include "audio/audio_loader.h"

#include <QTextBoundaryFinder>
#include <array>

#include "audio/payload_to_audio.h"
#include "audio/pcm_samples.h"
#include "dxcc/dxcc_manager.h"
#include "random/seeded_random.h"
#include "random/session_random.h"

namespace {

struct Accent {
  const char16_t* voiceSet;
  std::initializer_list<int> dxccIds;
};

// Tried in this order; the sets do not overlap.
const std::array<Accent, 4> kAccents = {{
    {u"JP", {339, 177, 192}},
    {u"RU", {54, 126, 15, 288, 27, 130, 292}},
    {u"UK", {223, 279, 294, 265, 114, 122, 106, 150, 35, 38, 147, 189, 170, 34, 133, 1}},
    {u"IN", {324, 11,  142, 372, 305, 315, 159, 3,   369, 306, 387,
             293, 299, 46,  381, 327, 375, 345, 511, 312, 143, 309}},
}};

// Letters that also have a third alphabet; compared before upper-casing.
const QStringList kThirdAlphabetLetters = {"D", "E", "G", "H", "K", "O", "P", "S", "T"};

QStringList graphemes(const QString& text) {
  QStringList characters;
  QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
  qsizetype start = 0;
  while (finder.toNextBoundary() != -1) {
    characters.append(text.sliced(start, finder.position() - start));
    start = finder.position();
  }
  return characters;
}

}  // namespace

QString obtainAccentByDxccId(int dxccId) {
  for (const Accent& accent : kAccents) {
    if (std::find(accent.dxccIds.begin(), accent.dxccIds.end(), dxccId) != accent.dxccIds.end()) {
      return QString::fromUtf16(accent.voiceSet);
    }
  }
  return QStringLiteral("US");
}

QString callerVoiceSet(const QString& callsign, const DxccManager& dxccManager) {
  return obtainAccentByDxccId(dxccManager.findCallsignDxccId(callsign));
}

QCoro::Task<std::optional<QByteArray>> AudioLoader::loadAudio(const QString& voiceSet,
                                                              const AudioPayload& payload) {
  if (const auto* common = dynamic_cast<const CommonPayload*>(&payload)) {
    return loadCommon(voiceSet, common->name);
  }
  if (const auto* callsign = dynamic_cast<const CallsignPayload*>(&payload)) {
    return loadCallsign(voiceSet, callsign->text, callsign->phonicType);
  }
  return []() -> QCoro::Task<std::optional<QByteArray>> { co_return std::nullopt; }();
}

QCoro::Task<std::optional<QByteArray>> AudioLoader::loadCommon(QString voiceSet, QString name) {
  QByteArray pcm =
      co_await loadAssetsWavPcmData(assets_, voiceSet + QStringLiteral("/Common/") + name);
  co_return pcm;
}

// One recording after the other, so the alphabet draws follow the characters;
// a space between the groups of an exchange is a short pause.
QCoro::Task<std::optional<QByteArray>> AudioLoader::loadCallsign(QString voiceSet, QString text,
                                                                 PhonicType phonicType) {
  constexpr qsizetype kGroupPauseSamples = kPcmSampleRate / 5;
  QByteArray spoken;
  for (const QString& character : graphemes(text)) {
    if (character == u" ") {
      spoken.append(silentPcm(kGroupPauseSamples));
      continue;
    }
    const QString path = voiceSet + u'/' + charToAudioPath(voiceSet, phonicType, character);
    spoken.append(co_await loadAssetsWavPcmData(assets_, path));
  }
  co_return spoken;
}

QString AudioLoader::charToAudioPath(const QString& voiceSet, PhonicType phonicType,
                                     const QString& character) {
  if (character == u"/") return QStringLiteral("Common/PORTABLE.wav");
  const QString file = character.toUpper() + QStringLiteral(".wav");
  const QChar first = character.isEmpty() ? QChar() : character.front();
  if (first >= u'0' && first <= u'9') return QStringLiteral("Number/") + file;
  return phonicDir(voiceSet, phonicType, character) + u'/' + file;
}

QString AudioLoader::phonicDir(const QString& voiceSet, PhonicType phonicType,
                               const QString& character) {
  // The operator's own voice always spells in the standard alphabet.
  if (voiceSet == u"Global") return QStringLiteral("ICAO");
  switch (phonicType) {
    case PhonicType::standard:
      return QStringLiteral("ICAO");
    case PhonicType::location:
      return QStringLiteral("Location");
    case PhonicType::mixed:
      return randomPhonicDir(character);
  }
  return QStringLiteral("ICAO");
}

QString AudioLoader::randomPhonicDir(const QString& character) {
  const int choices = kThirdAlphabetLetters.contains(character) ? 3 : 2;
  const int choice =
      random_ ? random_->nextPhonicType(choices) : SeededRandom::unseeded().nextInt(choices);
  switch (choice) {
    case 0:
      return QStringLiteral("ICAO");
    case 1:
      return QStringLiteral("Location");
    default:
      return QStringLiteral("Alphabet");
  }
}
