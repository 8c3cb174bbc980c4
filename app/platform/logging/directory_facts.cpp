/*
 * Examines a path twice, once as the entry itself and once through its links, then tries to
 * resolve it fully, and returns the results as log fields. A dangling link gives type "link",
 * followed_type "notFound" and a resolve_error.
 */
#include "logging/directory_facts.h"

#include <filesystem>
#include <system_error>

#include "common/filesystem_path.h"

namespace {

QString kindOf(const std::filesystem::file_status& status, const std::error_code& error) {
  using std::filesystem::file_type;
  // Tested before the error code, because a missing entry sets that code too and would otherwise
  // be reported as "error".
  if (status.type() == file_type::not_found) return QStringLiteral("notFound");
  if (error) return QStringLiteral("error");
  switch (status.type()) {
    case file_type::directory:
      return QStringLiteral("directory");
    case file_type::symlink:
      return QStringLiteral("link");
    default:
      return QStringLiteral("file");
  }
}

}  // namespace

LogFields describeDirectory(const QString& path) {
  const std::filesystem::path entry = toFilesystemPath(path);
  std::error_code linkError;
  const auto linkStatus = std::filesystem::symlink_status(entry, linkError);
  std::error_code followedError;
  const auto followedStatus = std::filesystem::status(entry, followedError);

  LogFields fields{{QStringLiteral("path"), path},
                   {QStringLiteral("type"), kindOf(linkStatus, linkError)},
                   {QStringLiteral("followed_type"), kindOf(followedStatus, followedError)}};
  try {
    // canonical requires the entry to exist and throws otherwise; the failure becomes a field, so
    // the other facts are still returned.
    fields.emplace_back(QStringLiteral("resolved"),
                        fromFilesystemPath(std::filesystem::canonical(entry)));
  } catch (const std::filesystem::filesystem_error& error) {
    fields.emplace_back(QStringLiteral("resolve_error"), QString::fromLocal8Bit(error.what()));
  }
  return fields;
}
