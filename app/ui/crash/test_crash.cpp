#include "crash/test_crash.h"

#include <QCoreApplication>
#include <csignal>
#include <cstdlib>
#include <exception>
#include <stdexcept>

#include "logging/app_logger.h"

void crashIfTestAsks() {
  const QString kind = qEnvironmentVariable("VOXTRAIL_TEST_CRASH");
  if (kind.isEmpty()) return;
  log().warn(QStringLiteral("crashing by test hook"), QStringLiteral("crash"), std::nullopt,
             {{QStringLiteral("kind"), kind}});
  if (kind == u"segv") {
    std::raise(SIGSEGV);
  } else if (kind == u"abort") {
    std::abort();
  } else if (kind == u"terminate") {
    std::terminate();
  } else if (kind == u"exception") {
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [] { throw std::runtime_error("test crash requested by VOXTRAIL_TEST_CRASH"); },
        Qt::QueuedConnection);
  }
}
