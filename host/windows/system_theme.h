#pragma once

#include <windows.h>

#include <optional>

// Whether the system's apps are in dark mode, from "AppsUseLightTheme" of the
// current user; nothing when the value cannot be read.
std::optional<bool> systemAppsUseDarkMode();

// Gives `window` a dark title bar in dark mode and a light one in light mode;
// leaves it as it is when the mode cannot be read.
void applySystemTheme(HWND window);
