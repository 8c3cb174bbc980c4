#include "logging/log_location.h"

#include <QCoreApplication>
#include <QDir>

#include "common/dirs.h"

QCoro::Task<LogLocation> resolveLogDirectory() {
  QStringList candidates;
  if (const std::optional<QString> support = applicationSupportPath()) {
    candidates.append(*support + QStringLiteral("/log"));
  }
  if (const std::optional<QString> temporary = temporaryPath()) {
    candidates.append(*temporary + QStringLiteral("/voxtrail/log"));
  }
  candidates.append(QCoreApplication::applicationDirPath() + QStringLiteral("/log"));

  for (qsizetype i = 0; i < candidates.size(); ++i) {
    const std::optional<WritableDirectory> prepared = co_await prepareDirectory(candidates[i]);
    if (prepared) {
      // Built in a local: g++ 12 destroys a temporary inside a braced
      // co_return operand twice.
      LogLocation chosen{QDir::cleanPath(candidates[i]), static_cast<int>(i)};
      co_return chosen;
    }
  }
  LogLocation untested{QDir::cleanPath(QDir::currentPath() + QStringLiteral("/log")),
                       static_cast<int>(candidates.size())};
  co_return untested;
}
