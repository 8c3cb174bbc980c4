#include "common/instance_lock.h"

#include <QDir>
#include <QLockFile>
#include <optional>

#include "common/dirs.h"

InstanceLock lockDataFolder() {
  // Released (the file removed) when the process ends normally.
  static std::optional<QLockFile> held;
  const std::optional<QString> support = applicationSupportPath();
  if (!support || !QDir().mkpath(*support)) return InstanceLock::unavailable;
  held.emplace(*support + QStringLiteral("/voxtrail.lock"));
  // Staleness by age alone would hand a long-running holder's lock to a newcomer.
  held->setStaleLockTime(0);
  if (held->tryLock(0)) return InstanceLock::taken;
  const QLockFile::LockError error = held->error();
  held.reset();
  return error == QLockFile::LockFailedError ? InstanceLock::heldByAnotherProcess
                                             : InstanceLock::unavailable;
}
