#pragma once

#include <QHash>
#include <QStringList>
#include <optional>

// The "--name value" options and the remaining plain arguments of a subcommand.
struct ToolOptions {
  QHash<QString, QString> values;
  QStringList positional;

  std::optional<QString> value(const QString& name) const {
    const auto found = values.constFind(name);
    if (found == values.constEnd()) return std::nullopt;
    return *found;
  }
};

// Splits `arguments` into options and plain arguments. Throws UsageError for an
// option not in `known`, one without a value or given twice, a missing option
// of `required`, or a plain argument when `positionalAllowed` is false.
ToolOptions parseToolOptions(const QStringList& arguments, const QStringList& known,
                             const QStringList& required, bool positionalAllowed);

// A whole number; throws UsageError naming `option` otherwise.
qint64 parseWholeNumber(const QString& text, const QString& option);
// A real number; throws UsageError naming `option` otherwise.
double parseRealNumber(const QString& text, const QString& option);

// The data folder beside the tool, or one level up (the build tree).
std::optional<QString> toolDataDirectory();
