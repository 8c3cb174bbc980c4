#pragma once

#include <qcoro/qcorotask.h>

#include <QByteArray>
#include <QString>
#include <optional>

#include "run_data/phonic_type.h"

class AssetStore;
class DxccManager;
class SessionRandom;

// What a station asks to hear.
class AudioPayload {
 public:
  virtual ~AudioPayload() = default;
};

// A phrase of the "Common" group, by file name ("CQ.wav").
class CommonPayload : public AudioPayload {
 public:
  explicit CommonPayload(QString name) : name(std::move(name)) {}
  QString name;
};

// Characters to spell (a callsign, or an exchange already written for speech)
// in a phonetic alphabet.
class CallsignPayload : public AudioPayload {
 public:
  CallsignPayload(QString text, PhonicType phonicType)
      : text(std::move(text)), phonicType(phonicType) {}
  QString text;
  PhonicType phonicType;
};

// The voice set of a caller's DXCC entity: "JP", "RU", "UK", "IN", or "US"
// for every other entity and for none (-1).
QString obtainAccentByDxccId(int dxccId);

// The voice set `callsign` spells in: the one of his entity.
QString callerVoiceSet(const QString& callsign, const DxccManager& dxccManager);

// Turns payloads into PCM from the voice recordings. Nothing is cached: every
// request reads its recordings again.
class AudioLoader {
 public:
  explicit AudioLoader(AssetStore& assets) : assets_(assets) {}

  // The running run's random streams, whose phonic stream picks the alphabet
  // of every letter spelt in the mixed type; none between runs.
  void setRandom(SessionRandom* random) { random_ = random; }
  SessionRandom* random() const { return random_; }

  // The payload's PCM in `voiceSet`; absent for a payload of another kind.
  // A missing recording is silence; a malformed one throws WavFormatError.
  QCoro::Task<std::optional<QByteArray>> loadAudio(const QString& voiceSet,
                                                   const AudioPayload& payload);

  // The recording, below the voice set, that speaks `character`.
  QString charToAudioPath(const QString& voiceSet, PhonicType phonicType, const QString& character);

 private:
  QCoro::Task<std::optional<QByteArray>> loadCommon(QString voiceSet, QString name);
  QCoro::Task<std::optional<QByteArray>> loadCallsign(QString voiceSet, QString text,
                                                      PhonicType phonicType);
  QString phonicDir(const QString& voiceSet, PhonicType phonicType, const QString& character);
  QString randomPhonicDir(const QString& character);

  AssetStore& assets_;
  SessionRandom* random_ = nullptr;
};
