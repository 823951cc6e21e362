// What the hints of one stage hold in memory, as the desktop game uses them: the stage
// started with its table built on a worker thread while questions are searched on the
// caller's four threads, as a player pressing H and moving before the table is ready. Printed
// in MB of resident memory: the figure before the stage, the peak while the table is built,
// the figure once it is ready and asked (playing), and right after leaving the stage.
// The peak is the kernel's high-water mark, reset between phases (clear_refs).
// Usage: hint_memory_bench [STAGE [QUESTIONS]]   (default 7, the stage that gets a table,
// and 6 questions, from plays of 0 to 5 moves)

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "board/rules.h"
#include "random_play.h"
#include "solver/hint_service.h"

namespace {

using namespace torikago;

double status_mb(const std::string& field) {
  std::ifstream in("/proc/self/status");
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind(field + ":", 0) == 0) return std::atof(line.c_str() + field.size() + 1) / 1024;
  }
  return -1;
}

void reset_peak() {
  std::ofstream("/proc/self/clear_refs") << "5";
}

// Boards of random plays from the start: what a player asks about.
std::vector<board::Board> plays(const board::Catalogue& c, int stage, int count) {
  std::mt19937 random(99 + static_cast<unsigned>(stage));
  std::vector<board::Board> out;
  while (static_cast<int>(out.size()) < count) {
    const int moves = static_cast<int>(out.size());
    board::Board b;
    if (bench::random_play(c, stage, moves, random, b)) out.push_back(b);
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  const int stage = argc > 1 ? std::atoi(argv[1]) : 7;
  const board::Catalogue& c = board::builtin_catalogue();
  const int questions = argc > 2 ? std::atoi(argv[2]) : 6;
  const std::vector<board::Board> boards = plays(c, stage, questions);
  solver::HintService hints;
  const double before = status_mb("VmRSS");
  reset_peak();
  hints.start(c, stage, solver::HintService::Builder::kThread, {}, 4);
  for (const board::Board& b : boards) {  // before the table: searches
    hints.forget();
    hints.ask(b);
  }
  hints.finish_building();
  const double building = status_mb("VmHWM");
  for (const board::Board& b : boards) {  // once it is ready: look-ups
    hints.forget();
    hints.ask(b);
  }
  const double playing = status_mb("VmRSS");
  const bool tabled = hints.tabled();
  hints.leave();
  const double left = status_mb("VmRSS");
  std::printf("stage %d, %s: before %.1f MB, peak %.1f MB, playing %.1f MB, left %.1f MB\n", stage,
              tabled ? "tabled" : "no table", before, building, playing, left);
}
