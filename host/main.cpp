// The voxtrail program: opens the one top-level window and hands it, with the
// command-line arguments, to the logic module in data/ beside the executable.
#include <QApplication>
#include <QDir>
#include <QLibrary>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "guarded_application.h"
#include "host_interface/app_entry_point.h"

namespace {

void printError(const QString& text) {
  std::fprintf(stderr, "voxtrail: %s\n", text.toLocal8Bit().constData());
}

QStringList& messagesWhileOpeningTheDisplay() {
  static QStringList messages;
  return messages;
}

// Qt ends the process when it finds no display to open the window on, after
// several lines of plugin detail; the user gets one sentence instead. What Qt
// says while the display opens is held back until it has opened.
void holdBackUntilTheDisplayOpens(QtMsgType type, const QMessageLogContext& context,
                                  const QString& message) {
  if (type == QtFatalMsg) {
    printError(
        QStringLiteral("no display is available to open the window on; start Voxtrail "
                       "in a desktop session (DISPLAY or WAYLAND_DISPLAY must name a "
                       "running display server)."));
    std::_Exit(1);
  }
  messagesWhileOpeningTheDisplay().append(qFormatLogMessage(type, context, message));
}

}  // namespace

int main(int argc, char** argv) {
  const QtMessageHandler previousHandler = qInstallMessageHandler(holdBackUntilTheDisplayOpens);
  GuardedApplication application(argc, argv);
  qInstallMessageHandler(previousHandler);
  for (const QString& message : messagesWhileOpeningTheDisplay()) {
    std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
  }
  QApplication::setApplicationName(QStringLiteral("voxtrail"));
  QApplication::setOrganizationName(QStringLiteral("com.pilewright"));

  const QString modulePath =
      QDir(QApplication::applicationDirPath()).filePath(QStringLiteral("data/app.so"));
  QLibrary module(modulePath);
  if (!module.load()) {
    printError(QStringLiteral("cannot load the logic library %1: %2")
                   .arg(QDir::toNativeSeparators(modulePath), module.errorString()));
    return 1;
  }
  auto entry = reinterpret_cast<VoxtrailAppEntryPoint>(module.resolve(kVoxtrailAppEntryPointName));
  if (entry == nullptr) {
    printError(QStringLiteral("the logic library %1 has no entry point %2")
                   .arg(QDir::toNativeSeparators(modulePath),
                        QString::fromLatin1(kVoxtrailAppEntryPointName)));
    return 1;
  }

  application.onEscapedError = reinterpret_cast<VoxtrailEscapedErrorHandler>(
      module.resolve(kVoxtrailEscapedErrorHandlerName));

  QWidget window;
  window.setWindowTitle(QStringLiteral("Voxtrail"));
  window.resize(1280, 720);

  // The arguments without the program name, as UTF-8.
  std::vector<std::string> arguments;
  const QStringList qtArguments = QApplication::arguments();
  for (qsizetype i = 1; i < qtArguments.size(); ++i) {
    arguments.push_back(qtArguments.at(i).toStdString());
  }
  std::vector<const char*> argumentPointers;
  for (const std::string& argument : arguments) {
    argumentPointers.push_back(argument.c_str());
  }

  // The logic tells the user itself why it did not start.
  if (entry(&window, static_cast<int>(argumentPointers.size()), argumentPointers.data()) != 0) {
    return 1;
  }
  // The logic shows the window once it has drawn its first frame.
  return QApplication::exec();
}
