#include "audio_commands.h"

#include <QFile>
#include <algorithm>
#include <optional>

#include "audio/audio_loader.h"
#include "audio/caller_signal_chain.h"
#include "audio/caller_voice.h"
#include "audio/mix_pileup.h"
#include "audio/noise_bed.h"
#include "audio/pcm_samples.h"
#include "audio/pcm_to_wav.h"
#include "audio/station_signal.h"
#include "audio/wav_to_pcm.h"
#include "caller/caller_station.h"
#include "common/asset_store.h"
#include "common/await_task.h"
#include "common/error_text.h"
#include "common/replace_file.h"
#include "dxcc/built_in_dxcc.h"
#include "random/session_random.h"
#include "settings/app_settings.h"
#include "tool_choices.h"
#include "tool_options.h"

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
double volumeOf(const ToolOptions& options) {
  const double volume =
      parseRealNumber(options.value("--volume").value_or(QStringLiteral("1")), "--volume");
  if (!(volume >= AppSettings::kMinAudioVolume && volume <= AppSettings::kMaxAudioVolume)) {
    throw UsageError{QStringLiteral("--volume must be between %1 and %2")
                         .arg(AppSettings::kMinAudioVolume)
                         .arg(AppSettings::kMaxAudioVolume)};
  }
  return volume;
}

DirectoryAssetStore shippedAssets() {
  const std::optional<QString> data = toolDataDirectory();
  if (!data) throw UsageError{QStringLiteral("the data folder was not found beside the tool")};
  return DirectoryAssetStore(*data);
}

QByteArray readWav(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    throw UsageError{QStringLiteral("cannot read %1: %2").arg(path, file.errorString())};
  }
  try {
    return wavToPcmSync(file.readAll());
  } catch (const WavFormatError& error) {
    throw UsageError{QStringLiteral("%1: %2").arg(path, QString::fromUtf8(error.what()))};
  }
}

void writeWav(const QString& path, const QByteArray& pcm) {
  if (const std::optional<QString> error = replaceFile(path, pcm16ToWav(pcm))) {
    throw UsageError{QStringLiteral("cannot write %1: %2").arg(path, *error)};
  }
}

