// voxtrail-tool: scripting and diagnosis over the application logic.
#include <QCoreApplication>
#include <QTextStream>
#include <cstdio>
#include <exception>

#include "command.h"

namespace {

void printUsage(QTextStream& err) {
  err << "usage: voxtrail-tool COMMAND [ARGUMENTS...]\n\ncommands:\n";
  for (const Command& command : allCommands()) {
    err << "  " << command.name << ' ' << command.usage << '\n';
  }
  err.flush();
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  QTextStream out(stdout);
  QTextStream err(stderr);

  QStringList arguments = QCoreApplication::arguments().mid(1);
  if (arguments.isEmpty()) {
    err << "voxtrail-tool: no command given\n";
    printUsage(err);
    return kExitUsage;
  }
  const QString name = arguments.takeFirst();
  for (const Command& command : allCommands()) {
    if (name != QLatin1String(command.name)) {
      continue;
    }
    try {
      const int code = command.run(arguments, out, err);
      out.flush();
      err.flush();
      return code;
    } catch (const UsageError& error) {
      out.flush();
      err << "voxtrail-tool " << command.name << ": " << error.message << '\n';
      printUsage(err);
      return kExitUsage;
    } catch (const std::exception& error) {
      out.flush();
      err << "voxtrail-tool " << command.name << ": " << error.what() << '\n';
      return kExitFailure;
    }
  }
  err << "voxtrail-tool: unknown command \"" << name << "\"\n";
  printUsage(err);
  return kExitUsage;
}
