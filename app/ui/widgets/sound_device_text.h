#pragma once

#include <QString>

#include "widgets/toast.h"

// What the operator is told when no sound device can be opened.
inline const QString kNoSoundDevice = QStringLiteral("No sound device: callers cannot be heard");

// The toast that says so, with the system's reason. A trainer without sound
// is useless: it stays until it is dismissed.
inline ToastMessage noSoundDeviceToast(const QString& reason) {
  return {ToastKind::error, kNoSoundDevice, reason, Milliseconds(10'000),
          /*untilDismissed=*/true};
}
