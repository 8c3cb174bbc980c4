#include <benchmark/benchmark.h>

#include <QString>
#include <QStringList>

#include "dxcc/prefix_data.h"
#include "dxcc/prefix_map.h"

namespace {

const PrefixMap& builtInMap() {
  static const PrefixMap map = [] {
    PrefixMap built;
    built.assign(parsePrefixRows());
    return built;
  }();
  return map;
}

// Callsigns of many prefix shapes: direct hits, fallbacks over one or two
// characters, portable designators and callsigns that match nothing.
const QStringList& callsigns() {
  static const QStringList list = {
      QStringLiteral("W1AW"),     QStringLiteral("VE2XYZ"),  QStringLiteral("VE3XYZ"),
      QStringLiteral("UA9ABC"),   QStringLiteral("UA3ABC"),  QStringLiteral("KL7XX"),
      QStringLiteral("JA1ABC"),   QStringLiteral("JD1ABC"),  QStringLiteral("4X6TT"),
      QStringLiteral("9A1A"),     QStringLiteral("2E0ABC"),  QStringLiteral("DL/W1AW"),
      QStringLiteral("W1AW/P"),   QStringLiteral("OH2BH"),   QStringLiteral("VK2IO"),
      QStringLiteral("ZS6DN"),    QStringLiteral("PY2XB"),   QStringLiteral("LU1FAM"),
      QStringLiteral("EA8/DL1A"), QStringLiteral("3D2AG/P"), QStringLiteral("K"),
      QStringLiteral("ZZ9ZZ"),    QStringLiteral("W10XYZ"),  QStringLiteral("JH1ABC/1"),
  };
  return list;
}

void BM_DxccLookup(benchmark::State& state) {
  const PrefixMap& map = builtInMap();
  for (auto _ : state) {
    for (const QString& callsign : callsigns()) {
      benchmark::DoNotOptimize(map.findMatch(callsign));
    }
  }
  state.SetItemsProcessed(state.iterations() * callsigns().size());
}
BENCHMARK(BM_DxccLookup);

void BM_ParseBuiltInTable(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(parsePrefixRows());
  }
}
BENCHMARK(BM_ParseBuiltInTable)->Unit(benchmark::kMillisecond);

void BM_AssignBuiltInTable(benchmark::State& state) {
  const QList<PrefixRow> rows = parsePrefixRows();
  for (auto _ : state) {
    PrefixMap map;
    map.assign(rows);
    benchmark::DoNotOptimize(map.rows().size());
  }
}
BENCHMARK(BM_AssignBuiltInTable)->Unit(benchmark::kMillisecond);

}  // namespace
