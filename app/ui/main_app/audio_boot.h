#pragma once

#include <qcoro/qcorotask.h>

#include <QString>

// Whether a value of VOXTRAIL_DISABLE_AUDIO turns audio off: "1", "true" or
// "yes" in any case; anything else leaves it on.
bool disablesAudio(const QString& value);

// Opens the audio device for the application, unless VOXTRAIL_DISABLE_AUDIO
// disables it. Never fails: without a device the application runs silently.
QCoro::Task<> initAudio();

// Closes the audio device when it is open.
QCoro::Task<> deinitAudio();
