#pragma once

#include <QString>

// What the operator is told when no sound device can be opened.
inline const QString kNoSoundDevice = QStringLiteral("No sound device: callers cannot be heard");
