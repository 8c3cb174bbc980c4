#include <QStringList>

#include "crash/error_handling.h"
#include "host_interface/app_entry_point.h"
#include "main_app/main.h"

extern "C" VOXTRAIL_APP_EXPORT int voxtrail_app_main(QWidget* window, int argc,
                                                     const char* const* argv) {
  QStringList arguments;
  for (int i = 0; i < argc; ++i) {
    arguments.append(QString::fromUtf8(argv[i]));
  }
  return runApp(window, arguments);
}

extern "C" VOXTRAIL_APP_EXPORT void voxtrail_app_escaped_error(QObject* receiver, QEvent* event) {
  captureEscapedEventError(receiver, event);
}
