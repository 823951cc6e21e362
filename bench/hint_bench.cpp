// The time of one hint, as the game asks it: the next move of a fewest-move solve from a
// position of a stage being played. For every stage, positions reached by random plays
// (a fixed seed, 1 to 40 moves from the start) are asked one by one; the counters give
// the slowest, the median and the mean answer in milliseconds, from the stage's hints
// (its distance table) and from a search alone. A third benchmark builds each stage's
// distance table: its time, its positions and the megabytes it keeps.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <vector>

#include "board/rules.h"
#include "random_play.h"
#include "solver/distance_table.h"
#include "solver/hint_service.h"

namespace {

using namespace torikago;

constexpr int kPositions = 12;

std::vector<board::Board> random_positions(const board::Catalogue& c, int stage) {
  std::mt19937 random(1234 + static_cast<unsigned>(stage));
  std::vector<board::Board> out;
  while (static_cast<int>(out.size()) < kPositions) {
    const int moves = 1 + static_cast<int>(random() % 40);
    board::Board b;
    if (bench::random_play(c, stage, moves, random, b)) out.push_back(b);
  }
  return out;
}

// Asks `ask` from every position, once per iteration, and reports the answers' times.
template <typename Ask>
void time_answers(benchmark::State& state, const std::vector<board::Board>& positions,
                  const Ask& ask) {
  std::vector<double> ms;
  for (auto _ : state) {
    for (const board::Board& b : positions) {
      const auto t0 = std::chrono::steady_clock::now();
      benchmark::DoNotOptimize(ask(b));
      ms.push_back(
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
  }
  std::sort(ms.begin(), ms.end());
  double total = 0;
  for (double m : ms) total += m;
  state.counters["slowest_ms"] = ms.back();
  state.counters["median_ms"] = ms[ms.size() / 2];
  state.counters["mean_ms"] = total / static_cast<double>(ms.size());
}

const board::Catalogue& stages() {
  return board::builtin_catalogue();
}

void BM_HintFromRandomPositions(benchmark::State& state) {
  const int stage = static_cast<int>(state.range(0));
  // The game's own service, once its table (if the stage gets one) is ready; every
  // position is a new question.
  solver::HintService hints;
  hints.start(stages(), stage, solver::HintService::Builder::kThread);
  hints.finish_building();
  time_answers(state, random_positions(stages(), stage), [&](const board::Board& b) {
    hints.forget();
    return hints.ask(b);
  });
}
BENCHMARK(BM_HintFromRandomPositions)
    ->DenseRange(0, 9)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// What a question costs before the stage's table is ready (or on the page, which builds
// none): the hint service built at the first question, asked from positions of the stage
// one after the other, as a play asks; the first pays for the search's tables. The second
// argument is the threads the search spreads over (the desktop uses up to four).
void BM_HintBeforeTheTable(benchmark::State& state) {
  const int stage = static_cast<int>(state.range(0));
  const int threads = static_cast<int>(state.range(1));
  const std::vector<board::Board> positions = random_positions(stages(), stage);
  std::vector<double> first, later;
  for (auto _ : state) {
    solver::HintService hints;
    hints.start(stages(), stage, solver::HintService::Builder::kFirstQuestion, {}, threads);
    for (std::size_t i = 0; i < positions.size(); ++i) {
      hints.forget();
      const auto t0 = std::chrono::steady_clock::now();
      benchmark::DoNotOptimize(hints.ask(positions[i]));
      const double ms =
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
      (i == 0 ? first : later).push_back(ms);
    }
  }
  std::sort(later.begin(), later.end());
  state.counters["first_ms"] = first.front();
  state.counters["later_slowest_ms"] = later.back();
  state.counters["later_median_ms"] = later[later.size() / 2];
}
BENCHMARK(BM_HintBeforeTheTable)
    ->ArgsProduct({benchmark::CreateDenseRange(0, 9, 1), {1, 4}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

void BM_HintBySearchAlone(benchmark::State& state) {
  const int stage = static_cast<int>(state.range(0));
  solver::CompactStage s;
  solver::make_compact_stage(s, stages(), stage);
  time_answers(state, random_positions(stages(), stage), [&](const board::Board& b) {
    return solver::next_move(s, solver::position_of(s, b), solver::moves_left(b));
  });
}
BENCHMARK(BM_HintBySearchAlone)->DenseRange(0, 9)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_DistanceTableBuild(benchmark::State& state) {
  const int stage = static_cast<int>(state.range(0));
  solver::CompactStage s;
  solver::make_compact_stage(s, stages(), stage);
  for (auto _ : state) {
    const solver::DistanceTable table(s);
    state.counters["positions"] = static_cast<double>(table.positions());
    state.counters["kept_MB"] = static_cast<double>(table.bytes()) / 1e6;
  }
}
BENCHMARK(BM_DistanceTableBuild)->DenseRange(0, 9)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
