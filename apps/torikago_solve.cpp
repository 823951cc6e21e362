// torikago-solve: the fewest moves of each stage, with one solution as keypad keys.
// With stage numbers as arguments only those are solved. --threads=N searches on up to N
// threads, no more than are idle as each layer starts (default: one per idle processor); the
// output is the same whatever N. It also rates a stage pack, prints a pack's share code, and
// writes the built-in stages as a pack.

#include <getopt.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "board/catalogue.h"
#include "game/key_in.h"
#include "host/posix/idle_processors.h"
#include "program_args.h"
#include "solver/solve.h"
#include "sources/pack_source.h"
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
    "2 down). --threads=N searches on up to N threads, no more than are idle (default:\n"
    "one per idle processor); the output is the same whatever N.\n"
    "--stages solves and rates each stage of a pack the same way; --code prints a pack's\n"
    "share code once the solver has proved it; --export prints the built-in stages as a\n"
    "pack file.\n";

int run_pack_mode(const std::string& mode, const std::string& value, int threads) {
  using namespace torikago;
  if (mode == "--export") {
    const std::string text =
        stages::write_pack_text(stages::pack_of_catalogue(board::builtin_catalogue()));
    std::fputs(text.c_str(), stdout);
    return 0;
  }
  const apps::PackSource source = apps::load_pack_source(value);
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
  solver.set_idle_processors(host::idle_processors);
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

// N of --threads=N, from 1 to 256.
bool parse_threads(const char* digits, int& threads) {
  if (digits == nullptr) return false;
  char* end = nullptr;
  const long n = std::strtol(digits, &end, 10);
  if (end == digits || *end != '\0' || n < 1 || n > 256) return false;
  threads = static_cast<int>(n);
  return true;
}

struct Arguments {
  torikago::apps::HelpOrVersion asked;
  std::string mode;  // --stages, --code or --export; "" to solve built-in stages
  std::string value;
  int threads = 1;
  std::vector<int> stages;
};

// Reads the arguments with getopt_long, as the other programs do; "" or why they are
// refused. --help and --version win over anything else given.
std::string parse_arguments(int argc, char** argv, Arguments& a) {
  enum { kThreads = 1000, kStages, kCode, kExport };
  static const option kOptions[] = {
      {"threads", optional_argument, nullptr, kThreads},  // only joined: --threads=N
      {"stages", required_argument, nullptr, kStages},
      {"code", required_argument, nullptr, kCode},
      {"export", no_argument, nullptr, kExport},
      torikago::apps::kHelpEntry,
      torikago::apps::kVersionEntry,
      {nullptr, 0, nullptr, 0},
  };
  std::string error;
  const auto refuse = [&error](std::string why) {
    if (error.empty()) error = std::move(why);
  };
  std::vector<const char*> positional;
  opterr = 0;
  optind = 1;
  // '-': the other arguments come back in order (as 1); ':': a missing value is told apart.
  for (int c; (c = getopt_long(argc, argv, "-:h", kOptions, nullptr)) != -1;) {
    const char* arg = argv[optind - 1];
    if (a.asked.take(c)) continue;
    switch (c) {
      case kThreads:
        if (!parse_threads(optarg, a.threads)) {
          refuse(std::string("bad \"") + arg + "\" (--threads=N, N from 1 to 256)");
        }
        break;
      case kStages:
      case kCode:
      case kExport: {
        const std::string flag = c == kStages ? "--stages" : c == kCode ? "--code" : "--export";
        if (!a.mode.empty()) refuse("one of --stages, --code and --export at a time");
        a.mode = flag;
        if (c != kExport) a.value = optarg;
        break;
      }
      case ':':
        refuse(std::string(arg) + " needs a stage-pack file or a stage code");
        break;
      case 1:
        positional.push_back(optarg);
        break;
      default:
        // "-1" and the like are no options here but stages that do not exist.
        if (arg[0] == '-' && arg[1] != '-') {
          positional.push_back(arg);
        } else {
          refuse(std::string("unknown option \"") + arg + "\"");
        }
        break;
    }
  }
  for (int i = optind; i < argc; ++i) positional.push_back(argv[i]);  // after "--"
  if (!a.mode.empty()) {
    if (!positional.empty()) refuse(std::string("unexpected argument \"") + positional[0] + "\"");
    return error;
  }
  for (const char* text : positional) {
    int stage = 0;
    if (!parse_stage(text, stage))
      refuse(std::string("bad stage \"") + text + "\" (stages are 0 to 9)");
    a.stages.push_back(stage);
  }
  return error;
}

}  // namespace

int main(int argc, char** argv) {
  Arguments args;
  // The idle processors: on a loaded machine more lanes than idle processors are slower
  // than one.
  args.threads = torikago::host::idle_processors();
  const std::string error = parse_arguments(argc, argv, args);
  if (const auto status = args.asked.answer("torikago-solve", kUsage)) return *status;
  if (!error.empty()) {
    std::fprintf(stderr, "torikago-solve: %s\n%s", error.c_str(), kUsage);
    return 2;
  }
  if (!args.mode.empty()) return run_pack_mode(args.mode, args.value, args.threads);
  std::vector<int>& stages = args.stages;
  const int threads = args.threads;
  if (stages.empty())
    for (int s = 0; s < torikago::board::kStages; ++s) stages.push_back(s);

  torikago::board::Catalogue catalogue;
  torikago::board::data_yomi(catalogue);
  torikago::solver::Solver solver(threads);
  solver.set_idle_processors(torikago::host::idle_processors);
  for (const int stage : stages) {
    const std::string line = report_line(solver.solve(catalogue, stage));
    std::printf("%s\n", line.c_str());
  }
  return 0;
}
