#include "crash_reporting/crash_reporter_config.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "support/log_capture.h"

namespace {

constexpr QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

struct ConfigCase {
  const char* name;
  std::optional<QByteArray> content;  // none: no file
  QFileDevice::Permissions permissions;
  std::optional<QString> token;
  QUrl endpoint;
  // The reason of the warning; none when nothing is refused.
  std::optional<QString> refusal;
};

}  // namespace

TEST(CrashReporterConfigTest, OnlyAPrivateFileWithATokenAndASafeEndpointTurnsReportingOn) {
  const QUrl github("https://api.github.com");
  const QString notHttps =
      "the endpoint is not an HTTPS address (plain HTTP only on a loopback host)";
  const std::vector<ConfigCase> cases = {
      {"no file", std::nullopt, ownerOnly, std::nullopt, github, std::nullopt},
      {"token only", R"({"token":"tok-3e1f9"})", ownerOnly, "tok-3e1f9", github, std::nullopt},
      {"own endpoint", R"({"endpoint":"https://git.example.org/api/v3","token":"tok-3e1f9"})",
       ownerOnly, "tok-3e1f9", QUrl("https://git.example.org/api/v3"), std::nullopt},
      {"http on loopback", R"({"endpoint":"http://127.0.0.1:8080","token":"tok-3e1f9"})", ownerOnly,
       "tok-3e1f9", QUrl("http://127.0.0.1:8080"), std::nullopt},
      {"http on localhost", R"({"endpoint":"http://localhost:8080","token":"tok-3e1f9"})",
       ownerOnly, "tok-3e1f9", QUrl("http://localhost:8080"), std::nullopt},
      {"http on IPv6 loopback", R"({"endpoint":"http://[::1]:8080","token":"tok-3e1f9"})",
       ownerOnly, "tok-3e1f9", QUrl("http://[::1]:8080"), std::nullopt},
      {"http elsewhere", R"({"endpoint":"http://api.github.com","token":"tok-3e1f9"})", ownerOnly,
       std::nullopt, github, notHttps},
      {"another scheme", R"({"endpoint":"ftp://127.0.0.1","token":"tok-3e1f9"})", ownerOnly,
       std::nullopt, github, notHttps},
      {"group may read", R"({"token":"tok-3e1f9"})", ownerOnly | QFileDevice::ReadGroup,
       std::nullopt, github, "readable by group or others"},
      {"others may read", R"({"token":"tok-3e1f9"})", ownerOnly | QFileDevice::ReadOther,
       std::nullopt, github, "readable by group or others"},
      {"no token", R"({"endpoint":"https://api.github.com"})", ownerOnly, std::nullopt, github,
       "no token"},
      {"empty token", R"({"token":""})", ownerOnly, std::nullopt, github, "no token"},
      {"token not a text", R"({"token":12})", ownerOnly, std::nullopt, github, "no token"},
      {"not JSON", "token=tok-3e1f9", ownerOnly, std::nullopt, github, "not a JSON object"},
  };
  for (const ConfigCase& c : cases) {
    SCOPED_TRACE(c.name);
    QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath("crash_reporter.json");
    if (c.content) {
      QFile file(path);
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      file.write(*c.content);
      file.close();
      ASSERT_TRUE(file.setPermissions(c.permissions));
    }
    const LogCapture capture;

    const CrashReporterConfig config = readCrashReporterConfig(path);

    EXPECT_EQ(config.token, c.token);
    EXPECT_EQ(config.endpoint, c.endpoint);
    const QStringList warnings = capture.linesWithMessage("crash reporter configuration refused");
    if (c.refusal) {
      ASSERT_EQ(warnings.size(), 1);
      EXPECT_TRUE(warnings[0].contains(" WARN ")) << warnings[0].toStdString();
      EXPECT_TRUE(capture.lines().contains("    error: " + *c.refusal))
          << capture.lines().join(u'\n').toStdString();
    } else {
      EXPECT_TRUE(warnings.isEmpty()) << warnings.join(u'\n').toStdString();
    }
    EXPECT_FALSE(capture.lines().join(u'\n').contains("tok-3e1f9"));
  }
}
