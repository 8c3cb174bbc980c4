#pragma once

#include "crash_reporting/crash_report.h"

// Logs a caught error: "Unhandled error" (tag "crash", with the context dump)
// with its text, its stack trace when it has one, and the fields error_type,
// platform ("PlatformType." and the platform's name), device (without the
// identifying parameters) and application.
void logCrashReport(const CrashReport& report);
