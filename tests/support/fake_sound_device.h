#pragma once

#include <QStringList>
#include <stdexcept>

#include "audio/sound_device.h"

// A system's playback devices as a test arranges them: the ones present can
// be opened by name, the default whenever any device is present. The open
// device plays (its buffer requests grow) until the test removes or stalls it.
class FakeSoundDevice : public SoundDevice {
 public:
  // The devices present; an empty list leaves no device at all, not even the default.
  QStringList present{QStringLiteral("Speakers")};
  // Every name asked to open, the default as "".
  QStringList opens;

  QStringList playbackDeviceNames() override { return present; }

  void open(const QString& name) override {
    opens.append(name);
    if (open_) return;
    if (present.isEmpty()) throw std::runtime_error("no playback device");
    if (!name.isEmpty() && !present.contains(name)) throw std::runtime_error("No such device");
    open_ = true;
    removed_ = false;
    stalled_ = false;
    openName_ = name;
    requests_ = 0;
  }
  void close() override { open_ = false; }
  bool isOpen() const override { return open_; }
  bool isRemoved() const override { return removed_; }
  std::uint64_t bufferRequests() const override {
    // Each look finds the device asked for more, unless it stalled.
    return stalled_ ? requests_ : ++requests_;
  }

  // The open device's name, "" for the default.
  const QString& openName() const { return openName_; }
  // The system takes the open device away; with `unplug`, it is gone from
  // the list too.
  void remove(bool unplug) {
    removed_ = true;
    if (unplug) present.removeAll(openName_.isEmpty() ? present.value(0) : openName_);
  }
  // The open device stops asking for buffers.
  void stall() { stalled_ = true; }

 private:
  bool open_ = false;
  bool removed_ = false;
  bool stalled_ = false;
  QString openName_;
  mutable std::uint64_t requests_ = 0;
};
