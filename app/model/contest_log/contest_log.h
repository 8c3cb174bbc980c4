#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>
#include <stdexcept>

#include "db/table/qso_table.h"
#include "run_data/training_run_metadata.h"

class DxccManager;
class StationExchangeConfig;

// A run that cannot be written as a contest log: its contest has no name in
// the log formats.
class ContestLogError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One contact as a contest log states it.
struct ContestLogEntry {
  QDateTime time;            // UTC: the run's start plus the contact's whole seconds of run time
  QString sentExchange;      // what the operator sent, without the report
  QString callsign;          // as logged
  QString receivedExchange;  // as logged, without the report

  friend bool operator==(const ContestLogEntry&, const ContestLogEntry&) = default;
};

// A run's contacts, ready for the log formats: every text printable ASCII,
// an exchange of several values with single spaces between them and no other
// space, so that the formats' columns and byte counts hold.
struct ContestLog {
  // The name Cabrillo's CONTEST gives the contest.
  QString contestName;
  QString stationCallsign;
  // The exchanges are serial numbers (CQ WPX).
  bool serialNumbers = false;
  QList<ContestLogEntry> entries;  // in logging order
  // The raw score: every contact as logged, as the run's score panel showed it.
  int claimedScore = 0;
  // The station's power category for the contest's log: HIGH, LOW or QRP.
  QString powerCategory = QStringLiteral("HIGH");
  // Where the station is, for a contest that asks (a state, a province, "DX").
  std::optional<QString> location;
  // Which training run the log is of, in words.
  QString trainingRun;
  // The name ADIF's CONTEST_ID gives the contest.
  QString adifContestId;
  // A signal report ("59") goes with every exchange; Sweepstakes, Field Day
  // and NAQP have none, and their logs carry none.
  bool reports = true;

  friend bool operator==(const ContestLog&, const ContestLog&) = default;
};

// The log name of the contest stored under `contestId` ("CQ-WPX" gives
// "CQ-WPX-SSB"); throws ContestLogError for an id no contest has.
QString contestLogName(const QString& contestId);

// The log of `run` from its logged rows (in logging order). The station
// callsign is the one the rows were logged with, `stationCallsign` for a run
// without rows. What the operator sent is rebuilt as the run built it: the
// serial number of the contact, or the values of `exchangeConfig` (the
// operator's stored values for the run's contest) and the defaults of his
// callsign; the categories of the header come from the contest's definition
// for that station. Throws ContestLogError for a contest the formats do not
// know.
ContestLog contestLogOf(const TrainingRunMetadata& run, const QList<QsoTableData>& qsos,
                        const QString& stationCallsign, const StationExchangeConfig& exchangeConfig,
                        const DxccManager& dxccManager);

// `text` with every character that is not printable ASCII, or is a space,
// replaced by "?"; leading and trailing white space dropped.
QString logFieldText(const QString& text);
