#pragma once

#include <QMap>
#include <QString>

// What a crash report tells about the machine and the program it happened in.

// "computerName", "numberOfCores" and "systemMemoryInMegabytes" of this
// machine; a value that cannot be read is left out.
QMap<QString, QString> crashDeviceParameters();

// "environment" ("release" or "development"), "version", "appName",
// "buildNumber" and "packageName" of this program.
QMap<QString, QString> crashApplicationParameters();

// This program's version and build number: "0.2.1+201003".
QString crashApplicationVersion();

// The platform the program was built for: "linux" or "windows".
QString crashPlatformName();
