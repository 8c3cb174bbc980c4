#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

#include "resources/resource_ids.h"

// The tests carry the program's resources: they are read back here from the
// test program's own file.
namespace {

std::wstring thisProgramPath() {
  std::wstring path(MAX_PATH, L'\0');
  path.resize(GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size())));
  return path;
}

std::vector<char> versionInfoOf(const std::wstring& path) {
  DWORD unused = 0;
  const DWORD size = GetFileVersionInfoSizeW(path.c_str(), &unused);
  std::vector<char> info(size);
  if (size == 0 || !GetFileVersionInfoW(path.c_str(), 0, size, info.data())) info.clear();
  return info;
}

std::wstring versionText(std::vector<char>& info, const std::wstring& name) {
  const std::wstring query = L"\\StringFileInfo\\040904b0\\" + name;
  wchar_t* text = nullptr;
  UINT length = 0;
  if (!VerQueryValueW(info.data(), query.c_str(), reinterpret_cast<void**>(&text), &length)) {
    return L"(missing)";
  }
  return std::wstring(text, length > 0 ? length - 1 : 0);
}

TEST(ProgramResources, VersionBlockNamesTheProgramItsMakerAndItsVersion) {
  std::vector<char> info = versionInfoOf(thisProgramPath());
  ASSERT_FALSE(info.empty());
  const std::pair<const wchar_t*, const wchar_t*> expected[] = {
      {L"CompanyName", L"com.pilewright"},    {L"FileDescription", L"voxtrail"},
      {L"FileVersion", L"0.2.1+201003"},      {L"InternalName", L"voxtrail"},
      {L"OriginalFilename", L"voxtrail.exe"}, {L"ProductName", L"voxtrail"},
      {L"ProductVersion", L"0.2.1+201003"},
  };
  for (const auto& [name, value] : expected) {
    EXPECT_EQ(versionText(info, name), value) << name;
  }
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  ASSERT_TRUE(VerQueryValueW(info.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
  EXPECT_EQ(fixed->dwFileVersionMS, MAKELONG(2, 0));
  EXPECT_EQ(fixed->dwFileVersionLS, MAKELONG(0, 1));
}

TEST(ProgramResources, ManifestAsksForPerMonitorDpiAwarenessAsInvoker) {
  const HRSRC found = FindResourceW(nullptr, MAKEINTRESOURCEW(1), RT_MANIFEST);
  ASSERT_NE(found, nullptr);
  const auto* bytes = static_cast<const char*>(LockResource(LoadResource(nullptr, found)));
  const std::string_view manifest(bytes, SizeofResource(nullptr, found));
  EXPECT_NE(manifest.find(">PerMonitorV2</dpiAwareness>"), std::string_view::npos);
  EXPECT_NE(manifest.find("level=\"asInvoker\""), std::string_view::npos);
  EXPECT_NE(manifest.find("{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"), std::string_view::npos);
  // The system applies it: the process is aware of each monitor's DPI.
  EXPECT_EQ(GetAwarenessFromDpiAwarenessContext(GetThreadDpiAwarenessContext()),
            DPI_AWARENESS_PER_MONITOR_AWARE);
}

TEST(ProgramResources, IconIsAvailableAtEverySize) {
  for (const int size : {16, 32, 48, 256}) {
    const HANDLE icon = LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(VOXTRAIL_ICON_ID),
                                   IMAGE_ICON, size, size, 0);
    EXPECT_NE(icon, nullptr) << size;
    if (icon != nullptr) DestroyIcon(static_cast<HICON>(icon));
  }
}

}  // namespace
