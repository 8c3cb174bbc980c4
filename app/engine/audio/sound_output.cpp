/*
 * Keeps one playback device open and replaces it when it is lost. Requests through open and choose
 * and the timer's recover all end in openChosenOrDefault, which tries the chosen name and then the
 * default. Requests hand a failure back to their caller, while a loss found by the timer is told
 * to the listeners as an event.
 */
#include "audio/sound_output.h"

#include <exception>

#include "audio/sound_device.h"
#include "common/error_text.h"
#include "logging/app_logger.h"

namespace {

const QString kTag = QStringLiteral("audio.soloud");

QString shownName(const QString& name) {
  return name.isEmpty() ? SoundOutput::kSystemDefault : name;
}

LogFields deviceField(const QString& name) {
  return {{QStringLiteral("device"), shownName(name)}};
}

}  // namespace

SoundOutput::SoundOutput(SoundDevice& device, Scheduler& scheduler)
    : device_(device), scheduler_(scheduler) {}

QStringList SoundOutput::deviceNames() {
  return device_.playbackDeviceNames();
}

QString SoundOutput::playingDevice() const {
  return device_.isOpen() ? shownName(opened_) : QString();
}

std::optional<QString> SoundOutput::open() {
  if (device_.isOpen() && !device_.isRemoved()) return std::nullopt;
  // A removed device still counts as open, and SdlAudioEngine::init does nothing while one is
  // open, so it has to be closed first.
  device_.close();
  bool fellBack = false;
  std::optional<QString> failure = openChosenOrDefault(fellBack);
  if (fellBack) tell({SoundOutputEvent::Kind::fellBack, chosen_});
  return failure;
}

std::optional<QString> SoundOutput::choose(const QString& name) {
  chosen_ = name;
  // After a fallback `opened_` is empty while `chosen_` keeps its name, so choosing that name
  // again closes the default and retries. With no device open the name is only kept for the next
  // open.
  if (!device_.isOpen() || (opened_ == name && !device_.isRemoved())) return std::nullopt;
  device_.close();
  return open();
}

std::optional<QString> SoundOutput::openChosenOrDefault(bool& fellBack) {
  std::optional<QString> failure = tryOpen(chosen_);
  fellBack = false;
  if (failure && !chosen_.isEmpty()) {
    log().warn(QStringLiteral("output device unavailable, using the system default"), kTag, failure,
               deviceField(chosen_));
    failure = tryOpen(QString());
    fellBack = !failure;
  }
  if (failure) log().error(QStringLiteral("SoLoud init failed, audio disabled"), kTag, failure);
  return failure;
}

std::optional<QString> SoundOutput::tryOpen(const QString& name) {
  try {
    device_.open(name);
  } catch (const std::exception& error) {
    return errorText(error);
  }
  opened_ = name;
  lastRequests_ = 0;
  silentChecks_ = 0;
  log().info(QStringLiteral("SoLoud initialized"), kTag, deviceField(name));
  return std::nullopt;
}

void SoundOutput::setWatching(bool watching) {
  if (!watching) {
    watch_.cancel();
    return;
  }
  if (watch_.isActive()) return;
  lastRequests_ = device_.bufferRequests();
  silentChecks_ = 0;
  watch_ = scheduler_.periodic(kCheckInterval, [this] { check(); });
}

void SoundOutput::check() {
  if (!device_.isOpen()) return;
  if (device_.isRemoved()) {
    recover(QStringLiteral("removed"));
    return;
  }
  const std::uint64_t requests = device_.bufferRequests();
  // Four checks in a row with the same count, 250 ms apart, make a loss; one new buffer starts the
  // tally again.
  if (requests != lastRequests_) {
    lastRequests_ = requests;
    silentChecks_ = 0;
  } else if (++silentChecks_ >= kSilentChecks) {
    recover(QStringLiteral("silent"));
  }
}

void SoundOutput::recover(const QString& cause) {
  // Read before reopening, because a successful tryOpen overwrites `opened_` with the new name.
  LogFields fields = deviceField(opened_);
  fields.emplace_back(QStringLiteral("cause"), cause);
  log().warn(QStringLiteral("sound device lost"), kTag, std::nullopt, fields);
  device_.close();
  bool fellBack = false;
  if (const std::optional<QString> failure = openChosenOrDefault(fellBack)) {
    // The device stays closed now, so later checks return at once instead of telling the loss
    // again.
    tell({SoundOutputEvent::Kind::lost, *failure});
  } else {
    tell({SoundOutputEvent::Kind::reopened, playingDevice()});
  }
}

void SoundOutput::tell(SoundOutputEvent event) {
  ListenerList<SoundOutputEvent>::deliver(listeners_.snapshot(), event);
}
