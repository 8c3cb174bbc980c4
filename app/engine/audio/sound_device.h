#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>

// The system's sound output as the program's sound output drives it: one
// playback device at a time, opened by name.
class SoundDevice {
 public:
  virtual ~SoundDevice() = default;

  // The names of the playback devices the system offers now.
  virtual QStringList playbackDeviceNames() = 0;
  // Opens the device of that name, or the system's default when the name is
  // empty; throws std::runtime_error with the system's reason when it cannot.
  virtual void open(const QString& name) = 0;
  // Closes the open device, if any.
  virtual void close() = 0;
  virtual bool isOpen() const = 0;
  // Whether the system took the open device away.
  virtual bool isRemoved() const = 0;
  // How many buffers the open device has asked for since it was opened; it
  // stops growing when the device stops playing.
  virtual std::uint64_t bufferRequests() const = 0;
};
