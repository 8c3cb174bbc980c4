#include "command_line.h"

#include <gtest/gtest.h>

namespace {

struct CommandLineCase {
  const wchar_t* commandLine;
  std::vector<std::string> arguments;
};

TEST(CommandLineArguments, AreTheArgumentsAfterTheProgramNameInUtf8) {
  const CommandLineCase cases[] = {
      {L"voxtrail.exe", {}},
      {L"\"C:\\Program Files\\Voxtrail\\voxtrail.exe\" --verbose \"two words\" \"\"",
       {"--verbose", "two words", ""}},
      {L"voxtrail.exe Grüße Жук 日本 \U0001F4FB", {"Grüße", "Жук", "日本", "\U0001F4FB"}},
      // An unpaired surrogate, high or low, empties only its own argument.
      {L"voxtrail.exe a\xD800"
       L"b after \xDC00",
       {"", "after", ""}},
  };
  for (const CommandLineCase& testCase : cases) {
    EXPECT_EQ(argumentsAfterProgramName(testCase.commandLine), testCase.arguments);
  }
}

TEST(CommandLineArguments, AnArgumentThatIsNotValidUtf16BecomesEmpty) {
  EXPECT_EQ(utf8OrEmpty(std::wstring(L"ok\xD83D")), "");
  EXPECT_EQ(utf8OrEmpty(std::wstring(L"\xD83D\xDCFB")), "\U0001F4FB");
}

}  // namespace
