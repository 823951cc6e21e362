// The time of one hint, as the game asks it: the next move of a fewest-move solve from a
// position of a stage being played. For every stage, positions reached by random plays
// (a fixed seed, 1 to 40 moves from the start) are asked one by one; the counters give
// the slowest and the mean answer in milliseconds.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <vector>

#include "board/rules.h"
#include "solver/stage_hints.h"

namespace {

using namespace torikago;

constexpr int kPositions = 12;

std::vector<board::Board> random_positions(const board::Catalogue& c, int stage) {
  std::mt19937 random(1234 + static_cast<unsigned>(stage));
  std::vector<board::Board> out;
  board::NullView none;
  while (static_cast<int>(out.size()) < kPositions) {
    board::Board b;
    board::hokosettei(b);
    b.men = static_cast<std::int16_t>(stage);
    board::syoki(b, c, none);
    b.st = 1;
    const int moves = 1 + static_cast<int>(random() % 40);
    bool solved = false;
    for (int i = 0; i < moves && !solved; ++i) {
      int d = 1 + static_cast<int>(random() % 4);
      if (b.st > 1 && d == b.te[b.st - 1]) d = d % 4 + 1;
      board::ugokasu(b, c, d, none);
      solved = board::hantei(b, c) != 0;
      ++b.st;
    }
    if (!solved) out.push_back(b);
  }
  return out;
}

void BM_HintFromRandomPositions(benchmark::State& state) {
  board::Catalogue c;
  board::data_yomi(c);
  const int stage = static_cast<int>(state.range(0));
  const std::vector<board::Board> positions = random_positions(c, stage);
  const solver::StageHints hints(c, stage);
  double slowest = 0, total = 0;
  int asked = 0;
  for (auto _ : state) {
    for (const board::Board& b : positions) {
      const auto t0 = std::chrono::steady_clock::now();
      benchmark::DoNotOptimize(hints.next_move(b));
      const double ms =
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
      slowest = std::max(slowest, ms);
      total += ms;
      ++asked;
    }
  }
  state.counters["slowest_ms"] = slowest;
  state.counters["mean_ms"] = total / asked;
}
BENCHMARK(BM_HintFromRandomPositions)
    ->DenseRange(0, 9)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
