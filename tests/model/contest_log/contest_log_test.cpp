#include "contest_log/contest_log.h"

#include <gtest/gtest.h>

#include "contest_log/adif_log.h"
#include "contest_log/cabrillo_log.h"
#include "contest_log/contest_log_export.h"
#include "contest_type/contest_registry.h"
#include "contest_type/contest_type.h"
#include "contest_type/score_calculator.h"
#include "contest_type/station_exchange_config.h"
#include "dxcc/built_in_dxcc.h"
#include "support/contest_log_parsing.h"

namespace {

QDateTime utc(const QString& text) {
  return QDateTime::fromString(text, Qt::ISODate).toUTC();
}

TrainingRunMetadata runOf(const QString& contestId, const QString& startedAt) {
  return TrainingRunMetadata("run-1", contestId, "name", "run", "standard", 1, 1, "",
                             *parseIsoDateTime(startedAt));
}

QsoTableData qso(qint64 seconds, const QString& callsign, const QString& exchange) {
  return {0, seconds, "run-1", "DL1ABC", callsign, callsign, exchange, exchange};
}

// A log over the kinds of contact the formats must carry: a plain one, one
// with a longer exchange, one whose exchange the operator left empty and one
// whose callsign is one character longer than the template's column.
ContestLog sampleLog(const QString& contestName, bool serialNumbers) {
  return {contestName,
          "DL1ABC",
          serialNumbers,
          {{utc("2025-01-31T23:59:40Z"), "001", "K1ABC", "012"},
           {utc("2025-02-01T00:00:15Z"), "002", "VP2E/W1ABCD", "12345"},
           {utc("2025-02-01T00:59:59Z"), "003", "JA1XYZ", ""},
           {utc("2025-02-01T01:00:00Z"), "004", "VP2E/K1ABCDEFG", "7"}},
          1234,
          "LOW",
          "DX",
          "run run-1, training mode run, difficulty standard, question seed 1",
          contestName};
}

// The settings' values for every field of `contest`'s exchange that has no
// default for `station`: the largest number a numeric field accepts. None
// when a field takes words (a name, a class, a section): those contests send
// exchanges of several values.
std::optional<StationExchangeConfig> completeExchange(const ContestDefinition& contest,
                                                      const QString& station) {
  StationExchangeConfig config;
  for (const StationExchangeField& field : contest.myExchangePlan(builtInDxcc(), station).fields) {
    if (resolveExchangeValue(field, config, station, builtInDxcc())) continue;
    if (!field.numeric || !field.max) return std::nullopt;
    config = config.withValue(field.id, QString::number(*field.max));
  }
  return config;
}

}  // namespace

TEST(ContestLog, NamesEachContestAsTheLogFormatsDo) {
  const QList<std::pair<QString, QString>> names = {
      {"CQ-WPX", "CQ-WPX-SSB"},     {"CQ-WW-SSB", "CQ-WW-SSB"}, {"ARRL-DX", "ARRL-DX-SSB"},
      {"IARU-HF", "IARU-HF"},       {"JIDX-SSB", "JIDX-SSB"},   {"ARRL-SS-SSB", "ARRL-SS-SSB"},
      {"ARRL-FD", "ARRL-FD"},       {"NAQP-SSB", "NAQP-SSB"},   {"ARRL-10", "ARRL-10"},
      {"CQ-160-SSB", "CQ-160-SSB"}, {"RDXC", "RDXC"},           {"AA-SSB", "ALL-ASIAN-DX-PHONE"}};
  for (const auto& [id, name] : names) EXPECT_EQ(contestLogName(id), name) << id.toStdString();
  EXPECT_THROW(contestLogName("CQ-WPX-CW"), ContestLogError);
}

TEST(ContestLog, NumbersWpxContactsInLoggingOrderAndTimesThemFromTheRunsStart) {
  const ContestLog log =
      contestLogOf(runOf("CQ-WPX", "2025-01-31T23:59:30.500Z"),
                   {qso(10, "K1ABC", "12"), qso(45, "K1ABC", "12"), qso(3600, "ÄB1CD", "7 7")},
                   "XX9XX", StationExchangeConfig(), builtInDxcc());
  EXPECT_EQ(log.contestName, "CQ-WPX-SSB");
  EXPECT_EQ(log.stationCallsign, "DL1ABC") << "the rows' station, not the settings'";
  EXPECT_TRUE(log.serialNumbers);
  const QList<ContestLogEntry> expected = {
      {utc("2025-01-31T23:59:40.500Z"), "001", "K1ABC", "12"},
      {utc("2025-02-01T00:00:15.500Z"), "002", "K1ABC", "12"},
      {utc("2025-02-01T00:59:30.500Z"), "003", "?B1CD", "7 7"}};
  EXPECT_EQ(log.entries, expected);
}

