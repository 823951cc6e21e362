// torikago-solve: the fewest moves of each stage, with one solution as keypad keys.
// With stage numbers as arguments only those are solved. --threads=N searches on N threads
// (default: one per idle processor); the output is the same whatever N. It also rates a stage
// pack, prints a pack's share code, and writes the built-in stages as a pack.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "board/catalogue.h"
#include "game/key_in.h"
#include "host/posix/idle_processors.h"
#include "host/posix/pack_source.h"
#include "solver/solve.h"
#include "stages/pack_catalogue.h"
#include "stages/pack_text.h"

namespace {

// "stage S: fewest N, target T, states K, keys DIGITS", or for a stage with no solve
// within the move limit "stage S: unsolved within 60 moves, target T, states K".
std::string report_line(const torikago::solver::Solution& s) {
  std::string line = "stage " + std::to_string(s.stage) + ": ";
  if (!s.solved) {
    return line + "unsolved within " + std::to_string(torikago::board::kMoveLimit) +
           " moves, target " + std::to_string(s.target) + ", states " + std::to_string(s.states);
  }
  line += "fewest " + std::to_string(s.fewest) + ", target " + std::to_string(s.target) +
          ", states " + std::to_string(s.states) + ", keys ";
  for (int m = 0; m < s.fewest; ++m) line += torikago::game::direction_digit(s.moves[m]);
  return line;
}

constexpr const char* kUsage =
    "usage: torikago-solve [--threads=N] [STAGE...]\n"
    "       torikago-solve [--threads=N] --stages FILE|CODE\n"
    "       torikago-solve --code FILE|CODE | --export\n"
    "       torikago-solve --help | --version\n"
    "Finds the fewest moves of each stage (0 to 9; all of them when none is named) and\n"
    "prints one optimal solution per stage as keypad digits (4 left, 8 up, 6 right,\n"
    "2 down). --threads=N searches on N threads (default: one per idle processor); the\n"
    "output is the same whatever N.\n"
    "--stages solves and rates each stage of a pack the same way; --code prints a pack's\n"
    "share code once the solver has proved it; --export prints the built-in stages as a\n"
    "pack file.\n";

bool parse_threads(const char* text, int& threads);

// --stages, --code or --export, with its argument; false when the arguments are none.
bool take_pack_mode(int argc, char** argv, std::string& mode, std::string& value, int& threads,
                    std::string& error) {
  std::string positional;
  for (int a = 1; a < argc; ++a) {
    const std::string arg = argv[a];
    if (arg == "--export" || arg == "--stages" || arg == "--code") {
      if (!mode.empty()) {
        error = "one of --stages, --code and --export at a time";
        return true;
      }
      mode = arg;
      if (arg != "--export") {
        if (a + 1 == argc) {
          error = arg + " needs a stage-pack file or a stage code";
          return true;
        }
        value = argv[++a];
      }
    } else if (arg.starts_with("--threads")) {
      if (!parse_threads(argv[a], threads)) error = "bad \"" + arg + "\" (--threads=N)";
    } else if (positional.empty()) {
      positional = arg;
    }
  }
  if (mode.empty()) return false;
  if (error.empty() && !positional.empty()) error = "unexpected argument \"" + positional + "\"";
  return true;
}

int run_pack_mode(const std::string& mode, const std::string& value, int threads) {
  using namespace torikago;
  if (mode == "--export") {
    const std::string text =
        stages::write_pack_text(stages::pack_of_catalogue(board::builtin_catalogue()));
    std::fputs(text.c_str(), stdout);
    return 0;
  }
  const host::PackSource source = host::load_pack_source(value);
  if (!source.set) {
    std::fprintf(stderr, "torikago-solve: %s\n", source.error.c_str());
    return 1;
  }
  if (mode == "--code") {
    std::printf("%s\n", source.set->code.c_str());
    return 0;
  }
  // Solved again on the threads asked for: the proof searched on one.
  solver::Solver solver(threads);
  for (int s = 0; s < source.set->count; ++s) {
    solver::Solution solution = solver.solve(source.set->catalogue, s);
    std::printf("%s\n", report_line(solution).c_str());
  }
  return 0;
}

// A stage number is one digit 0 to 9, nothing else.
bool parse_stage(const char* text, int& stage) {
  if (std::strlen(text) != 1 || text[0] < '0' || text[0] > '9') return false;
  stage = text[0] - '0';
  return true;
}

// "--threads=N" with N from 1 to 256.
bool parse_threads(const char* text, int& threads) {
  constexpr const char* kFlag = "--threads=";
  if (std::strncmp(text, kFlag, std::strlen(kFlag)) != 0) return false;
  const char* digits = text + std::strlen(kFlag);
  char* end = nullptr;
  const long n = std::strtol(digits, &end, 10);
  if (end == digits || *end != '\0' || n < 1 || n > 256) return false;
  threads = static_cast<int>(n);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<int> stages;
  // The idle processors: on a loaded machine more lanes than idle processors are slower
  // than one.
  int threads = torikago::host::idle_processors();
  for (int a = 1; a < argc; ++a) {
    if (std::strcmp(argv[a], "--help") == 0 || std::strcmp(argv[a], "-h") == 0) {
      std::fputs(kUsage, stdout);
      return 0;
    }
    if (std::strcmp(argv[a], "--version") == 0) {
      std::printf("torikago-solve %s\n", TORIKAGO_VERSION);
      return 0;
    }
  }
  std::string mode, value, error;
  if (take_pack_mode(argc, argv, mode, value, threads, error)) {
    if (!error.empty()) {
      std::fprintf(stderr, "torikago-solve: %s\n%s", error.c_str(), kUsage);
      return 2;
    }
    return run_pack_mode(mode, value, threads);
  }
  for (int a = 1; a < argc; ++a) {
    if (std::strncmp(argv[a], "--threads", 9) == 0) {
      if (!parse_threads(argv[a], threads)) {
        std::fprintf(stderr, "torikago-solve: bad \"%s\" (--threads=N, N from 1 to 256)\n%s",
                     argv[a], kUsage);
        return 2;
      }
      continue;
    }
    int stage = 0;
    if (!parse_stage(argv[a], stage)) {
      std::fprintf(stderr, "torikago-solve: bad stage \"%s\" (stages are 0 to 9)\n%s", argv[a],
                   kUsage);
      return 2;
    }
    stages.push_back(stage);
  }
  if (stages.empty())
    for (int s = 0; s < torikago::board::kStages; ++s) stages.push_back(s);

  torikago::board::Catalogue catalogue;
  torikago::board::data_yomi(catalogue);
  torikago::solver::Solver solver(threads);
  for (const int stage : stages) {
    const std::string line = report_line(solver.solve(catalogue, stage));
    std::printf("%s\n", line.c_str());
  }
  return 0;
}
