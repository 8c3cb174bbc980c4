#pragma once

#include <gtest/gtest.h>

#include <QProcess>
#include <QStringList>

// What a program run to its end printed and returned.
struct ProgramResult {
  int exitCode = -1;
  QString out;
  QString err;
};

// Runs one of the build's programs (a path below the build folder) and waits for it.
inline ProgramResult runProgram(const QString& relativePath, const QStringList& arguments) {
  QProcess process;
  process.start(QStringLiteral(VOXTRAIL_BINARY_DIR "/") + relativePath, arguments);
  EXPECT_TRUE(process.waitForFinished(60000)) << process.errorString().toStdString();
  EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
  return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
          QString::fromUtf8(process.readAllStandardError())};
}
