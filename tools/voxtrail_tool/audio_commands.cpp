#include "audio_commands.h"

#include <QSaveFile>
#include <optional>

#include "audio/audio_loader.h"
#include "audio/audio_training_effects.h"
#include "audio/mix_pileup.h"
#include "audio/noise_bed.h"
#include "audio/pcm_to_wav.h"
#include "common/asset_store.h"
#include "common/await_task.h"
#include "common/error_text.h"
#include "tool_choices.h"
#include "tool_options.h"
#include "training/session_random.h"

namespace {

const QStringList kVoiceSets = {"Global", "US", "UK", "JP", "RU", "IN"};

QString voiceSetOf(const ToolOptions& options) {
  const QString voiceSet = options.value("--voice").value_or(QStringLiteral("Global"));
  if (!kVoiceSets.contains(voiceSet))
    refuseChoice(QStringLiteral("voice set"), voiceSet, kVoiceSets);
  return voiceSet;
}

std::optional<TrainingDifficulty> optionalDifficulty(const ToolOptions& options) {
  const std::optional<QString> id = options.value("--difficulty");
  if (!id) return std::nullopt;
  return difficultyOf(*id);
}

PhonicType phonicTypeOf(const ToolOptions& options) {
  const QString name = options.value("--phonic").value_or(QStringLiteral("standard"));
  const std::pair<QString, PhonicType> types[] = {
      {QStringLiteral("standard"), PhonicType::standard},
      {QStringLiteral("location"), PhonicType::location},
      {QStringLiteral("mixed"), PhonicType::mixed},
  };
  QStringList names;
  for (const auto& [id, type] : types) {
    if (name == id) return type;
    names.append(id);
  }
  refuseChoice(QStringLiteral("phonic type"), name, names);
}

std::optional<qint64> numberOption(const ToolOptions& options, const QString& name) {
  const std::optional<QString> text = options.value(name);
  if (!text) return std::nullopt;
  return parseWholeNumber(*text, name);
}

// The voice recordings beside the tool; the tool cannot work without them.
DirectoryAssetStore shippedAssets() {
  const std::optional<QString> data = toolDataDirectory();
  if (!data) throw UsageError{QStringLiteral("the data folder was not found beside the tool")};
  return DirectoryAssetStore(*data);
}

void writeWav(const QString& path, const QByteArray& pcm) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(pcm16ToWav(pcm)) < 0 || !file.commit()) {
    throw UsageError{QStringLiteral("cannot write %1: %2").arg(path, file.errorString())};
  }
}

QByteArray spokenTexts(AudioLoader& loader, const QString& voiceSet, const QStringList& texts,
                       PhonicType phonicType) {
  QByteArray spoken;
  for (const QString& text : texts) {
    std::optional<QByteArray> pcm;
    if (text.startsWith(u'@')) {
      pcm = awaitTask(loader.loadAudio(voiceSet, CommonPayload(text.mid(1))));
    } else {
      pcm = awaitTask(loader.loadAudio(voiceSet, CallsignPayload(text, phonicType)));
    }
    spoken.append(pcm.value_or(QByteArray()));
  }
  return spoken;
}

int speak(const QStringList& arguments, QTextStream&, QTextStream&) {
  const ToolOptions options = parseToolOptions(
      arguments,
      {"--voice", "--phonic", "--seed", "--difficulty", "--audio-seed", "--volume", "--out"},
      {"--out"}, true);
  if (options.positional.isEmpty()) throw UsageError{QStringLiteral("nothing to speak")};
  const QString voiceSet = voiceSetOf(options);
  const PhonicType phonicType = phonicTypeOf(options);
  const std::optional<TrainingDifficulty> difficulty = optionalDifficulty(options);
  const std::optional<qint64> seed = numberOption(options, "--seed");
  const qint64 audioSeed = numberOption(options, "--audio-seed").value_or(seed.value_or(0));
  const double volume =
      parseRealNumber(options.value("--volume").value_or(QStringLiteral("1")), "--volume");

  DirectoryAssetStore assets = shippedAssets();
  AudioLoader loader(assets);
  std::optional<SessionRandom> random;
  if (seed) loader.setRandom(&random.emplace(*seed));
  QByteArray pcm = spokenTexts(loader, voiceSet, options.positional, phonicType);
  if (difficulty) {
    AudioTrainingEffects effects(
        AudioTrainingProfile::fromDifficulty(*difficulty, volume, audioSeed));
    pcm = effects.apply(pcm);
  }
  writeWav(*options.value("--out"), pcm);
  return kExitOk;
}

int pileup(const QStringList& arguments, QTextStream&, QTextStream&) {
  const ToolOptions options =
      parseToolOptions(arguments, {"--voice", "--difficulty", "--out"}, {"--out"}, true);
  if (options.positional.isEmpty()) throw UsageError{QStringLiteral("no callsign given")};
  const QString voiceSet = voiceSetOf(options);
  const TrainingDifficulty difficulty =
      optionalDifficulty(options).value_or(TrainingDifficulty::standard);

  DirectoryAssetStore assets = shippedAssets();
  AudioLoader loader(assets);
  QList<QByteArray> callers;
  for (const QString& call : options.positional) {
    callers.append(spokenTexts(loader, voiceSet, {call}, PhonicType::standard));
  }
  const QByteArray first = callers.takeFirst();
  writeWav(*options.value("--out"), mixPileup(first, callers, difficulty.pileupStaggerSamples()));
  return kExitOk;
}

int noiseBed(const QStringList& arguments, QTextStream&, QTextStream&) {
  const ToolOptions options = parseToolOptions(arguments, {"--seed", "--difficulty", "--out"},
                                               {"--seed", "--difficulty", "--out"}, false);
  const qint64 seed = parseWholeNumber(*options.value("--seed"), "--seed");
  const TrainingDifficulty difficulty = difficultyOf(*options.value("--difficulty"));
  writeWav(*options.value("--out"), generateNoiseBedPcm(seed, difficulty.noiseBurstRate()));
  return kExitOk;
}

}  // namespace

std::vector<Command> audioCommands() {
  return {
      {"speak",
       "[--voice SET] [--phonic standard|location|mixed] [--seed N] [--difficulty ID] "
       "[--audio-seed N] [--volume V] --out FILE TEXT...",
       speak},
      {"pileup", "[--voice SET] [--difficulty ID] --out FILE CALL...", pileup},
      {"noise-bed", "--seed N --difficulty ID --out FILE", noiseBed},
  };
}
