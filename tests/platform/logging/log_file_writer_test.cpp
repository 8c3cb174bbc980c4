#include "logging/log_file_writer.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "common/virtual_scheduler.h"

namespace {

const QString kHeader = QStringLiteral("# app=voxtrail version=0.2.1+201003\n# qt=6.4.2");

class LogFileWriterTest : public ::testing::Test {
 protected:
  QString pathOf(const QString& name) const { return QDir(folder_.path()).filePath(name); }

  QByteArray latest() const {
    QFile file(pathOf("latest.log"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }

  void writeFile(const QString& name, qint64 size, const QDateTime& modified) const {
    QFile file(pathOf(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_TRUE(file.resize(size));
    ASSERT_TRUE(file.setFileTime(modified, QFileDevice::FileModificationTime));
  }

  std::unique_ptr<LogFileWriter> openWriter() {
    return std::make_unique<LogFileWriter>(folder_.path(), kHeader, scheduler_);
  }

  QTemporaryDir folder_;
  VirtualScheduler scheduler_{
      QDateTime(QDate(2025, 3, 7), QTime(21, 5, 9, 42), Qt::LocalTime).toUTC()};
};

}  // namespace

TEST_F(LogFileWriterTest, StartsWithTheHeaderAndBuffersInfoForTwoSeconds) {
  auto writer = openWriter();
  EXPECT_EQ(latest(), kHeader.toUtf8() + '\n');

  writer->write(LogLevel::info, {"first"});
  scheduler_.advance(Milliseconds(1999));
  EXPECT_FALSE(latest().contains("first"));
  scheduler_.advance(Milliseconds(1));
  EXPECT_TRUE(latest().endsWith("first\n"));

  writer->write(LogLevel::info, {"second"});
  writer->write(LogLevel::warning, {"warned", "  detail"});
  EXPECT_TRUE(latest().endsWith("second\nwarned\r\n  detail\n")) << "warnings write at once";

  writer->write(LogLevel::info, {"last"});
  writer->flush();
  EXPECT_TRUE(latest().endsWith("last\n"));
  scheduler_.advance(Milliseconds(10'000));
  EXPECT_EQ(scheduler_.activeTimerCount(), 0u);
}

TEST_F(LogFileWriterTest, WritesOutWhenTwoThousandEventsAreWaiting) {
  auto writer = openWriter();
  for (int i = 0; i < 2000; ++i) writer->write(LogLevel::info, {QString::number(i)});
  EXPECT_FALSE(latest().contains("1999\n"));
  writer->write(LogLevel::info, {"overflow"});
  EXPECT_TRUE(latest().endsWith("1999\noverflow\n"));
}

TEST_F(LogFileWriterTest, ASecondSessionAppendsItsOwnHeader) {
  openWriter()->write(LogLevel::error, {"from the first run"});
  openWriter();
  EXPECT_EQ(latest(), kHeader.toUtf8() + "\nfrom the first run\n" + kHeader.toUtf8() + '\n');
}

TEST_F(LogFileWriterTest, AnOversizedLogIsRotatedAtOnceKeepingTheTenNewestOthers) {
  const QDateTime base = QDateTime::currentDateTime().addDays(-1);
  writeFile("latest.log", 6 * 1024 * 1024, base);
  for (int i = 0; i < 12; ++i) {
    writeFile(QStringLiteral("old-%1.log").arg(i, 2, 10, QLatin1Char('0')), 10,
              base.addSecs(-3600 * (i + 1)));
  }
  auto writer = openWriter();

  EXPECT_EQ(latest(), kHeader.toUtf8() + '\n');
  const QStringList files = QDir(folder_.path()).entryList(QDir::Files, QDir::Name);
  EXPECT_TRUE(files.contains("2025-03-07-21-05-09-042.log")) << files.join(' ').toStdString();
  EXPECT_EQ(files.size(), 11) << files.join(' ').toStdString();
  // With the file just rotated there are 13 others: the three oldest go.
  EXPECT_FALSE(files.contains("old-11.log"));
  EXPECT_FALSE(files.contains("old-09.log"));
  EXPECT_TRUE(files.contains("old-08.log"));
  EXPECT_EQ(QFileInfo(pathOf("2025-03-07-21-05-09-042.log")).size(),
            6 * 1024 * 1024 + kHeader.size() + 1);
}

TEST_F(LogFileWriterTest, GrowingPastTheLimitRotatesAtTheNextMinuteCheck) {
  auto writer = openWriter();
  const QString line(1024, u'x');
  for (int i = 0; i < 5200; ++i) writer->write(LogLevel::info, {line});
  scheduler_.advance(Milliseconds(2000));
  EXPECT_GT(latest().size(), LogFileWriter::kRotationSize);
  scheduler_.advance(Milliseconds(58'000));
  EXPECT_EQ(latest(), kHeader.toUtf8() + '\n');
  EXPECT_EQ(QDir(folder_.path()).entryList(QDir::Files).size(), 2);
}

TEST_F(LogFileWriterTest, AFolderThatCannotBeCreatedLosesEventsQuietly) {
  writeFile("blocked", 1, QDateTime::currentDateTime());
  LogFileWriter writer(pathOf("blocked/log"), kHeader, scheduler_);
  writer.write(LogLevel::error, {"lost"});
  writer.flush();
  EXPECT_TRUE(QFileInfo(pathOf("blocked")).isFile());
}

TEST(LogFileWriterName, IsTheLocalTimeToTheMillisecond) {
  EXPECT_EQ(LogFileWriter::rotatedName(QDateTime(QDate(2025, 3, 7), QTime(21, 5, 9, 42))),
            QStringLiteral("2025-03-07-21-05-09-042.log"));
}
