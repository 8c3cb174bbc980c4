#pragma once

#include <qcoro/qcorotask.h>

#include <QString>
#include <optional>

class SoundOutput;

// Whether a value of VOXTRAIL_DISABLE_AUDIO turns audio off: "1", "true" or
// "yes" in any case; anything else leaves it on.
bool disablesAudio(const QString& value);

// The program's sound output over SDL's device, on the real clock.
SoundOutput& soundOutput();

// Opens the audio device for the application, unless VOXTRAIL_DISABLE_AUDIO
// disables it. Throws with SDL's reason when no device can be opened; the
// application then goes on without sound and tells the operator.
QCoro::Task<> initAudio();

// Opens the device when it is closed or the system took it away (a headset
// plugged in after the start), unless VOXTRAIL_DISABLE_AUDIO disables audio.
// SDL's reason when it still cannot be opened.
std::optional<QString> reopenAudio();

// Closes the audio device when it is open.
QCoro::Task<> deinitAudio();
