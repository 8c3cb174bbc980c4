#include "logging/log_paths.h"

#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <vector>

#include "platform/logging/scoped_environment.h"

namespace {

// The variables set for a case; the others the home candidates read are unset.
using HomeEnvironment = std::vector<std::pair<const char*, QString>>;

ScopedEnvironment::Changes onlyVariables(const HomeEnvironment& environment) {
  ScopedEnvironment::Changes changes;
  for (const char* name : {"HOME", "USERPROFILE", "USER", "USERNAME", "SystemDrive"}) {
    changes.emplace_back(name, std::nullopt);
  }
  for (const auto& [name, value] : environment) {
    changes.emplace_back(name, value);
  }
  return changes;
}

struct RedactionCase {
  const char* name;
  HomeEnvironment environment;
  QString text;
  QString byRedactPath;
  QString byRedactText;
};

class RedactionTest : public ::testing::TestWithParam<RedactionCase> {};

TEST_P(RedactionTest, ReplacesHomeFolders) {
  const RedactionCase& c = GetParam();
  const ScopedEnvironment environment(onlyVariables(c.environment));

  EXPECT_EQ(redactPath(c.text), c.byRedactPath);
  EXPECT_EQ(redactText(c.text), c.byRedactText);
}

const HomeEnvironment userBob{{"USER", "bob"}};

std::string caseName(const ::testing::TestParamInfo<RedactionCase>& info) {
  return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(
    LogPaths, RedactionTest,
    ::testing::Values(RedactionCase{"EveryOccurrenceOfKnownHome", userBob,
                                    "/home/bob/logs and /home/bob/x", "~/logs and ~/x",
                                    "~/logs and ~/x"},
                      RedactionCase{"PatternFirstMatchOnlyInRedactPath", userBob,
                                    "/home/eve/a /home/eve/b", "~/a /home/eve/b", "~/a ~/b"},
                      RedactionCase{"WindowsPatternFirstMatchOnlyInRedactPath",
                                    {},
                                    R"(C:\Users\a\x D:\Users\b\y)",
                                    R"(~\x D:\Users\b\y)",
                                    R"(~\x ~\y)"},
                      RedactionCase{"UserProfileWithEitherSeparator",
                                    {{"USERPROFILE", R"(C:\Users\ann)"}},
                                    R"(C:\Users\ann\x C:/Users/ann/y C:\Users\ann\z)",
                                    R"(~\x ~/y ~\z)",
                                    R"(~\x ~/y ~\z)"},
                      RedactionCase{"HomeOutsideThePatterns",
                                    {{"HOME", "/srv/ann"}},
                                    "/srv/ann/a /srv/ann/b",
                                    "~/a ~/b",
                                    "~/a ~/b"},
                      RedactionCase{"UserNameWhenUserAbsent",
                                    {{"USERNAME", "carl"}},
                                    "/home/carl/a /home/carl/b",
                                    "~/a ~/b",
                                    "~/a ~/b"},
                      RedactionCase{"EmptyUserGivesNoNameCandidates",
                                    {{"USER", ""}, {"USERNAME", "carl"}},
                                    "/home/carl/a /home/carl/b",
                                    "~/a /home/carl/b",
                                    "~/a ~/b"},
                      RedactionCase{"SystemDriveCandidate",
                                    {{"USER", "bob"}, {"SystemDrive", "D:"}},
                                    R"(D:\Users\bob\x D:\Users\bob\y)",
                                    R"(~\x ~\y)",
                                    R"(~\x ~\y)"},
                      RedactionCase{"NoSystemDriveCandidateWithoutSystemDrive", userBob,
                                    R"(D:\Users\bob\x D:\Users\bob\y)", R"(~\x D:\Users\bob\y)",
                                    R"(~\x ~\y)"},
                      RedactionCase{"PatternsAreCaseSensitive",
                                    {},
                                    R"(/HOME/eve/a c:\users\eve\b)",
                                    R"(/HOME/eve/a c:\users\eve\b)",
                                    R"(/HOME/eve/a c:\users\eve\b)"},
                      RedactionCase{"EmptyText", userBob, "", "", ""}),
    caseName);

INSTANTIATE_TEST_SUITE_P(
    HomeSpellings, RedactionTest,
    ::testing::Values(
        RedactionCase{"TrailingSeparators",
                      {{"HOME", "/srv/ann/"}, {"USERPROFILE", R"(C:\Users\ann\)"}},
                      R"(cwd=/srv/ann in C:\Users\ann)",
                      "cwd=~ in ~",
                      "cwd=~ in ~"},
        RedactionCase{"RootIsNoHome", {{"HOME", "/"}}, "/var/log/a", "/var/log/a", "/var/log/a"}),
    caseName);

}  // namespace
