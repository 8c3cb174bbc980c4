#include <QStringList>

#include "app_entry_point.h"
#include "main.h"

extern "C" __attribute__((visibility("default"))) int voxtrail_app_main(QWidget* window, int argc,
                                                                        const char* const* argv) {
  QStringList arguments;
  for (int i = 0; i < argc; ++i) {
    arguments.append(QString::fromUtf8(argv[i]));
  }
  return runApp(window, arguments);
}
