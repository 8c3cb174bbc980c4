#include <benchmark/benchmark.h>

#include "callsign/callsign_loader.h"
#include "common/asset_store.h"
#include "common/await_task.h"
#include "contest_type/contest_registry.h"
#include "contest_type/contest_type.h"
#include "contest_type/station_exchange_config.h"
#include "dxcc/built_in_dxcc.h"
#include "random/session_random.h"
#include "support/bench_application.h"
#include "training/contest_answer_generator.h"

namespace {

QStringList loadShippedPool() {
  DirectoryAssetStore assets(QStringLiteral(VOXTRAIL_DATA_DIR));
  CallsignLoader loader(assets);
  awaitTask(loader.loadCallsigns());
  return loader.callsigns();
}

ContestAnswer firstAnswer(const QStringList& pool) {
  SessionRandom random(42);
  ContestAnswerGenerator generator(
      pool,
      ContestRegistry::byId(QStringLiteral("CQ-WW-SSB"))
          .createContestType(builtInDxcc(), QStringLiteral("DL1ABC"), StationExchangeConfig()),
      TrainingMode::pileup, random);
  return generator.generateAnswer();
}

// What starting a run costs: reading the shipped callsign list, cleaning it up
// into the pool and drawing the first station.
void BM_BuildPoolAndDrawOneAnswer(benchmark::State& state) {
  ensureApplication();
  builtInDxcc();
  qsizetype lines = 0;
  for (auto _ : state) {
    const QStringList pool = loadShippedPool();
    lines = pool.size();
    benchmark::DoNotOptimize(firstAnswer(pool));
  }
  state.counters["lines"] = static_cast<double>(lines);
}
BENCHMARK(BM_BuildPoolAndDrawOneAnswer)->Unit(benchmark::kMillisecond);

// The same with the list already read: the clean-up and the first draw.
void BM_DrawFirstAnswerFromLoadedList(benchmark::State& state) {
  ensureApplication();
  builtInDxcc();
  const QStringList pool = loadShippedPool();
  for (auto _ : state) {
    benchmark::DoNotOptimize(firstAnswer(pool));
  }
}
BENCHMARK(BM_DrawFirstAnswerFromLoadedList)->Unit(benchmark::kMillisecond);

}  // namespace
