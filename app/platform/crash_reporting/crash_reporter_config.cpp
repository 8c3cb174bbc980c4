#include "crash_reporting/crash_reporter_config.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <nlohmann/json.hpp>
#include <variant>

#include "common/dirs.h"
#include "logging/app_logger.h"

namespace {

using Json = nlohmann::json;

// Why a configuration file was refused.
struct Refusal {
  QString reason;
};

bool readableByOthers(const QFileInfo& file) {
#ifdef _WIN32
  // Windows keeps who may read a file in its access lists, which these
  // permission bits do not show.
  Q_UNUSED(file);
  return false;
#else
  return (file.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther)) != 0;
#endif
}

bool isLoopbackHost(const QString& host) {
  return host.compare(QStringLiteral("localhost"), Qt::CaseInsensitive) == 0 ||
         QHostAddress(host).isLoopback();
}

bool acceptedEndpoint(const QUrl& endpoint) {
  if (!endpoint.isValid() || endpoint.host().isEmpty()) return false;
  if (endpoint.scheme() == u"https") return true;
  return endpoint.scheme() == u"http" && isLoopbackHost(endpoint.host());
}

std::variant<CrashReporterConfig, Refusal> parseConfig(const QByteArray& bytes) {
  const Json json = Json::parse(bytes.toStdString(), nullptr, /*allow_exceptions=*/false);
  if (!json.is_object()) return Refusal{QStringLiteral("not a JSON object")};
  CrashReporterConfig config;
  if (const auto endpoint = json.find("endpoint"); endpoint != json.end()) {
    if (!endpoint->is_string()) return Refusal{QStringLiteral("the endpoint is not a text")};
    config.endpoint = QUrl(QString::fromStdString(endpoint->get<std::string>()), QUrl::StrictMode);
  }
  if (!acceptedEndpoint(config.endpoint)) {
    return Refusal{QStringLiteral(
        "the endpoint is not an HTTPS address (plain HTTP only on a loopback host)")};
  }
  const auto token = json.find("token");
  if (token == json.end() || !token->is_string() || token->get<std::string>().empty()) {
    return Refusal{QStringLiteral("no token")};
  }
  config.token = QString::fromStdString(token->get<std::string>());
  return config;
}

CrashReporterConfig refused(const QString& path, const QString& reason) {
  log().warn(QStringLiteral("crash reporter configuration refused"), QStringLiteral("crash"),
             reason, {{QStringLiteral("path"), path}});
  return CrashReporterConfig{};
}

}  // namespace

std::optional<QString> crashReporterConfigPath() {
  const std::optional<QString> support = applicationSupportPath();
  if (!support) return std::nullopt;
  return QDir(*support).filePath(QStringLiteral("crash_reporter.json"));
}

CrashReporterConfig readCrashReporterConfig(const QString& path) {
  const QFileInfo info(path);
  if (!info.exists()) return CrashReporterConfig{};
  if (readableByOthers(info)) return refused(path, QStringLiteral("readable by group or others"));
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return refused(path, file.errorString());
  const std::variant<CrashReporterConfig, Refusal> parsed = parseConfig(file.readAll());
  if (const auto* refusal = std::get_if<Refusal>(&parsed)) return refused(path, refusal->reason);
  return std::get<CrashReporterConfig>(parsed);
}

CrashReporterConfig loadCrashReporterConfig() {
  const std::optional<QString> path = crashReporterConfigPath();
  return path ? readCrashReporterConfig(*path) : CrashReporterConfig{};
}
