#pragma once

#include <qcoro/qcorotask.h>

#include <QStringList>

class Scheduler;

// Start-up's first work: finds the log folder, installs the file-backed global
// logger with this session's header and runs boot steps 01 to 04 (log folder,
// platform, runtime libraries, storage folders). A failing step propagates.
QCoro::Task<> bootstrapLogging(Scheduler& scheduler);

// Writes out and closes the log file; part of the exit clean-up.
void flushLogs();

// The shared libraries beside the program and in its data folder (where the
// logic module lives), as lower-cased paths relative to `programFolder`, sorted.
QStringList runtimeLibraries(const QString& programFolder);
// Logs runtimeLibraries() of the executable's folder.
QCoro::Task<> probeRuntimeEnvironment();
// Logs what the documents folder and the data roots look like.
QCoro::Task<> probeStorageRoots();