TEST(ContestLog, KeepsTheGroupsOfLongExchangesAndTheAdifNameOfFieldDay) {
  const ContestLog sweepstakes = contestLogOf(runOf("ARRL-SS-SSB", "2025-11-15T21:00:00Z"),
                                              {qso(10, "K5ABC", "123  A 99 WTX")}, "",
                                              StationExchangeConfig()
                                                  .withValue("precedence", "B")
                                                  .withValue("check", "7")
                                                  .withValue("section", "CT"),
                                              builtInDxcc());
  EXPECT_EQ(sweepstakes.entries.value(0).sentExchange, "1 B 07 CT");
  EXPECT_EQ(sweepstakes.entries.value(0).receivedExchange, "123 A 99 WTX");
  EXPECT_EQ(sweepstakes.adifContestId, "ARRL-SS-SSB");

  const ContestLog fieldDay =
      contestLogOf(runOf("ARRL-FD", "2025-06-28T18:00:00Z"), {qso(10, "K5ABC", "2A WTX")}, "",
                   StationExchangeConfig().withValue("fdClass", "1D"), builtInDxcc());
  EXPECT_EQ(fieldDay.contestName, "ARRL-FD");
  EXPECT_EQ(fieldDay.adifContestId, "ARRL-FIELD-DAY");
  EXPECT_EQ(fieldDay.entries.value(0).sentExchange, "1D DX") << "DL1ABC is outside the sections";
  const AdifFile file = parseAdif(adifLog(fieldDay, "1").toUtf8());
  ASSERT_EQ(file.records.size(), 1);
  EXPECT_EQ(file.records[0].value("CONTEST_ID"), "ARRL-FIELD-DAY");
  EXPECT_EQ(file.records[0].value("SRX_STRING"), "2A WTX");
}

TEST(ContestLog, SendsTheStoredValuesOrTheCallsignsDefaults) {
  const QsoTableData contact = qso(1, "W1AW", "5");
  const ContestLog defaults = contestLogOf(runOf("CQ-WW-SSB", "2025-01-31T14:00:00Z"), {contact},
                                           "", StationExchangeConfig(), builtInDxcc());
  EXPECT_FALSE(defaults.serialNumbers);
  EXPECT_EQ(defaults.entries.value(0).sentExchange, "14") << "DL's CQ zone";
  const ContestLog stored =
      contestLogOf(runOf("CQ-WW-SSB", "2025-01-31T14:00:00Z"), {contact}, "",
                   StationExchangeConfig().withValue("cqZone", "5"), builtInDxcc());
  EXPECT_EQ(stored.entries.value(0).sentExchange, "05");

  const ContestLog empty = contestLogOf(runOf("ARRL-DX", "2025-01-31T14:00:00Z"), {}, "G4XYZ",
                                        StationExchangeConfig(), builtInDxcc());
  EXPECT_EQ(empty.stationCallsign, "G4XYZ") << "no rows: the settings' station";
  EXPECT_TRUE(empty.entries.isEmpty());
  EXPECT_THROW(contestLogOf(runOf("SOMETHING", "2025-01-31T14:00:00Z"), {}, "G4XYZ",
                            StationExchangeConfig(), builtInDxcc()),
               ContestLogError);
}

