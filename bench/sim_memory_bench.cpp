// Peak memory of a long simulated run: torikago-sim typing 1,000 and then 100,000 random
// keys (digits pick and tilt, B, R and M; never Q), each run in a process of its own so
// that its peak resident size is its own. What a run keeps must not grow with its length.

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "pc98/game_files.h"

namespace {

namespace fs = std::filesystem;

// The same keys every time: a small linear congruential generator.
std::string random_keys(std::int64_t n) {
  static constexpr char kKeys[] = "01234567892468246824682468brm";
  std::uint32_t x = 12345;
  std::string keys;
  for (std::int64_t i = 0; i < n; ++i) {
    x = x * 1664525u + 1013904223u;
    keys += kKeys[(x >> 16) % (sizeof kKeys - 1)];
  }
  return keys;
}

// Runs torikago-sim with the keys in a fresh folder; returns its peak resident size in
// kB, or -1 when it did not run to its usual end (stopped waiting for keys).
long run_sim(const std::string& keys) {
  const fs::path dir =
      fs::temp_directory_path() / ("torikago-memory-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const fs::path data = fs::path(TORIKAGO_BUILD_DIR) / "data";
  fs::copy_file(data / torikago::pc98::kPictureFile, dir / torikago::pc98::kPictureFile,
                fs::copy_options::overwrite_existing);
  fs::copy_file(data / torikago::pc98::kBestMovesFile, dir / torikago::pc98::kBestMovesFile,
                fs::copy_options::overwrite_existing);
  const fs::path script = dir / "keys";
  std::ofstream(script, std::ios::binary) << keys;
  const pid_t child = ::fork();
  if (child == 0) {
    const std::string dir_text = dir.string(), script_text = script.string();
    ::execl(TORIKAGO_SIM, TORIKAGO_SIM, "--dir", dir_text.c_str(), "--keys-file",
            script_text.c_str(), "--max-seconds", "10000000", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  int status = 0;
  rusage usage{};
  const bool waited = child > 0 && ::wait4(child, &status, 0, &usage) == child;
  fs::remove_all(dir);
  constexpr int kStopped = 3;  // the script ran dry: the whole script was played
  if (!waited || !WIFEXITED(status) || WEXITSTATUS(status) != kStopped) return -1;
  return usage.ru_maxrss;
}

void BM_SimPeakMemory(benchmark::State& state) {
  const std::string keys = random_keys(state.range(0));
  long peak = 0;
  for (auto _ : state) {
    peak = run_sim(keys);
    if (peak < 0) state.SkipWithError("torikago-sim did not play the whole script");
  }
  state.counters["peak_kB"] = static_cast<double>(peak);
}
BENCHMARK(BM_SimPeakMemory)->Arg(1000)->Arg(100000)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
