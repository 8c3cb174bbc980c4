#pragma once

#include <QString>
#include <QStringList>
#include <memory>

// A description of one transmission, rendered into audio when a state is
// entered. `isMyAudio` is true for the operator's own transmission (his voice,
// no training effects) and false for the other station's.
class AudioPlayType {
 public:
  virtual ~AudioPlayType() = default;
  virtual QString toString() const = 0;
};

using AudioPlayTypePtr = std::shared_ptr<const AudioPlayType>;

// Nothing is transmitted.
class NoPlay final : public AudioPlayType {
 public:
  QString toString() const override;
};

// A callsign, spelled.
class PlayCall final : public AudioPlayType {
 public:
  PlayCall(QString call, bool isMyAudio);
  QString toString() const override;

  const QString call;
  const bool isMyAudio;
};

// An exchange report.
class PlayExchange final : public AudioPlayType {
 public:
  PlayExchange(QString exchange, bool isMyAudio);
  QString toString() const override;

  const QString exchange;
  const bool isMyAudio;
};

// A callsign followed by an exchange report.
class PlayCallExchange final : public AudioPlayType {
 public:
  PlayCallExchange(QString call, QString exchange, bool isMyAudio);
  QString toString() const override;

  const QString call;
  const QString exchange;
  const bool isMyAudio;
};

// Several callers calling at once.
class PlayPileup final : public AudioPlayType {
 public:
  explicit PlayPileup(QStringList pileupCallsigns);
  QString toString() const override;

  const QStringList pileupCallsigns;
};

// A station calling CQ.
class PlaySearchAndPounce final : public AudioPlayType {
 public:
  explicit PlaySearchAndPounce(QString call);
  QString toString() const override;

  const QString call;
};