TEST(CabrilloLog, EveryContactIsOneQsoLineAtTheTemplatesColumns) {
  const ContestLog log = sampleLog("CQ-WPX-SSB", true);
  const QString text = writeContestLog(log, ContestLogFormat::cabrillo);
  const QStringList lines = text.split(u'\n');
  EXPECT_EQ(lines.mid(0, 16),
            (QStringList{"START-OF-LOG: 3.0", "CREATED-BY: Voxtrail " VOXTRAIL_VERSION,
                         "CONTEST: CQ-WPX-SSB", "CALLSIGN: DL1ABC", "LOCATION: DX",
                         "CATEGORY-OPERATOR: SINGLE-OP", "CATEGORY-ASSISTED: NON-ASSISTED",
                         "CATEGORY-BAND: 20M", "CATEGORY-MODE: SSB", "CATEGORY-POWER: LOW",
                         "CATEGORY-TRANSMITTER: ONE", "CLAIMED-SCORE: 1234", "OPERATORS: DL1ABC",
                         "X-Voxtrail: Training run in Voxtrail, a trainer for SSB contest "
                         "operating:",
                         "X-Voxtrail: every contact was made with a simulated station, not on "
                         "the air.",
                         "X-Voxtrail: run run-1, training mode run, difficulty standard, question "
                         "seed 1"}));
  EXPECT_EQ(lines.value(lines.size() - 2), "END-OF-LOG:");
  EXPECT_EQ(lines.last(), "") << "the last line ends too";

  const QList<CabrilloQso> expected = {
      {"14000", "PH", "2025-01-31", "2359", "DL1ABC", "59", "001", "K1ABC", "59", "012"},
      {"14000", "PH", "2025-02-01", "0000", "DL1ABC", "59", "002", "VP2E/W1ABCD", "59", "12345"},
      {"14000", "PH", "2025-02-01", "0059", "DL1ABC", "59", "003", "JA1XYZ", "59", "?"}};
  const QString withinColumns = lines.filter("QSO:").mid(0, 3).join(u'\n');
  EXPECT_EQ(cabrilloQsos(withinColumns), expected);
  EXPECT_EQ(cabrilloQsoFields(text).mid(0, 3), expected);
  for (const QString& line : lines) EXPECT_FALSE(line.endsWith(u' ')) << line.toStdString();

  // Fourteen characters take the report's leading blank: the report stays in
  // its columns, the exchange too.
  const QString longCall = lines.filter("QSO:").value(3);
  EXPECT_EQ(longCall.mid(55), "VP2E/K1ABCDEFG 59 7");
  EXPECT_EQ(longCall.mid(69, 3), " 59");

  const QString empty =
      cabrilloLog({"IARU-HF", "DL1ABC", false, {}, 0, "HIGH", {}, {}, "IARU-HF"}, "Voxtrail");
  EXPECT_TRUE(cabrilloQsos(empty).isEmpty());
  EXPECT_TRUE(empty.startsWith("START-OF-LOG: 3.0\n"));
  EXPECT_FALSE(empty.contains("LOCATION:")) << "only where the contest asks";
  EXPECT_TRUE(empty.endsWith("\nEND-OF-LOG:\n"));
}

