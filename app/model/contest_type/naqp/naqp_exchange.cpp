#include "contest_type/naqp/naqp_exchange.h"

#include <QStringList>

#include "contest_type/exchange_groups.h"
#include "contest_type/naqp/naqp_location.h"
#include "contest_type/naqp/naqp_names.h"
#include "contest_type/received_exchange.h"

QString receivedNaqp(SessionRandom& random, const QString& callerCallsign,
                     const DxccManager& dxccManager) {
  static const QList<int> weights = [] {
    QList<int> all;
    for (const WeightedName& entry : naqpNames()) all.append(entry.weight);
    return all;
  }();
  const QString name = QString::fromLatin1(naqpNames()[pickWeighted(random, weights)].name);
  const std::optional<QString> location = receivedNaqpLocation(random, callerCallsign, dxccManager);
  return location ? name + u' ' + *location : name;
}

QString processNaqpExchange(const QString& typed) {
  return joinedExchangeGroups(typed);
}

std::optional<QString> naqpLoggedLocation(const QString& exchange) {
  const QStringList groups = exchangeGroups(exchange);
  if (groups.size() < 2) return std::nullopt;
  if (groups.last() == u"DC") return QStringLiteral("MD");
  return groups.last();
}
