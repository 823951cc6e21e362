// The generator's speed: kept stages per second on one thread for each band and each way
// of making candidates, the same on 1 and 8 threads, and the time of the stage of the day. Figures
// for the note; never run by the test command.

#include <benchmark/benchmark.h>

#include "generate/daily.h"
#include "generate/generator.h"

namespace {

using namespace torikago::generate;

const char* const kBands[] = {"easy", "medium", "hard", "expert"};

void BM_Generate(benchmark::State& state) {
  Request q;
  q.band = *parse_band(kBands[state.range(0)]);
  q.method = state.range(1) == 0 ? Method::kRandom : Method::kClimb;
  q.count = 5;
  q.threads = 1;
  std::uint64_t seed = 1, kept = 0, candidates = 0, moves = 0, dead = 0;
  for (auto _ : state) {
    q.seed = seed++;
    const Generated g = generate(q);
    kept += g.kept.size();
    candidates += g.candidates;
    for (const Kept& k : g.kept) {
      moves += static_cast<std::uint64_t>(k.rating.fewest);
      dead += static_cast<std::uint64_t>(k.rating.dead_per_mille);
    }
  }
  state.SetLabel(std::string(kBands[state.range(0)]) +
                 (state.range(1) == 0 ? " random" : " climb"));
  state.counters["stages/s"] =
      benchmark::Counter(static_cast<double>(kept), benchmark::Counter::kIsRate);
  state.counters["candidates/stage"] =
      kept ? static_cast<double>(candidates) / static_cast<double>(kept) : 0;
  state.counters["mean fewest"] = kept ? static_cast<double>(moves) / static_cast<double>(kept) : 0;
  state.counters["mean dead %"] =
      kept ? static_cast<double>(dead) / 10.0 / static_cast<double>(kept) : 0;
}
BENCHMARK(BM_Generate)
    ->ArgsProduct({{0, 1, 2, 3}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(4);

// A pack of ten of each band on 1 and 8 threads, whole packs one after another: kept stages a
// second of the wall clock (the threads' time would hide a wait for the slowest).
void BM_GenerateOnThreads(benchmark::State& state) {
  Request q;
  q.band = *parse_band(kBands[state.range(0)]);
  q.count = 10;
  q.threads = static_cast<int>(state.range(1));
  std::uint64_t seed = 1, kept = 0;
  for (auto _ : state) {
    q.seed = seed++;
    kept += generate(q).kept.size();
  }
  state.SetLabel(std::string(kBands[state.range(0)]) + " on " + std::to_string(q.threads));
  state.counters["stages/s"] =
      benchmark::Counter(static_cast<double>(kept), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_GenerateOnThreads)
    ->ArgsProduct({{0, 1, 2}, {1, 8}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(12)
    ->UseRealTime();
BENCHMARK(BM_GenerateOnThreads)
    ->ArgsProduct({{3}, {1, 8}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2)
    ->UseRealTime();

void BM_Daily(benchmark::State& state) {
  int day = 1;
  for (auto _ : state) {
    const Date d{2027, 1 + (day - 1) / 28 % 12, 1 + (day - 1) % 28};
    benchmark::DoNotOptimize(daily_pack(d));
    ++day;
  }
}
BENCHMARK(BM_Daily)->Unit(benchmark::kMillisecond)->Iterations(60);

}  // namespace

BENCHMARK_MAIN();