// Each contest's log as the sponsors' robots read it: the header's tags once
// each with the values the format allows, and every contact with all eleven
// fields of the template, at its columns for calls of up to 13 characters and
// one blank apart after a longer one.
TEST(CabrilloLog, EveryContestsLogReadsByTheTemplateWithCallsOfThirteenAndFifteenCharacters) {
  const QString station = "DL1ABC";
  const QStringList calls = {"K1ABC", "VP2E/K1ABCDEF", "VP2E/K1ABCDEFGH"};
  int checked = 0;
  for (const ContestDefinition* contest : ContestRegistry::definitions()) {
    SCOPED_TRACE(contest->id().toStdString());
    // The contests whose exchange has several values (Sweepstakes, Field
    // Day, NAQP) have QSO templates of their own, which the log does not
    // follow yet.
    const std::optional<StationExchangeConfig> filled = completeExchange(*contest, station);
    if (!filled) continue;
    ++checked;
    const StationExchangeConfig& exchange = *filled;
    QList<QsoTableData> qsos;
    for (qsizetype index = 0; index < calls.size(); ++index) {
      qsos.append(qso(60 * index, calls[index], "14"));
    }
    const QString text = writeContestLog(contestLogOf(runOf(contest->id(), "2025-01-31T14:00:00Z"),
                                                      qsos, "", exchange, builtInDxcc()),
                                         ContestLogFormat::cabrillo);

    ASSERT_TRUE(text.startsWith("START-OF-LOG: 3.0\n"));
    EXPECT_TRUE(text.endsWith("\nEND-OF-LOG:\n"));
    QMap<QString, QString> tags;
    for (const auto& [tag, value] : cabrilloHeader(text)) {
      if (tag == "X-Voxtrail") continue;
      EXPECT_FALSE(tags.contains(tag)) << tag.toStdString() << " twice";
      tags.insert(tag, value);
    }
    const LogStationCategories categories =
        contest->logStationCategories(builtInDxcc(), station, exchange);
    QMap<QString, QString> want = {{"START-OF-LOG", "3.0"},
                                   {"CREATED-BY", "Voxtrail " VOXTRAIL_VERSION},
                                   {"CONTEST", contest->logName()},
                                   {"CALLSIGN", station},
                                   {"CATEGORY-OPERATOR", "SINGLE-OP"},
                                   {"CATEGORY-ASSISTED", "NON-ASSISTED"},
                                   {"CATEGORY-BAND", "20M"},
                                   {"CATEGORY-MODE", "SSB"},
                                   {"CATEGORY-POWER", categories.power},
                                   {"CATEGORY-TRANSMITTER", "ONE"},
                                   {"OPERATORS", station}};
    if (categories.location) want.insert("LOCATION", *categories.location);
    const auto type = contest->createContestType(builtInDxcc(), station, exchange);
    want.insert("CLAIMED-SCORE",
                QString::number(type->scoreCalculator()->calculateScore(qsos).score));
    EXPECT_EQ(tags, want);
    EXPECT_TRUE(QStringList({"HIGH", "LOW", "QRP"}).contains(categories.power));

    QList<CabrilloQso> expected;
    for (qsizetype index = 0; index < calls.size(); ++index) {
      const QString sent = type->buildMyExchange(static_cast<int>(index) + 1);
      ASSERT_FALSE(sent.isEmpty() || sent.contains(u' ')) << sent.toStdString();
      expected.append({"14000", "PH", "2025-01-31", QString("140%1").arg(index), station, "59",
                       sent, calls[index], "59", "14"});
    }
    EXPECT_EQ(cabrilloQsoFields(text), expected);
    const QStringList lines = text.split(u'\n').filter("QSO:");
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(cabrilloQsos(lines.mid(0, 2).join(u'\n')), expected.mid(0, 2));
    EXPECT_TRUE(lines[2].endsWith(" VP2E/K1ABCDEFGH 59 14")) << lines[2].toStdString();
  }
  EXPECT_GE(checked, 9);
}

TEST(CabrilloLog, StationCategoriesComeFromTheContestAndTheStationsExchange) {
  const struct {
    const char* contest;
    const char* station;
    const char* field;
    const char* value;
    const char* power;
    std::optional<QString> location;
  } cases[] = {
      {"ARRL-DX", "DL1ABC", "power", "5", "QRP", "DX"},
      {"ARRL-DX", "DL1ABC", "power", "100", "LOW", "DX"},
      {"ARRL-DX", "DL1ABC", "power", "0100", "LOW", "DX"},
      {"ARRL-DX", "DL1ABC", "power", "101", "HIGH", "DX"},
      {"ARRL-DX", "DL1ABC", "power", "1500", "HIGH", "DX"},
      {"ARRL-DX", "W1AW", "stateProvince", " ma ", "HIGH", "MA"},
      {"ARRL-DX", "VE3ABC", "stateProvince", "ON", "HIGH", "ON"},
      {"IARU-HF", "W1AW", "ituZone", "8", "HIGH", "DX"},
      {"IARU-HF", "DL1ABC", "ituZone", "28", "HIGH", "DX"},
      {"CQ-WW-SSB", "DL1ABC", "cqZone", "14", "HIGH", std::nullopt},
      {"CQ-WPX", "DL1ABC", "none", "", "HIGH", std::nullopt},
      {"JIDX-SSB", "JA1ABC", "prefecture", "10", "HIGH", std::nullopt},
  };
  for (const auto& c : cases) {
    const ContestLog log =
        contestLogOf(runOf(c.contest, "2025-01-31T14:00:00Z"), {}, c.station,
                     StationExchangeConfig().withValue(c.field, c.value), builtInDxcc());
    EXPECT_EQ(log.powerCategory, c.power) << c.contest << ' ' << c.value;
    EXPECT_EQ(log.location, c.location) << c.contest << ' ' << c.value;
  }
  EXPECT_EQ(powerCategoryOfWatts(std::nullopt), "HIGH");
  EXPECT_EQ(powerCategoryOfWatts("lots"), "HIGH");
}

