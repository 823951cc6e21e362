// The hints' helper, entry points of the page's program that its Web Workers
// (web/hints_worker.js) call, the game never started there: a stage's catalogue and a
// board, as the page's program holds them, in; the next move out. The page starts three
// of them for a stage played with hints: one builds the stage's hints with their table
// (seconds on the slowest stage, which no page thread may spend), one solves the stage
// from its start for the question asked there, and one answers the rest by searching
// until the table is ready. The table then goes to a fourth, which only answers, so that
// the builder's memory (several times the table's) goes with it. Their searches run off
// the page's thread, so the game's frames and sound never wait for them.

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <type_traits>
#include <vector>

#include "board/board.h"
#include "board/board_view.h"
#include "board/catalogue.h"
#include "board/rules.h"
#include "solver/compact_stage.h"
#include "solver/hint_service.h"
#include "solver/next_move.h"

namespace {

using namespace torikago;

// The page copies its program's own bytes in, and this is the same program: a plain
// struct's bytes mean the same on both sides.
static_assert(std::is_trivially_copyable_v<board::Catalogue>);
static_assert(std::is_trivially_copyable_v<board::Board>);

board::Catalogue g_catalogue;
board::Board g_board;
solver::HintService g_hints;
int g_answer[4] = {};               // solvable, direction, fewest; 1 when answered as expected
std::vector<std::uint8_t> g_table;  // a table on its way out of this helper or into it

// The question a move's slide gave time for: the board after the move, and its answer.
solver::CompactStage g_compact;  // the stage's, for telling positions apart
struct Expected {
  bool ready = false;
  board::Board after;
  solver::NextMove answer;
};
Expected g_expected;

// The board written is the one the expected question was about: the same position, the
// same moves made (the hints' answers follow the moves, along a solve they keep; what a
// board keeps past its move, taken back, counts for nothing).
bool expected_board() {
  const board::Board& a = g_expected.after;
  return g_expected.ready && a.st == g_board.st && a.men == g_board.men &&
         std::equal(a.te + 1, a.te + a.st, g_board.te + 1) &&
         solver::position_of(g_compact, a) == solver::position_of(g_compact, g_board);
}

void begin_stage() {
  g_expected.ready = false;
  solver::make_compact_stage(g_compact, g_catalogue, g_board.men);
}

}  // namespace

extern "C" {

// Where the page writes the catalogue and the board, and how many bytes each takes.
std::uint8_t* torikago_hints_catalogue() {
  return reinterpret_cast<std::uint8_t*>(&g_catalogue);
}
int torikago_hints_catalogue_size() {
  return static_cast<int>(sizeof g_catalogue);
}
std::uint8_t* torikago_hints_board() {
  return reinterpret_cast<std::uint8_t*>(&g_board);
}
int torikago_hints_board_size() {
  return static_cast<int>(sizeof g_board);
}

// Starts the hints of the board's stage of the catalogue written, the board at its start,
// as `how` says: kBuild, built at once with the table the stage gets (1 returned when it
// got one); kOpen, solved from the board at once, so that the start's question needs no
// search; kSearch, searched at each question. -1: the solver cannot hold the stage.
enum How { kSearch = 0, kBuild = 1, kOpen = 2 };
int torikago_hints_start(int how) {
  try {
    begin_stage();
    if (how == kBuild) {
      g_hints.start(g_catalogue, g_board.men, solver::HintService::Builder::kHere);
      return g_hints.tabled() ? 1 : 0;
    }
    g_hints.start(g_catalogue, g_board.men, solver::HintService::Builder::kFirstQuestion);
    if (how == kOpen) g_hints.ask(g_board);
    return 0;
  } catch (const std::exception&) {
    return -1;
  }
}

// The table built by torikago_hints_start(1), as bytes for another helper: where they
// are and how many (0: the stage got no table).
const std::uint8_t* torikago_hints_table_out() {
  g_table = g_hints.table_bytes();
  return g_table.data();
}
int torikago_hints_table_size() {
  return static_cast<int>(g_table.size());
}

// Room for a table of `size` bytes that another helper built, for the page to write.
std::uint8_t* torikago_hints_table_in(int size) {
  g_table.assign(static_cast<std::size_t>(size), 0);
  return g_table.data();
}

// Starts the hints of the board's stage from the table written: 1 when it is whole, 0
// when the bytes are no table (the hints then search), -1 when the solver cannot hold the
// stage.
int torikago_hints_start_tabled() {
  try {
    begin_stage();
    g_hints.start_with_table(g_catalogue, g_board.men, g_table);
    std::vector<std::uint8_t>().swap(g_table);
    return g_hints.tabled() ? 1 : 0;
  } catch (const std::exception&) {
    return -1;
  }
}

// A move in `direction` from the board written begins: the question after it is answered
// now, while its slide plays, and kept for it (a move that solves leaves none).
void torikago_hints_expect(int direction) {
  try {
    board::Board after = g_board;
    board::NullView none;
    board::ugokasu(after, g_catalogue, direction, none);
    if (board::hantei(after, g_catalogue) != 0) return;
    ++after.st;
    g_hints.forget();
    g_expected.answer = g_hints.ask(after);
    g_expected.after = after;
    g_expected.ready = true;
  } catch (const std::exception&) {
    g_expected.ready = false;
  }
}

// The answer torikago_hints_expect kept, as torikago_hints_ask gives one; solvable -1 when
// it kept none (the move solves, or the solver cannot hold the board).
const int* torikago_hints_expected() {
  g_answer[0] = g_expected.ready ? (g_expected.answer.solvable ? 1 : 0) : -1;
  g_answer[1] = g_expected.ready ? g_expected.answer.direction : 0;
  g_answer[2] = g_expected.ready ? g_expected.answer.fewest : 0;
  g_answer[3] = 1;
  return g_answer;
}

// The next move from the board written: solvable (1 or 0), direction and fewest moves;
// solvable -1 when the solver cannot hold the board.
const int* torikago_hints_ask() {
  try {
    const bool expected = expected_board();
    if (!expected) g_hints.forget();
    const solver::NextMove next = expected ? g_expected.answer : g_hints.ask(g_board);
    g_answer[3] = expected ? 1 : 0;
    g_answer[0] = next.solvable ? 1 : 0;
    g_answer[1] = next.direction;
    g_answer[2] = next.fewest;
  } catch (const std::exception&) {
    g_answer[0] = -1;
    g_answer[1] = g_answer[2] = g_answer[3] = 0;
  }
  return g_answer;
}

}  // extern "C"
