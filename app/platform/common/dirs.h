#pragma once

#include <qcoro/qcorotask.h>

#include <QString>
#include <QStringList>
#include <optional>
// A folder in which a file could just be created and deleted.
struct WritableDirectory {
  QString path;

  friend bool operator==(const WritableDirectory&, const WritableDirectory&) = default;
};

// The per-user application-support folder (not created here); absent when it
// cannot be looked up.
std::optional<QString> applicationSupportPath();
// The temporary folder; absent when it cannot be looked up.
std::optional<QString> temporaryPath();

// The folders that may hold the program's data, most preferred first: the
// per-user application-support folder (created when missing), the temporary
// folder and the folder of the running executable. A folder whose lookup
// fails is left out; the executable's folder is always there.
QCoro::Task<QStringList> appDataRoots();

// The user's documents folder, absent when it cannot be looked up.
QCoro::Task<std::optional<QString>> documentsPath();

// Creates `path` with all missing parents and proves it writable by writing
// and deleting a probe file in it. Absent when any of that fails.
QCoro::Task<std::optional<WritableDirectory>> prepareDirectory(QString path);