// Whether `text` holds something the recordings say: a letter A to Z (in
// either case), a digit or the stroke, or the name of a phrase after "@".
bool speaksSomething(const QString& text) {
  if (text.startsWith(u'@')) return text.size() > 1;
  return std::any_of(text.begin(), text.end(), [](QChar c) {
    const char16_t u = c.unicode();
    return (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9') ||
           u == u'/';
  });
}

QByteArray spokenTexts(AudioLoader& loader, const QString& voiceSet, const QStringList& texts,
                       PhonicType phonicType) {
  for (const QString& text : texts) {
    if (!speaksSomething(text)) {
      throw UsageError{QStringLiteral("\"%1\" speaks nothing").arg(text)};
    }
  }
  QByteArray spoken;
  for (const QString& text : texts) {
    std::optional<QByteArray> pcm;
    if (text.startsWith(u'@')) {
      pcm = awaitTask(loader.loadAudio(voiceSet, CommonPayload(text.mid(1))));
    } else {
      pcm = awaitTask(loader.loadAudio(voiceSet, CallsignPayload(text, phonicType)));
    }
    if (pcm.value_or(QByteArray()).isEmpty()) {
      throw UsageError{QStringLiteral("\"%1\" speaks nothing").arg(text)};
    }
    spoken.append(*pcm);
  }
  return spoken;
}

// `pcm` as the player plays it when `caller` sends it in a run: in his voice,
// through the difficulty's effects and the receiver's passband, at `volume`.
QByteArray asCallerSendsIt(const QByteArray& pcm, const QString& caller,
                           TrainingDifficulty difficulty, double volume, qint64 audioSeed) {
  const QByteArray voiced = CallerVoice::of(audioSeed, caller).speak(pcm);
  CallerSignalChain chain(AudioTrainingProfile::fromDifficulty(difficulty, volume, audioSeed));
  return chain.process(voiced);
}

int speak(const QStringList& arguments, QTextStream&, QTextStream&) {
  const ToolOptions options = parseToolOptions(arguments,
                                               {"--voice", "--phonic", "--seed", "--difficulty",
                                                "--audio-seed", "--volume", "--caller", "--out"},
                                               {"--out"}, true);
  if (options.positional.isEmpty()) throw UsageError{QStringLiteral("nothing to speak")};
  // A caller speaks in the voice set of his entity unless a set is named,
  // and in his own voice of the audio seed.
  const std::optional<QString> caller = options.value("--caller");
  const QString voiceSet = caller && !options.value("--voice")
                               ? callerVoiceSet(*caller, builtInDxcc())
                               : voiceSetOf(options);
  const PhonicType phonicType = phonicTypeOf(options);
  const std::optional<TrainingDifficulty> difficulty = optionalDifficulty(options);
  const std::optional<qint64> seed = numberOption(options, "--seed");
  const qint64 audioSeed = numberOption(options, "--audio-seed").value_or(seed.value_or(0));
  const double volume = volumeOf(options);

  DirectoryAssetStore assets = shippedAssets();
  AudioLoader loader(assets);
  std::optional<SessionRandom> random;
  if (seed) loader.setRandom(&random.emplace(*seed));
  QByteArray pcm = spokenTexts(loader, voiceSet, options.positional, phonicType);
  if (difficulty) {
    pcm = asCallerSendsIt(pcm, caller.value_or(options.positional.join(u' ')), *difficulty, volume,
                          audioSeed);
  }
  writeWav(*options.value("--out"), pcm);
  return kExitOk;
}

// The callers mixed as a run's pile-up: each spelled in the voice set of his
// own entity (or all in --voice), spoken in his own voice and heard with his
// own signal, starting at his own delay; the audio seed stands for both of
// the run's seeds.
int pileup(const QStringList& arguments, QTextStream&, QTextStream&) {
  const ToolOptions options =
      parseToolOptions(arguments, {"--voice", "--audio-seed", "--out"}, {"--out"}, true);
  if (options.positional.isEmpty()) throw UsageError{QStringLiteral("no callsign given")};
  const std::optional<QString> commonVoiceSet =
      options.value("--voice") ? std::optional(voiceSetOf(options)) : std::nullopt;
  const qint64 audioSeed = numberOption(options, "--audio-seed").value_or(0);

  DirectoryAssetStore assets = shippedAssets();
  AudioLoader loader(assets);
  QList<PileVoice> callers;
  for (const QString& call : options.positional) {
    const QString voiceSet = commonVoiceSet.value_or(callerVoiceSet(call, builtInDxcc()));
    const QByteArray spelled = spokenTexts(loader, voiceSet, {call}, PhonicType::standard);
    const CallerSignal signal = CallerSignal::of(audioSeed, call);
    const int startMs = CallerBehaviour::of(audioSeed, call).startDelayMs;
    callers.append(
        {receivedSignal(CallerVoice::of(audioSeed, call).speak(spelled), signal, signal.levelDb),
         static_cast<qsizetype>(startMs) * (kPcmSampleRate / 1000), 1.0});
  }
  writeWav(*options.value("--out"), mixPileup(callers));
  return kExitOk;
}

int callerAudio(const QStringList& arguments, QTextStream&, QTextStream&) {
  const ToolOptions options =
      parseToolOptions(arguments, {"--difficulty", "--volume", "--audio-seed", "--caller", "--out"},
                       {"--difficulty", "--out"}, true);
  if (options.positional.size() != 1) {
    throw UsageError{QStringLiteral("expected exactly one WAV file to process")};
  }
  const TrainingDifficulty difficulty = difficultyOf(*options.value("--difficulty"));
  const double volume = volumeOf(options);
  const qint64 audioSeed = numberOption(options, "--audio-seed").value_or(0);
  const QString caller = options.value("--caller").value_or(QString());
  const QByteArray pcm = readWav(options.positional.first());
  writeWav(*options.value("--out"), asCallerSendsIt(pcm, caller, difficulty, volume, audioSeed));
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
       "[--audio-seed N] [--volume V] [--caller CALL] --out FILE TEXT...",
       speak},
      {"pileup", "[--voice SET] [--audio-seed N] --out FILE CALL...", pileup},
      {"caller-audio",
       "--difficulty ID [--volume V] [--audio-seed N] [--caller CALL] --out FILE IN.wav",
       callerAudio},
      {"noise-bed", "--seed N --difficulty ID --out FILE", noiseBed},
  };
}
