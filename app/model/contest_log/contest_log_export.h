#pragma once

#include <qcoro/qcorotask.h>

#include <QString>
#include <optional>

#include "contest_log/contest_log.h"
#include "settings/app_settings.h"

class AppDatabase;
class DxccManager;

// The file formats a run's log is written in.
enum class ContestLogFormat { cabrillo, adif };

// "cabrillo" or "adif"; absent for any other name.
std::optional<ContestLogFormat> contestLogFormatNamed(const QString& name);

// The log of `run` from its contacts in `database`, with the station
// callsign and exchange values the database stored with the run, or, for a
// run stored before it kept them, those `settings` hold. Throws the
// database's errors and ContestLogError.
QCoro::Task<ContestLog> loadContestLog(AppDatabase& database, TrainingRunMetadata run,
                                       AppSettings settings, const DxccManager& dxccManager);

// The run id that names the run stored last.
inline const QString kLatestRun = QStringLiteral("latest");

// The log of the run `runId` (kLatestRun: the run stored last) from the
// database alone; absent when the database keeps no such run. Throws the
// database's errors, ContestLogError and the review's decoding errors.
QCoro::Task<std::optional<ContestLog>> loadStoredContestLog(AppDatabase& database, QString runId,
                                                            const DxccManager& dxccManager);

// `log` in `format`, naming this program and its version.
QString writeContestLog(const ContestLog& log, ContestLogFormat format);
