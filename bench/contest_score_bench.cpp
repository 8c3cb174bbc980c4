#include <benchmark/benchmark.h>

#include <QList>
#include <QStringList>

#include "contest_type/contest_registry.h"
#include "contest_type/contest_type.h"
#include "contest_type/station_exchange_config.h"
#include "db/table/qso_table.h"
#include "dxcc/built_in_dxcc.h"
#include "support/bench_application.h"

namespace {

// 500 contacts of one run over many entities, continents and prefixes; every
// tenth one repeats an earlier station, as a busy run does.
const QList<QsoTableData>& runOf500Contacts() {
  static const QList<QsoTableData> qsos = [] {
    const QStringList prefixes = {
        QStringLiteral("W"),  QStringLiteral("K"),  QStringLiteral("N"),  QStringLiteral("VE"),
        QStringLiteral("DL"), QStringLiteral("G"),  QStringLiteral("F"),  QStringLiteral("I"),
        QStringLiteral("JA"), QStringLiteral("UA"), QStringLiteral("VK"), QStringLiteral("ZS"),
        QStringLiteral("PY"), QStringLiteral("LU"), QStringLiteral("OH"), QStringLiteral("EA"),
        QStringLiteral("KH"), QStringLiteral("KL"), QStringLiteral("BY"), QStringLiteral("HL"),
        QStringLiteral("SP"), QStringLiteral("OK"), QStringLiteral("YB"), QStringLiteral("ZL"),
    };
    QList<QsoTableData> rows;
    for (int i = 0; i < 500; ++i) {
      const int station = i % 10 == 9 ? i - 5 : i;
      QsoTableData row;
      row.id = i + 1;
      row.utcInSeconds = i * 12;
      row.runId = QStringLiteral("0b7e2c4a-1d3f-4e5a-8b6c-7d8e9f0a1b2c");
      row.stationCallsign = QStringLiteral("DL1ABC");
      row.callsign = prefixes[station % prefixes.size()] + QString::number(station % 10) +
                     QChar(u'A' + station % 26) + QChar(u'A' + (station / 26) % 26);
      row.callsignCorrect = row.callsign;
      row.exchange = QString::number(station % 40 + 1);
      row.exchangeCorrect = row.exchange;
      rows.append(row);
    }
    return rows;
  }();
  return qsos;
}

// Scoring the whole run, as after every logged contact (goal: under 1 ms).
void BM_CalculateScore(benchmark::State& state) {
  ensureApplication();
  const ContestDefinition& definition =
      *ContestRegistry::definitions().at(static_cast<qsizetype>(state.range(0)));
  const auto contestType =
      definition.createContestType(builtInDxcc(), QStringLiteral("DL1ABC"), {});
  const auto calculator = contestType->scoreCalculator();
  const QList<QsoTableData>& qsos = runOf500Contacts();
  for (auto _ : state) {
    benchmark::DoNotOptimize(calculator->calculateScore(qsos));
  }
  state.SetLabel(definition.id().toStdString());
  state.SetItemsProcessed(state.iterations() * qsos.size());
}
BENCHMARK(BM_CalculateScore)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);

}  // namespace
