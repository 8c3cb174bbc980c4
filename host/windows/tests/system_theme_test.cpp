#include "system_theme.h"

#include <gtest/gtest.h>

namespace {

constexpr wchar_t kPersonalizeKey[] =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";

void setAppsUseLightTheme(DWORD value) {
  ASSERT_EQ(RegSetKeyValueW(HKEY_CURRENT_USER, kPersonalizeKey, L"AppsUseLightTheme", REG_DWORD,
                            &value, sizeof(value)),
            ERROR_SUCCESS);
}

void removeAppsUseLightTheme() {
  const LSTATUS status =
      RegDeleteKeyValueW(HKEY_CURRENT_USER, kPersonalizeKey, L"AppsUseLightTheme");
  ASSERT_TRUE(status == ERROR_SUCCESS || status == ERROR_FILE_NOT_FOUND) << status;
}

// One test, so that no other test process changes the value meanwhile.
TEST(SystemTheme, FollowsTheAppsLightThemeValueOfTheCurrentUser) {
  setAppsUseLightTheme(0);
  EXPECT_EQ(systemAppsUseDarkMode(), std::optional<bool>(true));
  setAppsUseLightTheme(1);
  EXPECT_EQ(systemAppsUseDarkMode(), std::optional<bool>(false));
  removeAppsUseLightTheme();
  EXPECT_EQ(systemAppsUseDarkMode(), std::nullopt);
}

}  // namespace
