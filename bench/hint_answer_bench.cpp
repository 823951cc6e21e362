// How long the hints hold the game before stage 7's table is ready, as the desktop's
// window asks them: each question searched on a thread of its own (4 search threads), a
// move's begun as the move's slide begins, and the questions each next move would ask
// while the player thinks. A random play from the start: the player thinks THINK_MS, then
// moves, and the slide takes SLIDE_MS; after every move:
//   - the move's own cost on the game's thread: the move announced, then the dead-end
//     check asked without waiting (without hints the same move costs nothing here);
//   - H pressed as the slide ends: the time until its answer is in (the wake).
// Printed as the median and the slowest of each, over the moves made until the table is
// ready. With --wait, every question is answered on the game's thread instead, as the
// simulation (and the window before) did: the move's cost is then the search itself.
// Usage: hint_answer_bench [SLIDE_MS [THINK_MS [--wait]]]   (default 0 and 0: every key at
// once; the shortest slide, one cell of a lone mover, takes 62 ms)

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <random>
#include <thread>
#include <vector>

#include "board/rules.h"
#include "solver/hint_service.h"

namespace {

using namespace torikago;
using Clock = std::chrono::steady_clock;

double ms_since(Clock::time_point t0) {
  return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

struct Wakes {
  std::mutex mutex;
  std::condition_variable woken;
  int count = 0;
  void wake() {
    const std::lock_guard<std::mutex> lock(mutex);
    ++count;
    woken.notify_all();
  }
  void wait_past(int seen) {
    std::unique_lock<std::mutex> lock(mutex);
    woken.wait(lock, [&] { return count > seen; });
  }
  int now() {
    const std::lock_guard<std::mutex> lock(mutex);
    return count;
  }
};

void report(const char* what, std::vector<double> ms) {
  if (ms.empty()) return;
  std::sort(ms.begin(), ms.end());
  std::printf("%-34s median %7.2f ms, slowest %7.2f ms (%zu)\n", what, ms[ms.size() / 2], ms.back(),
              ms.size());
}

}  // namespace

int main(int argc, char** argv) {
  const int slide_ms = argc > 1 ? std::atoi(argv[1]) : 0;
  const int think_ms = argc > 2 ? std::atoi(argv[2]) : 0;
  const bool wait = argc > 3 && std::strcmp(argv[3], "--wait") == 0;
  const board::Catalogue& c = board::builtin_catalogue();
  constexpr int kStage = 7;
  Wakes wakes;
  solver::HintService hints;
  if (!wait) hints.answer_on_a_thread([&wakes] { wakes.wake(); });
  hints.start(c, kStage, solver::HintService::Builder::kThread, {}, 4);
  board::NullView none;
  board::Board b{};
  board::hokosettei(b);
  b.men = kStage;
  board::syoki(b, c, none);
  b.st = 1;
  std::mt19937 random(7);
  std::vector<double> move_ms, hint_ms;
  while (!hints.tabled() && move_ms.size() < 200) {
    int d = 1 + static_cast<int>(random() % 4);
    if (b.st > 1 && d == b.te[b.st - 1]) d = d % 4 + 1;
    board::Board after = b;
    board::ugokasu(after, c, d, none);
    if (board::hantei(after, c) != 0 || after.st >= board::kMoveLimit) {  // start again
      board::back(b, 1, none);
      hints.forget();
      continue;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(think_ms));  // the player thinks
    auto t0 = Clock::now();
    hints.expect(b, d);
    double cost = ms_since(t0);
    std::this_thread::sleep_for(std::chrono::milliseconds(slide_ms));  // the slide
    b = after;
    ++b.st;
    t0 = Clock::now();
    hints.forget();
    const bool in = hints.ask_without_waiting(b).has_value();
    cost += ms_since(t0);
    move_ms.push_back(cost);
    t0 = Clock::now();            // H, as the slide ends
    for (bool got = in; !got;) {  // each wake may be another question's
      const int now = wakes.now();
      got = hints.hint_without_waiting(b).has_value();
      if (!got) wakes.wait_past(now);
    }
    hint_ms.push_back(in ? 0 : ms_since(t0));
  }
  std::printf("stage 7 before its table, %s, slides of %d ms, %d ms to think:\n",
              wait ? "answers waited for" : "answers on their thread", slide_ms, think_ms);
  report("a move's cost on the game's thread", move_ms);
  report("H at the slide's end, until in", hint_ms);
  hints.leave();
}
