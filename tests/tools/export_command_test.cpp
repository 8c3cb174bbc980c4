#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include "clock/utc_time.h"
#include "model/db/sqlite_file.h"
#include "support/contest_log_parsing.h"
#include "tools/run_program.h"

namespace {

// One simulated CQ WPX run in a database of its own: the database keeps the
// run beside its contacts, so nothing else is needed to write its log.
class ExportTool : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder_ = new QTemporaryDir;
    const ProgramResult simulated =
        runProgram(QStringLiteral("tools/voxtrail-tool"),
                   {"simulate", "--contest", "CQ-WPX", "--mode", "run", "--difficulty", "standard",
                    "--seed", "7", "--minutes", "3", "--station", "DL1ABC", "--db", database()});
    ASSERT_EQ(simulated.exitCode, 0) << simulated.err.toStdString();
    review_ = new QJsonObject(QJsonDocument::fromJson(simulated.out.toUtf8()).object());
  }
  static void TearDownTestSuite() {
    delete review_;
    delete folder_;
  }

  static QString database() { return folder_->filePath("simulated.sqlite"); }
  static QString runId() { return review_->value("runId").toString(); }

  static ProgramResult exportLog(const QStringList& arguments) {
    return runProgram(QStringLiteral("tools/voxtrail-tool"), QStringList{"export"} + arguments);
  }

  // The run's rows in logging order: seconds, callsign, exchange.
  static QList<QStringList> contacts(const QString& file) {
    return SqliteFile(file).rows(
        QStringLiteral("SELECT utc_in_seconds, callsign, exchange FROM qso_table "
                       "WHERE run_id = '%1' ORDER BY id")
            .arg(runId()));
  }

  static inline QTemporaryDir* folder_ = nullptr;
  static inline QJsonObject* review_ = nullptr;
};

TEST_F(ExportTool, PrintsTheSimulatedRunsContactsOneForOneInBothFormats) {
  ASSERT_FALSE(runId().isEmpty());
  const QList<QStringList> rows = contacts(database());
  ASSERT_GT(rows.size(), 3);
  const ProgramResult cabrillo =
      exportLog({"--db", database(), "--run", runId(), "--format", "cabrillo"});
  ASSERT_EQ(cabrillo.exitCode, 0) << cabrillo.err.toStdString();
  EXPECT_TRUE(cabrillo.out.contains("\nCONTEST: CQ-WPX-SSB\n"));
  for (const QString& header :
       {QStringLiteral("CATEGORY-OPERATOR: SINGLE-OP"), QStringLiteral("CATEGORY-POWER: HIGH"),
        QStringLiteral("CLAIMED-SCORE: %1").arg(review_->value("score").toInt())}) {
    EXPECT_TRUE(cabrillo.out.contains(u'\n' + header + u'\n')) << header.toStdString();
  }

  const UtcTime start = *parseIsoDateTime(review_->value("startedAt").toString());
  const QList<CabrilloQso> qsos = cabrilloQsos(cabrillo.out);
  ASSERT_EQ(qsos.size(), rows.size());
  for (qsizetype index = 0; index < rows.size(); ++index) {
    const QDateTime time =
        QDateTime::fromMSecsSinceEpoch(
            std::chrono::floor<std::chrono::milliseconds>(start).time_since_epoch().count(),
            Qt::UTC)
            .addSecs(rows[index][0].toLongLong());
    const CabrilloQso expected = {"14000",
                                  "PH",
                                  time.toString("yyyy-MM-dd"),
                                  time.toString("HHmm"),
                                  "DL1ABC",
                                  "59",
                                  QString::number(index + 1).rightJustified(3, u'0'),
                                  rows[index][1],
                                  "59",
                                  rows[index][2]};
    EXPECT_EQ(qsos[index], expected) << "contact " << index;
  }

  const ProgramResult adif = exportLog({"--db", database(), "--run", "latest", "--format", "adif"});
  ASSERT_EQ(adif.exitCode, 0) << adif.err.toStdString();
  const AdifFile file = parseAdif(adif.out.toUtf8());
  ASSERT_EQ(file.records.size(), rows.size());
  for (qsizetype index = 0; index < rows.size(); ++index) {
    EXPECT_EQ(file.records[index].value("CALL"), rows[index][1]);
    EXPECT_EQ(file.records[index].value("SRX_STRING"), rows[index][2]);
    EXPECT_EQ(file.records[index].value("STX"), QString::number(index + 1));
  }
}

struct Refusal {
  const char* name;
  QStringList arguments;  // after "export"; DB and RUN stand for the simulated ones
  int exitCode;
  const char* message;
};

class ExportRefusal : public ExportTool, public ::testing::WithParamInterface<Refusal> {};