TEST(AdifLog, RecordsReadBackByTheirLengthsWithSerialNumbersOnlyForSerialContests) {
  ContestLog log = sampleLog("CQ-WPX-SSB", true);
  log.entries[1].receivedExchange = "12A";
  const QByteArray bytes = writeContestLog(log, ContestLogFormat::adif).toUtf8();
  const AdifFile file = parseAdif(bytes);
  ASSERT_TRUE(file.hasHeader);
  EXPECT_EQ(file.header.value("ADIF_VER"), "3.1.0");
  EXPECT_EQ(file.header.value("PROGRAMID"), "Voxtrail");
  EXPECT_EQ(file.header.value("PROGRAMVERSION"), VOXTRAIL_VERSION);
  ASSERT_EQ(file.records.size(), 4);
  const QList<QStringList> expected = {
      {"K1ABC", "20250131", "235940", "001", "012", "1", "12"},
      {"VP2E/W1ABCD", "20250201", "000015", "002", "12A", "2", ""},
      {"JA1XYZ", "20250201", "005959", "003", "", "3", ""},
      {"VP2E/K1ABCDEFG", "20250201", "010000", "004", "7", "4", "7"}};
  for (qsizetype index = 0; index < expected.size(); ++index) {
    const QMap<QString, QString>& record = file.records[index];
    const QStringList& want = expected[index];
    EXPECT_EQ((QStringList{record.value("CALL"), record.value("QSO_DATE"), record.value("TIME_ON"),
                           record.value("STX_STRING"), record.value("SRX_STRING"),
                           record.value("STX"), record.value("SRX")}),
              want);
    EXPECT_EQ(record.contains("SRX"), !want[6].isEmpty()) << "SRX only for a number";
    EXPECT_EQ((QStringList{record.value("BAND"), record.value("MODE"), record.value("RST_SENT"),
                           record.value("RST_RCVD"), record.value("CONTEST_ID"),
                           record.value("STATION_CALLSIGN")}),
              (QStringList{"20M", "SSB", "59", "59", "CQ-WPX-SSB", "DL1ABC"}));
  }

  const AdifFile zones = parseAdif(adifLog(sampleLog("CQ-WW-SSB", false), "1").toUtf8());
  ASSERT_EQ(zones.records.size(), 4);
  EXPECT_FALSE(zones.records[0].contains("STX") || zones.records[0].contains("SRX"));
  EXPECT_EQ(zones.records[0].value("SRX_STRING"), "012");
  EXPECT_TRUE(
      parseAdif(
          adifLog({"IARU-HF", "DL1ABC", false, {}, 0, "HIGH", {}, {}, "IARU-HF"}, "1").toUtf8())
          .records.isEmpty());
}

// Sweepstakes as its log template has it: no report on either side, each
// side's call followed by the values of its exchange.
TEST(CabrilloLog, AContestWithoutReportsLogsTheCallsAndTheExchangeValuesAlone) {
  const StationExchangeConfig exchange = StationExchangeConfig()
                                             .withValue("precedence", "A")
                                             .withValue("check", "99")
                                             .withValue("section", "CT");
  const ContestLog log =
      contestLogOf(runOf("ARRL-SS-SSB", "2025-11-01T21:00:00Z"), {qso(30, "K5ABC", "123 B 71 STX")},
                   "W1AW", exchange, builtInDxcc());
  EXPECT_FALSE(log.reports);
  const QString line = cabrilloLog(log, "Voxtrail").split(u'\n').filter("QSO:").value(0);
  EXPECT_EQ(line.split(u' ', Qt::SkipEmptyParts),
            QStringList({"QSO:", "14000", "PH", "2025-11-01", "2100", "DL1ABC", "1", "A", "99",
                         "CT", "K5ABC", "123", "B", "71", "STX"}))
      << line.toStdString();
  const AdifFile adif = parseAdif(adifLog(log, "1").toUtf8());
  ASSERT_EQ(adif.records.size(), 1);
  EXPECT_FALSE(adif.records[0].contains("RST_SENT") || adif.records[0].contains("RST_RCVD"));
  EXPECT_TRUE(
      contestLogOf(runOf("CQ-WPX", "2025-11-01T21:00:00Z"), {}, "W1AW", {}, builtInDxcc()).reports);
}
