// Speed of the solver: all ten stages and stage 7 alone, on one thread and on every
// processor; each stage alone; the compact tilt; and a hint from random positions of each
// stage. Peak memory of the process is reported as the counter peak_rss_mb.

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <thread>
#include <vector>

#include "board/catalogue.h"
#include "solver/compact_stage.h"
#include "solver/next_move.h"
#include "solver/solve.h"
#include "solver/stage_hints.h"

namespace {

using torikago::board::Catalogue;
using torikago::solver::Solver;

const Catalogue& stages() {
  return torikago::board::builtin_catalogue();
}

double peak_rss_mb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // Linux gives kilobytes
}

int all_cores() {
  return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

// Argument: threads, 0 for one per processor.
int threads_of(const benchmark::State& state) {
  return state.range(0) == 0 ? all_cores() : static_cast<int>(state.range(0));
}

void BM_SolveAllStages(benchmark::State& state) {
  Solver solver(threads_of(state));
  std::uint64_t positions = 0;
  for (auto _ : state) {
    positions = 0;
    for (int s = 0; s < torikago::board::kStages; ++s) {
      const auto solution = solver.solve(stages(), s);
      positions += solution.states;
      benchmark::DoNotOptimize(solution);
    }
  }
  state.counters["threads"] = threads_of(state);
  state.counters["states"] = static_cast<double>(positions);
  state.counters["peak_rss_mb"] = peak_rss_mb();
}
BENCHMARK(BM_SolveAllStages)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SolveStage7(benchmark::State& state) {
  Solver solver(threads_of(state));
  for (auto _ : state) benchmark::DoNotOptimize(solver.solve(stages(), 7));
  state.counters["threads"] = threads_of(state);
}
BENCHMARK(BM_SolveStage7)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// A fresh one-thread solver each time: its tables are allocated anew.
void BM_SolveStage(benchmark::State& state) {
  const int stage = static_cast<int>(state.range(0));
  std::uint64_t positions = 0;
  for (auto _ : state) {
    Solver solver;
    positions = solver.solve(stages(), stage).states;
  }
  state.counters["states"] = static_cast<double>(positions);
  state.counters["states_per_s"] = benchmark::Counter(
      static_cast<double>(positions), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_SolveStage)->DenseRange(0, 9)->Unit(benchmark::kMillisecond);

// One tilt of the largest stage, over positions met in random play.
void BM_Tilt(benchmark::State& state) {
  static torikago::solver::CompactStage s;
  torikago::solver::make_compact_stage(s, stages(), 7);
  std::vector<torikago::solver::Position> positions;
  torikago::solver::Position p = s.start;
  std::uint32_t r = 1;
  for (int i = 0; i < 4096; ++i) {
    r = r * 1103515245u + 12345u;
    p = torikago::solver::tilt(s, p, static_cast<int>(r >> 16) % 4 + 1);
    if (p.birds == 0 || r % 64 == 0) p = s.start;
    positions.push_back(p);
  }
  std::size_t i = 0;
  int d = 1;
  for (auto _ : state) {
    benchmark::DoNotOptimize(torikago::solver::tilt(s, positions[i], d));
    i = (i + 1) % positions.size();
    d = d % 4 + 1;
  }
}
BENCHMARK(BM_Tilt);

// A hint from random reachable positions of a stage: random play of 0 to 59 moves from the
// start (never solving), then the next move within the moves left. Arguments: the stage,
// the threads (0: one per processor). Reports the median, the 99th percentile and the worst
// time of one hint. Positions: 1,000 per stage unless TORIKAGO_HINT_POSITIONS says otherwise.
void BM_HintFromRandomPositions(benchmark::State& state) {
  using namespace torikago::solver;
  const int stage = static_cast<int>(state.range(0));
  const int threads = state.range(1) == 0 ? all_cores() : static_cast<int>(state.range(1));
  const char* wanted = std::getenv("TORIKAGO_HINT_POSITIONS");
  const int count = wanted != nullptr ? std::max(1, std::atoi(wanted)) : 1000;
  const StageHints hints(stages(), stage, threads);
  const CompactStage& s = hints.compact();
  std::mt19937 random(static_cast<unsigned>(stage) * 7919u + 1);
  struct Sample {
    Position p;
    int left;
  };
  std::vector<Sample> samples;
  for (int n = 0; n < count; ++n) {
    Position p = s.start;
    int made = 0;
    int last = 0;
    for (int m = static_cast<int>(random() % 60); m > 0; --m) {
      const int d = static_cast<int>(random() % 4) + 1;
      const Position q = tilt(s, p, d);
      if (d == last || q.birds == 0) continue;
      p = q;
      last = d;
      ++made;
    }
    samples.push_back(Sample{p, torikago::board::kMoveLimit - made});
  }
  std::vector<double> ms;
  int dead = 0;
  for (auto _ : state) {
    ms.clear();
    dead = 0;
    for (const Sample& k : samples) {
      const auto t0 = std::chrono::steady_clock::now();
      const NextMove hint = hints.next_move(k.p, k.left);
      ms.push_back(
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
      dead += !hint.solvable;
    }
  }
  std::sort(ms.begin(), ms.end());
  state.counters["threads"] = threads;
  state.counters["positions"] = static_cast<double>(samples.size());
  state.counters["dead_ends"] = dead;
  state.counters["median_ms"] = ms[ms.size() / 2];
  state.counters["p99_ms"] = ms[ms.size() * 99 / 100];
  state.counters["worst_ms"] = ms.back();
}
BENCHMARK(BM_HintFromRandomPositions)
    ->ArgsProduct({benchmark::CreateDenseRange(0, 9, 1), {1}})
    ->Args({7, 0})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
