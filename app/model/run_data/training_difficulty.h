#pragma once

#include <QList>
#include <QString>
#include <QStringView>
#include <optional>

// How hard a run is: the speed of the callers, the band noise, the
// noise in their signals, their fading, and how crowded a pile-up gets.
class TrainingDifficulty {
 public:
  enum Value { beginner, standard, advanced };

  constexpr TrainingDifficulty(Value value) : value_(value) {}
  constexpr operator Value() const { return value_; }

  // All difficulties, in the order the options menu offers them.
  static const QList<TrainingDifficulty>& values();
  // The difficulty stored as `id`, if any is.
  static std::optional<TrainingDifficulty> withId(QStringView id);
  // The difficulty whose id is `id`; `standard` when none is, or when `id` is
  // absent.
  static TrainingDifficulty fromId(const std::optional<QString>& id);

  // The stored key ("beginner", "standard", "advanced").
  QString id() const;
  QString label() const;

  // Factor by which callers are sped up (their pitch and formants stay).
  double playbackRate() const;
  // Engine volume of the looping band-noise bed.
  double noiseBedLevel() const;
  // Crackle bursts in the noise bed, per second.
  double noiseBurstRate() const;
  // Noise mixed into the callers' own signal, as a fraction of full scale.
  double signalNoiseLevel() const;
  // Depth of the callers' fading, as a fraction.
  double qsbDepth() const;
  // Speed of the callers' fading, in hertz.
  double qsbRateHz() const;
  // How many callers a pile-up holds on average.
  double meanPileSize() const;
  // Offset between the callers of a pile-up recorded before every caller was
  // a station of his own, in samples at 24,000 Hz.
  int pileupStaggerSamples() const;

 private:
  Value value_;
};
