#include "command_line.h"

#include <windows.h>
// After windows.h, whose types it uses.
#include <shellapi.h>

std::string utf8OrEmpty(std::wstring_view text) {
  if (text.empty()) return {};
  const int length = static_cast<int>(text.size());
  const int bytes = WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text.data(), length, nullptr,
                                        0, nullptr, nullptr);
  if (bytes <= 0) return {};
  std::string utf8(static_cast<size_t>(bytes), '\0');
  if (WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text.data(), length, utf8.data(), bytes,
                          nullptr, nullptr) != bytes) {
    return {};
  }
  return utf8;
}

std::vector<std::string> argumentsAfterProgramName(const wchar_t* commandLine) {
  int count = 0;
  wchar_t** split = CommandLineToArgvW(commandLine, &count);
  if (split == nullptr) return {};
  std::vector<std::string> arguments;
  for (int i = 1; i < count; ++i) {
    arguments.push_back(utf8OrEmpty(split[i]));
  }
  LocalFree(split);
  return arguments;
}
