#pragma once

#include <QDBusConnection>
#include <QVariant>
#include <chrono>
#include <optional>

#include "theme/color_scheme.h"

// The brightness for a value of the desktop's "color-scheme" appearance
// setting, as the settings portal answers it (possibly wrapped in D-Bus
// variants): 1 asks for dark; 0 (no preference), 2 (light) and anything else
// give light.
Brightness brightnessFromPortalValue(const QVariant& value);

// Asks the desktop's settings portal on `bus` which brightness the user
// prefers. Light when the bus, the portal or the setting is missing, or the
// portal does not answer within `timeout`.
Brightness desktopBrightness(const QDBusConnection& bus, std::chrono::milliseconds timeout);

// The brightness the user chose for Voxtrail itself, overriding the desktop's:
// "dark" or "light" in any case; none for anything else.
std::optional<Brightness> brightnessFromOverride(const QString& value);
