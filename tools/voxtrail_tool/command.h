#pragma once

#include <QStringList>
#include <QTextStream>

// Exit codes of voxtrail-tool.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = 2;

// Thrown by a subcommand whose arguments are wrong: the tool prints the message
// and its usage to standard error and exits with kExitUsage.
struct UsageError {
  QString message;
};

struct Command {
  const char* name;
  const char* usage;  // arguments after the subcommand name
  int (*run)(const QStringList& arguments, QTextStream& out, QTextStream& err);
};

// Every subcommand the tool knows, in the order usage lists them.
const std::vector<Command>& allCommands();
