#pragma once

#include <QCoreApplication>

// Database and worker results arrive through the event loop, so one has to exist.
inline void ensureApplication() {
  static int argc = 1;
  static char name[] = "voxtrail_bench";
  static char* argv[] = {name, nullptr};
  static QCoreApplication application(argc, argv);
}
