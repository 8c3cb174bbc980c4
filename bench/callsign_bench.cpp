#include <benchmark/benchmark.h>

#include <QString>
#include <QStringList>

#include "callsign/extract_prefix.h"
#include "callsign/normalize_callsign.h"

namespace {

// Callsigns as they arrive from the pool and the input fields: plain calls of
// many prefix shapes, portable designators, and typed text with stray blanks.
const QStringList& callsigns() {
  static const QStringList list = {
      QStringLiteral("W1AW"),     QStringLiteral("K1ABC"),   QStringLiteral("JA1ABC"),
      QStringLiteral("4X6TT"),    QStringLiteral("9A1A"),    QStringLiteral("2E0ABC"),
      QStringLiteral("E73A"),     QStringLiteral("S51A"),    QStringLiteral("VP2EXX"),
      QStringLiteral("W10XYZ"),   QStringLiteral("DL/W1AW"), QStringLiteral("W1AW/P"),
      QStringLiteral("OH2BH"),    QStringLiteral("VK2IO"),   QStringLiteral("ZS6DN"),
      QStringLiteral("PY2XB"),    QStringLiteral("LU1FAM"),  QStringLiteral("UA9CDC"),
      QStringLiteral("EA8/DL1A"), QStringLiteral("3D2AG/P"), QStringLiteral(" dl1abc "),
      QStringLiteral("g4abc\t"),  QStringLiteral("ve3xyz"),  QStringLiteral("JH1ABC/1"),
  };
  return list;
}

void BM_ExtractPrefix(benchmark::State& state) {
  for (auto _ : state) {
    for (const QString& callsign : callsigns()) {
      benchmark::DoNotOptimize(extractPrefix(callsign));
    }
  }
  state.SetItemsProcessed(state.iterations() * callsigns().size());
}
BENCHMARK(BM_ExtractPrefix);

void BM_NormalizeCallsign(benchmark::State& state) {
  for (auto _ : state) {
    for (const QString& callsign : callsigns()) {
      benchmark::DoNotOptimize(normalizeCallsign(callsign));
    }
  }
  state.SetItemsProcessed(state.iterations() * callsigns().size());
}
BENCHMARK(BM_NormalizeCallsign);

}  // namespace
