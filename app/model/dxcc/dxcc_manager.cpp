#include "dxcc/dxcc_manager.h"

#include "common/error_text.h"
#include "db/app_database.h"
#include "dxcc/prefix_data.h"
#include "logging/app_logger.h"

namespace {

const QString kTag = QStringLiteral("dxcc");

// The built-in table's edition, logged when the cache is seeded from it.
constexpr int kBundledDataVersion = 1;

}  // namespace

DxccManager::DxccManager(AppDatabase& database) : database_(database) {}

QCoro::Task<QList<PrefixRow>> DxccManager::loadSnapshot() {
  QList<PrefixRow> rows;
  try {
    const QList<PrefixTableData> cached = co_await database_.selectPrefixes();
    rows.reserve(cached.size());
    for (const PrefixTableData& row : cached) {
      rows.append({row.call, row.dxccId, row.continent, row.cqz, row.ituz});
    }
  } catch (...) {
    log().warn(QStringLiteral("dxcc cache read failed, loading bundled data"), kTag,
               errorText(std::current_exception()));
    rows.clear();
  }
  co_return rows;
}

QCoro::Task<> DxccManager::loadDxcc() {
  const QList<PrefixRow> snapshot = co_await loadSnapshot();
  if (!snapshot.isEmpty()) {
    assign(snapshot);
    log().info(QStringLiteral("dxcc loaded"), kTag,
               {{QStringLiteral("source"), "db"}, {QStringLiteral("rows"), snapshot.size()}});
    co_return;
  }

  const QList<PrefixRow> rows = parsePrefixRows();
  // The database's thread writes the cache while the map is built here; the
  // map takes its place once the write is over.
  QCoro::Task<> writing = replacePrefixes(rows);
  PrefixMap built;
  built.assign(rows);
  try {
    co_await writing;
  } catch (...) {
    log().warn(QStringLiteral("dxcc cache write failed, continuing without cache"), kTag,
               errorText(std::current_exception()));
  }
  prefixes_ = std::move(built);
  log().info(QStringLiteral("dxcc loaded"), kTag,
             {{QStringLiteral("source"), "bundled"},
              {QStringLiteral("rows"), rows.size()},
              {QStringLiteral("dataVersion"), kBundledDataVersion}});
}

QCoro::Task<> DxccManager::replacePrefixes(QList<PrefixRow> rows) {
  if (rows.isEmpty()) co_return;
  QList<PrefixTableCompanion> companions;
  companions.reserve(rows.size());
  for (const PrefixRow& row : rows) {
    companions.append({row.call, row.dxccId, row.continent, row.cqz, row.ituz});
  }
  co_await database_.replacePrefixes(std::move(companions));
}

void DxccManager::assign(const QList<PrefixRow>& rows) {
  prefixes_.assign(rows);
}

int DxccManager::findCallsignDxccId(const QString& callsign) const {
  return prefixes_.findCallsignDxccId(callsign);
}

QString DxccManager::findCallSignContinent(const QString& callsign) const {
  return prefixes_.findCallSignContinent(callsign);
}

std::optional<int> DxccManager::findCallsignCqZone(const QString& callsign) const {
  return prefixes_.findCallsignCqZone(callsign);
}

std::optional<int> DxccManager::findCallsignItuZone(const QString& callsign) const {
  return prefixes_.findCallsignItuZone(callsign);
}

QString DxccManager::findCallsignDxccPrefix(const QString& callsign) const {
  const int entity = prefixes_.findCallsignDxccId(callsign);
  return entity < 0 ? QString() : prefixes_.entityPrefix(entity);
}
