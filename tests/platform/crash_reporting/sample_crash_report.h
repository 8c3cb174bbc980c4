#pragma once

#include "crash_reporting/crash_report.h"

// A crash with every part filled in: a runtime error in MainPage::build on
// Linux, caught at 09:03:07.250 UTC on 1 May 2024.
inline CrashReport sampleCrashReport() {
  CrashReport report;
  report.errorType = "std::runtime_error";
  report.errorText = "boom";
  report.stackTrace = "#0  MainPage::build (main_page.cpp:12)\n#1  main (main.cpp:3)";
  // Two hours east of UTC.
  report.caughtAt = QDateTime(QDate(2024, 5, 1), QTime(11, 3, 7, 250), Qt::OffsetFromUTC, 7200);
  report.deviceParameters = {
      {"numberOfCores", "8"}, {"computerName", "kitchen-pc"}, {"systemMemoryInMegabytes", "16000"}};
  report.applicationParameters = {{"version", "0.2.1"}, {"appName", "Voxtrail"}};
  report.platform = "linux";
  return report;
}
