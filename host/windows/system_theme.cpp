#include "system_theme.h"

#include <dwmapi.h>

namespace {

// The window attribute of a dark title bar (Windows 10 20H1 and later); older
// SDK headers do not name it.
constexpr DWORD kUseImmersiveDarkMode = 20;

}  // namespace

std::optional<bool> systemAppsUseDarkMode() {
  DWORD light = 0;
  DWORD size = sizeof(light);
  if (RegGetValueW(
          HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize",
          L"AppsUseLightTheme", RRF_RT_REG_DWORD, nullptr, &light, &size) != ERROR_SUCCESS) {
    return std::nullopt;
  }
  return light == 0;
}

void applySystemTheme(HWND window) {
  const std::optional<bool> dark = systemAppsUseDarkMode();
  if (!dark) return;
  const BOOL useDarkMode = *dark ? TRUE : FALSE;
  DwmSetWindowAttribute(window, kUseImmersiveDarkMode, &useDarkMode, sizeof(useDarkMode));
}
