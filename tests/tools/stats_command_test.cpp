#include <gtest/gtest.h>

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include "model/db/sqlite_file.h"
#include "model/training/copying_fixture.h"
#include "tools/run_program.h"

namespace {

ProgramResult runTool(const QStringList& arguments) {
  return runProgram(QStringLiteral("tools/voxtrail-tool"), arguments);
}

const QString kCharacterHeader = QStringLiteral("character\theard\twrong\trate");
const QString kConfusionHeader = QStringLiteral("heard\ttyped\tcount");

// The lines of `stats` after `header`, up to the next header or the end.
QStringList section(const QString& output, const QString& header) {
  const QStringList lines = output.split(u'\n', Qt::SkipEmptyParts);
  QStringList found;
  for (qsizetype i = lines.indexOf(header) + 1; i > 0 && i < lines.size(); ++i) {
    if (lines[i] == kCharacterHeader || lines[i] == kConfusionHeader) break;
    found.append(lines[i]);
  }
  return found;
}

TEST(StatsCommand, PrintsEachCharacterAndTheTopConfusionsOfADatabase) {
  QTemporaryDir folder;
  const QString file = folder.filePath("history.db");
  {
    AppDatabase database([file]() -> QCoro::Task<std::optional<QString>> { co_return file; });
    storeContacts(database, contactsWithKnownErrors());
  }
  const ProgramResult result = runTool({"stats", "--db", file});
  ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
  EXPECT_EQ(result.err, QString());
  EXPECT_TRUE(result.out.startsWith(QStringLiteral("contacts\t5\n") + kCharacterHeader + '\n'))
      << result.out.toStdString();

  const QStringList characters = section(result.out, kCharacterHeader);
  ASSERT_EQ(characters.size(), 37) << "36 characters and the extra line";
  EXPECT_EQ(characters[0], "A\t2\t1\t50.0%");
  EXPECT_EQ(characters[1], "B\t4\t3\t75.0%");
  EXPECT_EQ(characters[16], "Q\t0\t0\t0.0%");
  EXPECT_EQ(characters[31], "5\t8\t1\t12.5%");
  EXPECT_EQ(characters[35], "9\t5\t0\t0.0%");
  EXPECT_EQ(characters[36], "extra\t1");
  EXPECT_EQ(section(result.out, kConfusionHeader),
            (QStringList{"B\tV\t2", "A\tZ\t1", "Z\tA\t1", "5\t9\t1"}));
}

TEST(StatsCommand, ARunCopiedWithMistakesShowsItsMiscopiedCharacters) {
  QTemporaryDir folder;
  const QString file = folder.filePath("run.db");
  const ProgramResult simulated = runTool(
      {"simulate", "--contest", "CQ-WPX", "--mode", "run", "--difficulty", "standard", "--seed",
       "1", "--minutes", "10", "--station", "DL1ABC", "--accuracy", "0.7", "--db", file});
  ASSERT_EQ(simulated.exitCode, 0) << simulated.err.toStdString();
  const QJsonObject review = QJsonDocument::fromJson(simulated.out.toUtf8()).object();
  const int erroneousCopies = review["callsignErrors"].toInt() + review["exchangeErrors"].toInt();
  ASSERT_GT(erroneousCopies, 0);

  const ProgramResult result = runTool({"stats", "--db", file});
  ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
  const int stored = SqliteFile(file).column("SELECT COUNT(*) FROM qso_table").value(0).toInt();
  EXPECT_TRUE(result.out.startsWith(QStringLiteral("contacts\t%1\n").arg(stored)));
  int wrong = 0;
  for (const QString& line : section(result.out, kCharacterHeader)) {
    const QStringList fields = line.split(u'\t');
    if (fields.size() == 4) wrong += fields[2].toInt();
  }
  // Each copy the operator got wrong has at least one character typed wrong.
  EXPECT_GE(wrong, erroneousCopies) << result.out.toStdString();
  EXPECT_FALSE(section(result.out, kConfusionHeader).isEmpty()) << result.out.toStdString();
}

TEST(StatsCommand, AMissingDatabaseOrOptionIsAnError) {
  QTemporaryDir folder;
  const QString missing = folder.filePath("none.db");
  const ProgramResult result = runTool({"stats", "--db", missing});
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.out, QString());
  EXPECT_EQ(result.err, "voxtrail-tool stats: no database file at " + missing + '\n');
  EXPECT_FALSE(QFile::exists(missing)) << "no empty database is made of it";

  const ProgramResult noOption = runTool({"stats"});
  EXPECT_EQ(noOption.exitCode, 2);
  EXPECT_TRUE(noOption.err.contains(QStringLiteral("--db"))) << noOption.err.toStdString();
}

TEST(StatsCommand, AnEmptyDatabaseCountsNothing) {
  QTemporaryDir folder;
  const QString file = folder.filePath("empty.db");
  {
    AppDatabase database([file]() -> QCoro::Task<std::optional<QString>> { co_return file; });
    awaitTask(database.open());
  }
  const ProgramResult result = runTool({"stats", "--db", file});
  ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
  EXPECT_TRUE(result.out.startsWith(QStringLiteral("contacts\t0\n")));
  EXPECT_TRUE(section(result.out, kCharacterHeader).contains("A\t0\t0\t0.0%"));
  EXPECT_TRUE(result.out.endsWith(kConfusionHeader + '\n')) << "and no confusion";
}

}  // namespace
