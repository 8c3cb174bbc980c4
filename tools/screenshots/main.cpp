// voxtrail-screenshots: renders the start-up surfaces off screen and saves
// them as PNG files for review: the loading surface, the failure screen and a
// start-up warning toast over the home surface.
#include <QApplication>
#include <QDir>
#include <QTextStream>
#include <QWidget>
#include <cstdio>

#include "ui/common/toast.h"
#include "ui/main_app/home_page.h"
#include "ui/main_app/loading_surface.h"
#include "ui/main_app/main_app.h"

namespace {

bool save(QWidget& window, const QString& folder, const QString& name) {
  window.resize(1280, 720);
  window.show();
  QApplication::processEvents();
  const QString path = QDir(folder).filePath(name + QStringLiteral(".png"));
  const bool saved = window.grab().save(path);
  QTextStream(stdout) << (saved ? "wrote " : "cannot write ") << path << '\n';
  return saved;
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  const QStringList arguments = QApplication::arguments();
  if (arguments.size() != 2) {
    std::fprintf(stderr, "usage: voxtrail-screenshots FOLDER\n");
    return 2;
  }
  const QString folder = arguments[1];
  if (!QDir().mkpath(folder)) {
    std::fprintf(stderr, "voxtrail-screenshots: cannot create the folder\n");
    return 1;
  }

  bool ok = true;
  {
    LoadingSurface loading;
    loading.setAutoFillBackground(true);
    ok = save(loading, folder, QStringLiteral("loading-surface")) && ok;
  }
  {
    QWidget window;
    auto* root = new MainApp(&window, QStringLiteral("Cannot create the settings folder "
                                                     "~/.local/share/com.pilewright/voxtrail"));
    root->resize(1280, 720);
    ok = save(window, folder, QStringLiteral("startup-failure")) && ok;
  }
  {
    QWidget window;
    auto* home = new HomePage(nullptr, &window);
    home->resize(1280, 720);
    window.resize(1280, 720);
    window.show();
    QApplication::processEvents();
    showToast(home, {ToastKind::warning, QStringLiteral("History database"),
                     QStringLiteral("History is unavailable: no writable data folder was found.\n"
                                    "Callsign lookups are unavailable."),
                     Milliseconds(10'000)});
    ok = save(window, folder, QStringLiteral("startup-warning-toast")) && ok;
  }
  return ok ? 0 : 1;
}
