/*
 * Forwards each call to a static function of SdlAudioEngine and keeps no state of its own, so two
 * of these objects would open, close and report the same device.
 */
#include "audio/sdl_sound_device.h"

#include "audio/sdl_audio_engine.h"

QStringList SdlSoundDevice::playbackDeviceNames() {
  return SdlAudioEngine::playbackDeviceNames();
}

void SdlSoundDevice::open(const QString& name) {
  SdlAudioEngine::init(name);
}

void SdlSoundDevice::close() {
  SdlAudioEngine::deinit();
}

bool SdlSoundDevice::isOpen() const {
  return SdlAudioEngine::deviceOpen();
}

bool SdlSoundDevice::isRemoved() const {
  return SdlAudioEngine::deviceRemoved();
}

std::uint64_t SdlSoundDevice::bufferRequests() const {
  return SdlAudioEngine::bufferRequests();
}
