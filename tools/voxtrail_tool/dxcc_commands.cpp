#include "dxcc_commands.h"

#include <optional>

#include "dxcc/prefix_data.h"
#include "dxcc/prefix_map.h"

namespace {

QString zoneText(const std::optional<int>& zone) {
  return zone.has_value() ? QString::number(*zone) : QString();
}

int printDxcc(const QStringList& arguments, QTextStream& out, QTextStream&) {
  if (arguments.isEmpty()) {
    throw UsageError{QStringLiteral("no callsign given")};
  }
  PrefixMap prefixes;
  prefixes.assign(parsePrefixRows());
  for (const QString& callsign : arguments) {
    out << callsign << '\t' << prefixes.findCallsignDxccId(callsign) << '\t'
        << prefixes.findCallSignContinent(callsign) << '\t'
        << zoneText(prefixes.findCallsignCqZone(callsign)) << '\t'
        << zoneText(prefixes.findCallsignItuZone(callsign)) << '\n';
  }
  return kExitOk;
}

}  // namespace

std::vector<Command> dxccCommands() {
  return {
      {"dxcc", "CALL...", printDxcc},
  };
}
