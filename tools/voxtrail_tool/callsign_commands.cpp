#include "callsign_commands.h"

#include "callsign/extract_prefix.h"
#include "callsign/normalize_callsign.h"

namespace {

void requireCallsigns(const QStringList& arguments) {
  if (arguments.isEmpty()) {
    throw UsageError{QStringLiteral("no callsign given")};
  }
}

int printPrefixes(const QStringList& arguments, QTextStream& out, QTextStream&) {
  requireCallsigns(arguments);
  for (const QString& callsign : arguments) {
    out << callsign << '\t' << extractPrefix(callsign) << '\n';
  }
  return kExitOk;
}

int printNormalized(const QStringList& arguments, QTextStream& out, QTextStream&) {
  requireCallsigns(arguments);
  for (const QString& callsign : arguments) {
    out << normalizeCallsign(callsign) << '\n';
  }
  return kExitOk;
}

}  // namespace

std::vector<Command> callsignCommands() {
  return {
      {"prefix", "CALL...", printPrefixes},
      {"normalize", "CALL...", printNormalized},
  };
}
