#pragma once

#include <QCoreApplication>

// Database and worker results arrive through the event loop, so one has to exist.
inline void ensureApplication() {
  static int argc = 1;
  static char name[] = "voxtrail_bench";
  static char* argv[] = {name, nullptr};
  // Never destroyed: at exit Qt's own globals go first, and an application
  // destroyed after them crashes the process after the results are out.
  static auto* const application = new QCoreApplication(argc, argv);
  Q_UNUSED(application);
}
