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

// Runs `program` (a path, or a name looked up on PATH) in `workingDirectory`
// (the test's own when empty) and waits up to `timeoutMs` for it.
inline ProgramResult runCommand(const QString& program, const QStringList& arguments,
                                const QString& workingDirectory = {}, int timeoutMs = 60000) {
  QProcess process;
  process.setWorkingDirectory(workingDirectory);
  process.start(program, arguments);
  EXPECT_TRUE(process.waitForFinished(timeoutMs))
      << program.toStdString() << ": " << process.errorString().toStdString();
  EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
  return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
          QString::fromUtf8(process.readAllStandardError())};
}

// Runs one of the build's programs (a path below the build folder) and waits for it.
inline ProgramResult runProgram(const QString& relativePath, const QStringList& arguments) {
  return runCommand(QStringLiteral(VOXTRAIL_BINARY_DIR "/") + relativePath, arguments);
}
