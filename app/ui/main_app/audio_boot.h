#pragma once

#include <qcoro/qcorotask.h>

// Opens the audio device for the application, unless VOXTRAIL_DISABLE_AUDIO is
// "1". Never fails: without a device the application runs silently.
QCoro::Task<> initAudio();

// Closes the audio device when it is open.
QCoro::Task<> deinitAudio();
