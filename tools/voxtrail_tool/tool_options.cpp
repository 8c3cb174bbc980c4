/*
 * Turns a subcommand's raw arguments into named values and plain arguments, then converts single
 * values to numbers on request. Parsing stores text only, so a malformed number surfaces when the
 * caller converts it. Failures leave as a UsageError, except the data folder lookup, which returns
 * nullopt.
 */
#include "tool_options.h"

#include <QCoreApplication>
#include <QDir>
#include <cmath>

#include "command.h"

ToolOptions parseToolOptions(const QStringList& arguments, const QStringList& known,
                             const QStringList& required, bool positionalAllowed) {
  ToolOptions options;
  for (qsizetype i = 0; i < arguments.size(); ++i) {
    const QString& argument = arguments[i];
    if (!argument.startsWith(QLatin1String("--"))) {
      if (!positionalAllowed)
        throw UsageError{QStringLiteral("unexpected argument %1").arg(argument)};
      options.positional.append(argument);
      continue;
    }
    if (!known.contains(argument)) {
      throw UsageError{QStringLiteral("unknown option %1").arg(argument)};
    }
    if (i + 1 >= arguments.size()) {
      throw UsageError{QStringLiteral("%1 needs a value").arg(argument)};
    }
    if (options.values.contains(argument)) {
      throw UsageError{QStringLiteral("%1 given twice").arg(argument)};
    }
    // The increment consumes the value unexamined, so "--a --b" stores "--b" under "--a" and
    // negative numbers pass.
    options.values.insert(argument, arguments[++i]);
  }
  // A required name must also be in `known`, or no input could satisfy both checks.
  for (const QString& name : required) {
    if (!options.values.contains(name)) throw UsageError{QStringLiteral("%1 is missing").arg(name)};
  }
  return options;
}

qint64 parseWholeNumber(const QString& text, const QString& option) {
  bool ok = false;
  const qint64 value = text.toLongLong(&ok);
  if (!ok) throw UsageError{QStringLiteral("%1 must be a whole number").arg(option)};
  return value;
}

double parseRealNumber(const QString& text, const QString& option) {
  bool ok = false;
  const double value = text.toDouble(&ok);
  if (!ok || !std::isfinite(value)) {
    throw UsageError{QStringLiteral("%1 must be a number").arg(option)};
  }
  return value;
}

std::optional<QString> toolDataDirectory() {
  const QDir here(QCoreApplication::applicationDirPath());
  // The folder beside the executable wins; a candidate counts only if it contains "assets".
  for (const QString& candidate : {here.filePath("data"), here.filePath("../data")}) {
    if (QDir(candidate).exists(QStringLiteral("assets"))) return QDir::cleanPath(candidate);
  }
  return std::nullopt;
}
