// Speed of the solver: all ten stages, each stage alone, and the compact tilt.
// Peak memory of the process is reported as the counter peak_rss_mb.

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <vector>

#include "board/catalogue.h"
#include "solver/compact_stage.h"
#include "solver/solve.h"

namespace {

using torikago::board::Catalogue;
using torikago::solver::Solver;

const Catalogue& stages() {
  static const Catalogue c = [] {
    Catalogue k;
    torikago::board::data_yomi(k);
    return k;
  }();
  return c;
}

double peak_rss_mb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // Linux gives kilobytes
}

void BM_SolveAllStages(benchmark::State& state) {
  Solver solver;
  std::uint64_t positions = 0;
  for (auto _ : state) {
    positions = 0;
    for (int s = 0; s < torikago::board::kStages; ++s) {
      const auto solution = solver.solve(stages(), s);
      positions += solution.states;
      benchmark::DoNotOptimize(solution);
    }
  }
  state.counters["states"] = static_cast<double>(positions);
  state.counters["peak_rss_mb"] = peak_rss_mb();
}
BENCHMARK(BM_SolveAllStages)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// A fresh solver each time, as the program uses it: its tables are allocated anew.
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

}  // namespace

BENCHMARK_MAIN();
