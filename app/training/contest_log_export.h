#pragma once

#include <qcoro/qcorotask.h>

#include <QString>
#include <optional>

#include "settings/app_settings.h"
#include "training/contest_log.h"

class AppDatabase;
class DxccManager;

// The file formats a run's log is written in.
enum class ContestLogFormat { cabrillo, adif };

// "cabrillo" or "adif"; absent for any other name.
std::optional<ContestLogFormat> contestLogFormatNamed(const QString& name);

// The log of `run` from its contacts in `database`, with the station
// callsign and exchange values `settings` hold. Throws the database's errors
// and ContestLogError.
QCoro::Task<ContestLog> loadContestLog(AppDatabase& database, TrainingRunMetadata run,
                                       AppSettings settings, const DxccManager& dxccManager);

// `log` in `format`, naming this program and its version.
QString writeContestLog(const ContestLog& log, ContestLogFormat format);
