#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include "db/sqlite_file.h"
#include "support/contest_log_parsing.h"
#include "tools/run_program.h"
#include "training/utc_time.h"

namespace {

// One simulated CQ WPX run kept as the program keeps its data: the database
// in "db/" and the settings, with the run in their history, beside it.
class ExportTool : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder_ = new QTemporaryDir;
    QDir(folder_->path()).mkdir("db");
    const ProgramResult simulated =
        runProgram(QStringLiteral("tools/voxtrail-tool"),
                   {"simulate", "--contest", "CQ-WPX", "--mode", "run", "--difficulty", "standard",
                    "--seed", "7", "--minutes", "3", "--station", "DL1ABC", "--db", database(),
                    "--settings", folder_->filePath("settings.json")});
    ASSERT_EQ(simulated.exitCode, 0) << simulated.err.toStdString();
    review_ = new QJsonObject(QJsonDocument::fromJson(simulated.out.toUtf8()).object());
  }
  static void TearDownTestSuite() {
    delete review_;
    delete folder_;
  }

  static QString database() { return folder_->filePath("db/voxtrail_database.sqlite"); }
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
        Refusal{"NoSettings",
                {"--db", "DB", "--run", "RUN", "--format", "adif", "--settings", "FOLDER/x.json"},
                1,
                "no settings file at "},
        Refusal{"NoSuchRun",
                {"--db", "DB", "--run", "4b1c", "--format", "cabrillo"},
                1,
                "no run \"4b1c\" in the history of "},
        Refusal{"UnknownFormat",
                {"--db", "DB", "--run", "RUN", "--format", "csv"},
                2,
                "unknown format \"csv\" (cabrillo or adif)\nusage:"},
        Refusal{"NoRun", {"--db", "DB", "--format", "adif"}, 2, "--run is missing\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ExportTool, ARunWithoutContactsIsAnEmptyButWholeLog) {
  QTemporaryDir copy;
  QDir(copy.path()).mkdir("db");
  const QString emptied = copy.filePath("db/voxtrail_database.sqlite");
  ASSERT_TRUE(QFile::copy(database(), emptied));
  ASSERT_TRUE(QFile::copy(folder_->filePath("settings.json"), copy.filePath("settings.json")));
  SqliteFile(emptied).exec("DELETE FROM qso_table");

  const ProgramResult cabrillo =
      exportLog({"--db", emptied, "--run", runId(), "--format", "cabrillo"});
  ASSERT_EQ(cabrillo.exitCode, 0) << cabrillo.err.toStdString();
  EXPECT_TRUE(cabrillo.out.startsWith("START-OF-LOG: 3.0\n"));
  EXPECT_TRUE(cabrillo.out.contains("\nCALLSIGN: DL1ABC\n")) << "the station from the settings";
  EXPECT_TRUE(cabrillo.out.endsWith("\nEND-OF-LOG:\n"));
  EXPECT_TRUE(cabrilloQsos(cabrillo.out).isEmpty());

  const ProgramResult adif = exportLog({"--db", emptied, "--run", runId(), "--format", "adif"});
  ASSERT_EQ(adif.exitCode, 0) << adif.err.toStdString();
  const AdifFile file = parseAdif(adif.out.toUtf8());
  EXPECT_EQ(file.header.value("ADIF_VER"), "3.1.0");
  EXPECT_TRUE(file.records.isEmpty());
}

}  // namespace
