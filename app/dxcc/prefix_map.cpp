#include "dxcc/prefix_map.h"

#include "common/extract_prefix.h"
#include "logging/app_logger.h"

void PrefixMap::assign(const QList<PrefixRow>& rows) {
  QList<PrefixRow> kept;
  QHash<QString, qsizetype> index;
  kept.reserve(rows.size());
  index.reserve(rows.size());
  for (const PrefixRow& row : rows) {
    if (index.contains(row.call)) {
      log().warn(QStringLiteral("duplicate dxcc prefix"), QStringLiteral("dxcc"), std::nullopt,
                 {{QStringLiteral("call"), row.call}});
      continue;
    }
    index.insert(row.call, kept.size());
    kept.append(row);
  }
  rows_ = std::move(kept);
  indexByCall_ = std::move(index);
}

const PrefixRow* PrefixMap::findMatch(const QString& callsign) const {
  for (QString prefix = extractPrefix(callsign); !prefix.isEmpty(); prefix.chop(1)) {
    const auto found = indexByCall_.constFind(prefix);
    if (found != indexByCall_.constEnd()) return &rows_[*found];
  }
  return nullptr;
}

int PrefixMap::findCallsignDxccId(const QString& callsign) const {
  const PrefixRow* match = findMatch(callsign);
  return match != nullptr ? match->dxccId : -1;
}

QString PrefixMap::findCallSignContinent(const QString& callsign) const {
  const PrefixRow* match = findMatch(callsign);
  return match != nullptr ? match->continent : QString();
}

std::optional<int> PrefixMap::findCallsignCqZone(const QString& callsign) const {
  const PrefixRow* match = findMatch(callsign);
  return match != nullptr ? match->cqz : std::nullopt;
}

std::optional<int> PrefixMap::findCallsignItuZone(const QString& callsign) const {
  const PrefixRow* match = findMatch(callsign);
  return match != nullptr ? match->ituz : std::nullopt;
}
