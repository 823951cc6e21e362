// Speed of the simulation: the ten optimal solves, each with its completion (the fanfare
// where the target is met), then the farewell, as one key script. Reported as the ratio of
// game time to wall time (real_time_ratio), once inside this process and once as the whole
// torikago-sim program, start-up included.

#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "board/catalogue.h"
#include "game/game.h"
#include "game/key_in.h"
#include "host/posix/posix_storage.h"
#include "host/sim/key_script.h"
#include "host/sim/sim_host.h"
#include "pc98/game_files.h"
#include "pc98/machine.h"
#include "solver/solve.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace torikago;

// Every stage from the menu with its optimal keys and a key for the completion message,
// then Q: the farewell.
const std::string& script() {
  static const std::string keys = [] {
    board::Catalogue c;
    board::data_yomi(c);
    solver::Solver solver;
    std::string k;
    for (int s = 0; s < board::kStages; ++s) {
      const solver::Solution best = solver.solve(c, s);
      k += static_cast<char>('0' + s);
      for (int m = 0; m < best.fewest; ++m) k += game::direction_digit(best.moves[m]);
      k += 'x';
    }
    return k + 'q';
  }();
  return keys;
}

// A folder with the picture file and a fresh best-moves file, made anew for each run.
const fs::path& folder() {
  static const fs::path dir = [] {
    const fs::path d =
        fs::temp_directory_path() / ("torikago_sim_bench_" + std::to_string(getpid()));
    fs::create_directories(d);
    fs::copy_file(fs::path(TORIKAGO_BUILD_DIR) / "data" / torikago::pc98::kPictureFile,
                  d / torikago::pc98::kPictureFile, fs::copy_options::overwrite_existing);
    return d;
  }();
  return dir;
}

void fresh_records() {
  std::ofstream(folder() / torikago::pc98::kBestMovesFile, std::ios::binary)
      << "00000000000000000000";
}

void BM_SimTenSolvesInProcess(benchmark::State& state) {
  const fs::path was = fs::current_path();
  fs::current_path(folder());
  double game_seconds = 0;
  double wall_seconds = 0;
  for (auto _ : state) {
    state.PauseTiming();
    fresh_records();
    sim::SimOptions options;
    options.tape = sim::parse_key_tape(script()).tape;
    host::PosixStorage files;
    options.storage = &files;
    sim::SimHost host(std::move(options));
    auto machine = std::make_unique<pc98::Machine>(host);
    state.ResumeTiming();
    const auto t0 = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(game::run_program(*machine));
    wall_seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    game_seconds += static_cast<double>(machine->now()) / 1e6;
  }
  fs::current_path(was);
  state.counters["game_s"] = game_seconds / static_cast<double>(state.iterations());
  state.counters["real_time_ratio"] = game_seconds / wall_seconds;
}
BENCHMARK(BM_SimTenSolvesInProcess)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The program as a user runs it: exec, start-up, the run, the exit.
void BM_SimTenSolvesProgram(benchmark::State& state) {
  // TORIKAGO_SIM_PROGRAM names another build of the program, to compare two side by side.
  const char* other = std::getenv("TORIKAGO_SIM_PROGRAM");
  const std::string program = other != nullptr ? other : TORIKAGO_SIM;
  const std::string dir = folder().string();
  const std::string keys = script();
  // The game time of this script, from one run inside this process.
  double game_seconds = 0;
  {
    const fs::path was = fs::current_path();
    fs::current_path(folder());
    fresh_records();
    sim::SimOptions options;
    options.tape = sim::parse_key_tape(keys).tape;
    host::PosixStorage files;
    options.storage = &files;
    sim::SimHost host(std::move(options));
    auto machine = std::make_unique<pc98::Machine>(host);
    game::run_program(*machine);
    game_seconds = static_cast<double>(machine->now()) / 1e6;
    fs::current_path(was);
  }
  double wall_seconds = 0;
  for (auto _ : state) {
    state.PauseTiming();
    fresh_records();
    state.ResumeTiming();
    const auto t0 = std::chrono::steady_clock::now();
    const char* argv[] = {program.c_str(), "--dir", dir.c_str(), "--keys", keys.c_str(), nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, const_cast<char**>(argv), environ) !=
        0) {
      state.SkipWithError("cannot start torikago-sim");
      return;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    wall_seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("torikago-sim failed");
      return;
    }
  }
  state.counters["game_s"] = game_seconds;
  state.counters["real_time_ratio"] =
      game_seconds * static_cast<double>(state.iterations()) / wall_seconds;
}
BENCHMARK(BM_SimTenSolvesProgram)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
