#include "crash_reporting/crash_context.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QSysInfo>
#include <thread>

namespace {

// "MemTotal:       16318480 kB" of /proc/meminfo, in megabytes.
qint64 memTotalMegabytes() {
  QFile meminfo("/proc/meminfo");
  if (!meminfo.open(QIODevice::ReadOnly)) return -1;
  const QRegularExpressionMatch match =
      QRegularExpression("^MemTotal:\\s+(\\d+) kB$", QRegularExpression::MultilineOption)
          .match(QString::fromLatin1(meminfo.readAll()));
  return match.hasMatch() ? match.captured(1).toLongLong() / 1024 : -1;
}

}  // namespace

TEST(CrashContextTest, TheDeviceParametersDescribeThisMachine) {
  const QMap<QString, QString> device = crashDeviceParameters();
  EXPECT_EQ(device.keys(),
            (QStringList{"computerName", "numberOfCores", "systemMemoryInMegabytes"}));
  EXPECT_EQ(device["computerName"], QSysInfo::machineHostName());
  EXPECT_EQ(device["numberOfCores"].toUInt(), std::thread::hardware_concurrency());
  EXPECT_EQ(device["systemMemoryInMegabytes"].toLongLong(), memTotalMegabytes());
  EXPECT_EQ(crashPlatformName(), "linux");
}

TEST(CrashContextTest, TheApplicationParametersNameThisBuild) {
  const QMap<QString, QString> application = crashApplicationParameters();
  EXPECT_EQ(application.keys(),
            (QStringList{"appName", "buildNumber", "environment", "packageName", "version"}));
  EXPECT_EQ(application["appName"], "Voxtrail");
  EXPECT_EQ(application["packageName"], "com.pilewright.voxtrail");
  EXPECT_EQ(crashApplicationVersion(), application["version"] + "+" + application["buildNumber"]);
}
