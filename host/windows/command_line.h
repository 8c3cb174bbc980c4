#pragma once

#include <string>
#include <string_view>
#include <vector>

// `text` in UTF-8, or the empty text when it is not valid UTF-16 (an
// unpaired surrogate).
std::string utf8OrEmpty(std::wstring_view text);

// The arguments of a Windows command line after the program name, split as
// the system splits them and each converted with `utf8OrEmpty`; none when the
// line cannot be split.
std::vector<std::string> argumentsAfterProgramName(const wchar_t* commandLine);