TEST_P(ExportRefusal, SaysWhyOnStandardErrorAndPrintsNoLog) {
  QStringList arguments = GetParam().arguments;
  arguments.replaceInStrings(QStringLiteral("DB"), database());
  arguments.replaceInStrings(QStringLiteral("RUN"), runId());
  arguments.replaceInStrings(QStringLiteral("FOLDER"), folder_->path());
  const ProgramResult result = exportLog(arguments);
  EXPECT_EQ(result.exitCode, GetParam().exitCode);
  EXPECT_EQ(result.out, QString());
  EXPECT_TRUE(result.err.startsWith(QStringLiteral("voxtrail-tool export: ") +
                                    QString::fromUtf8(GetParam().message)))
      << result.err.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ExportRefusal,
    ::testing::Values(
        Refusal{"NoDatabase",
                {"--db", "FOLDER/db/none.sqlite", "--run", "RUN", "--format", "cabrillo"},
                1,
                "no database at "},
        Refusal{"NoSuchRun",
                {"--db", "DB", "--run", "4b1c", "--format", "cabrillo"},
                1,
                "no run \"4b1c\" in "},
        Refusal{"UnknownFormat",
                {"--db", "DB", "--run", "RUN", "--format", "csv"},
                2,
                "unknown format \"csv\" (cabrillo or adif)\nusage:"},
        Refusal{"NoRun", {"--db", "DB", "--format", "adif"}, 2, "--run is missing\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ExportTool, ARunWithoutContactsIsAnEmptyButWholeLog) {
  QTemporaryDir copy;
  const QString emptied = copy.filePath("emptied.sqlite");
  ASSERT_TRUE(QFile::copy(database(), emptied));
  SqliteFile(emptied).exec("DELETE FROM qso_table");

  const ProgramResult cabrillo =
      exportLog({"--db", emptied, "--run", runId(), "--format", "cabrillo"});
  ASSERT_EQ(cabrillo.exitCode, 0) << cabrillo.err.toStdString();
  EXPECT_TRUE(cabrillo.out.startsWith("START-OF-LOG: 3.0\n"));
  EXPECT_TRUE(cabrillo.out.contains("\nCALLSIGN: DL1ABC\n")) << "the station the database kept";
  EXPECT_TRUE(cabrillo.out.endsWith("\nEND-OF-LOG:\n"));
  EXPECT_TRUE(cabrilloQsos(cabrillo.out).isEmpty());

  const ProgramResult adif = exportLog({"--db", emptied, "--run", runId(), "--format", "adif"});
  ASSERT_EQ(adif.exitCode, 0) << adif.err.toStdString();
  const AdifFile file = parseAdif(adif.out.toUtf8());
  EXPECT_EQ(file.header.value("ADIF_VER"), "3.1.0");
  EXPECT_TRUE(file.records.isEmpty());
}

// A run finished before the database kept runs is found in the history of
// the settings kept beside the database, as the program lays them out.
TEST_F(ExportTool, AnOlderRunIsFoundInTheSettingsHistory) {
  QTemporaryDir layout;
  QDir(layout.path()).mkdir("db");
  const QString older = layout.filePath("db/voxtrail_database.sqlite");
  const ProgramResult simulated =
      runProgram(QStringLiteral("tools/voxtrail-tool"),
                 {"simulate", "--contest", "CQ-WPX", "--mode", "run", "--difficulty", "standard",
                  "--seed", "7", "--minutes", "3", "--station", "DL1ABC", "--db", older,
                  "--settings", layout.filePath("settings.json")});
  ASSERT_EQ(simulated.exitCode, 0) << simulated.err.toStdString();
  const QString id =
      QJsonDocument::fromJson(simulated.out.toUtf8()).object().value("runId").toString();
  const ProgramResult kept = exportLog({"--db", older, "--run", id, "--format", "cabrillo"});
  ASSERT_EQ(kept.exitCode, 0) << kept.err.toStdString();
  SqliteFile(older).exec("DELETE FROM run_table");

  const ProgramResult fromHistory = exportLog({"--db", older, "--run", id, "--format", "cabrillo"});
  ASSERT_EQ(fromHistory.exitCode, 0) << fromHistory.err.toStdString();
  EXPECT_EQ(fromHistory.out, kept.out);

  QFile::remove(layout.filePath("settings.json"));
  const ProgramResult nowhere = exportLog({"--db", older, "--run", id, "--format", "cabrillo"});
  EXPECT_EQ(nowhere.exitCode, 1);
  EXPECT_TRUE(
      nowhere.err.startsWith(QStringLiteral("voxtrail-tool export: no run \"%1\" in ").arg(id)))
      << nowhere.err.toStdString();
}

}  // namespace
