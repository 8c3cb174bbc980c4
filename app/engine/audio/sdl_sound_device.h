#pragma once

#include "audio/sound_device.h"

// The process's SDL audio device, which every SdlAudioEngine plays on.
class SdlSoundDevice : public SoundDevice {
 public:
  QStringList playbackDeviceNames() override;
  void open(const QString& name) override;
  void close() override;
  bool isOpen() const override;
  bool isRemoved() const override;
  std::uint64_t bufferRequests() const override;
};
