#include "game/play.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <utility>

#include "board/rules.h"
#include "draw/texts.h"
#include "game/completion.h"
#include "game/key_in.h"
#include "game/reader_words.h"
#include "game/replay_of.h"
#include "replay/replay_text.h"
#include "sound/music.h"

namespace torikago::game {
namespace {

// Past the 60th move only B, R and M mean anything; the two lines are blanked after.
Command limit_wait(pc98::Machine& m, const draw::Texts& texts, KeyIn& keys) {
  texts.say_at<draw::Text::kTooManyMoves>();
  texts.say_at<draw::Text::kPressBRM>();
  Command k;
  do {
    k = key_in(m, keys);
  } while (is_direction(k));
  texts.say_at<draw::Text::kTooManyBlank>();
  texts.say_at<draw::Text::kPressBRMBlank>();
  return k;
}

// The hint row: the arrow of a hint until the next key, or the dead-end warning until the
// position is solvable again.
enum class HintRow { kBlank, kArrow, kDeadEnd };

void blank_hint_row(const draw::Texts& texts, HintRow& row) {
  if (row == HintRow::kBlank) return;
  texts.say_at<draw::Text::kHintBlank>();
  row = HintRow::kBlank;
}

void show_dead_end(const draw::Texts& texts, HintRow& row) {
  if (row == HintRow::kDeadEnd) return;
  blank_hint_row(texts, row);
  texts.say_at<draw::Text::kDeadEnd>();
  row = HintRow::kDeadEnd;
}

// H: the next move of a fewest-move solve, or the warning when there is none.
void show_hint(Program& p, HintRow& row) {
  static constexpr const char* kArrows[] = {"", "←", "↑", "→", "↓"};
  const solver::NextMove next = p.hints.ask(p.board);
  if (!next.solvable) {
    show_dead_end(p.texts, row);
    return;
  }
  blank_hint_row(p.texts, row);
  p.texts.say_at<draw::Text::kHint>(kArrows[next.direction]);
  row = HintRow::kArrow;
  p.hinted = true;
}

// A position with no solve within the moves left is told, and the warning goes when one is
// possible again. Where helpers beside the game answer and have no answer yet, the check
// waits for nothing: false, and it is made again when their answer comes in (a key that
// comes first is played meanwhile, so a search never holds the keys).
bool settle_dead_end(Program& p, HintRow& row) {
  const std::optional<solver::NextMove> next = p.hints.ask_without_waiting(p.board);
  if (!next) return false;
  if (next->solvable) {
    if (row == HintRow::kDeadEnd) blank_hint_row(p.texts, row);
  } else {
    show_dead_end(p.texts, row);
  }
  return true;
}

// After the position changed. Returns whether the check is still to settle.
bool check_dead_end(Program& p, HintRow& row) {
  p.hints.forget();
  return !settle_dead_end(p, row);
}

// What the board shows only in pictures, in words for a screen reader.
void say_birds(Surroundings& around, const draw::Texts& texts, const board::Board& b) {
  const int left = board::free_birds(b);
  around.spoken(texts.format<draw::Text::kBirdsSpoken>(b.tama - 2 - left, left));
}

// The board for a screen reader: where the pieces came to rest since `places` (what was
// caught on the way), said with the next key's lines, and the whole board kept for the
// player to ask for.
void say_board(Program& p, PiecePlaces& places) {
  const int width = p.catalogue.yoko[p.board.men];
  const int height = p.catalogue.tate[p.board.men];
  const PiecePlaces now = places_of(p.board, width, height);
  if (const std::string moved = rest_words(places, now, p.board, p.texts); !moved.empty()) {
    p.around.spoken(moved);
  }
  places = now;
  p.around.board_spoken(board_words(p.board, width, height, p.texts));
}

// The play as it stands, for surroundings that keep plays.
void keep_play(Program& p, bool solved, int moves, bool record) {
  pc98::Machine& m = p.m;
  if (!p.around.keeps_plays()) return;
  p.around.play_finished(
      {replay::write_replay(replay_of(p.options, p.hinted,
                                      replay_stage(p.catalogue, p.records, p.board.men),
                                      m.end_play(), solved, moves)),
       p.board.men, solved, moves, record});
}

// What a play keeps from one key to the next.
struct PlayState {
  bool solved = false, record = false;
  // With redo: the moves up to this number were taken back by B since the last new move,
  // and their record still holds them, so F can play them again.
  int redo_until = 0;
  HintRow hint_row = HintRow::kBlank;
  bool unsettled = false;  // a dead-end check awaits the helpers' answer
  bool changed = true;     // the position changed since the last key
  PiecePlaces places;      // where the pieces stood when the screen reader was last told
};

// The stage's hints, searched on a thread of the game's own where the host offers one.
void start_hints(Program& p) {
  pc98::Machine& m = p.m;
  p.hints.start(
      p.catalogue, p.board,
      m.host().offers_threads() ? solver::HintService::Builder::kThread
                                : solver::HintService::Builder::kFirstQuestion,
      [&m] { m.host().keep_going(); }, m.host().spare_threads());
}

// One tilt that counts as a move, then its verdict: Command::kMenu after a solve, what
// the player chose at the move limit, or kNone to play on.
Command tilt(Program& p, PlayState& s, int direction) {
  board::Board& b = p.board;
  const bool hints = p.options.hints;
  if (hints) p.hints.expect(b, direction);  // helpers may start on it while it slides
  board::ugokasu(b, p.catalogue, direction, p.screen.view);
  s.changed = true;
  say_board(p, s.places);
  const int v = board::hantei(b, p.catalogue);
  if (v >= 1) {
    s.record = dekita(p, static_cast<std::int16_t>(v));
    s.solved = true;
    return Command::kMenu;
  }
  ++b.st;
  if (hints) s.unsettled = check_dead_end(p, s.hint_row);
  if (b.st != kMoveLimitHit) return Command::kNone;
  return limit_wait(p.m, p.texts, p.key_state);
}

int play_until_left(Program& p, std::int16_t key) {
  pc98::Machine& m = p.m;
  board::Board& b = p.board;
  b.men = static_cast<std::int16_t>(key - '0');
  if (board::syoki(b, p.catalogue, p.screen.view) == -1) return -1;
  p.sound.joudekiflag = 0;
  sound::music_start(p.sound.music);
  b.st = 1;
  m.begin_play(p.around.keeps_plays());
  const bool hints = p.options.hints;
  p.hinted = false;
  PlayState s;
  if (hints) start_hints(p);
  s.places = places_of(b, p.catalogue.yoko[b.men], p.catalogue.tate[b.men]);
  say_board(p, s.places);
  for (;;) {
    p.texts.say_at<draw::Text::kMoveCounter>(b.st);
    if (std::exchange(s.changed, false)) say_birds(p.around, p.texts, b);
    Command k = key_in(m, p.key_state, hints, p.options.redo, s.unsettled ? &p.around : nullptr);
    if (k == Command::kAnswerIn) {
      s.unsettled = !settle_dead_end(p, s.hint_row);
      continue;
    }
    if (s.hint_row == HintRow::kArrow) blank_hint_row(p.texts, s.hint_row);  // until the next key
    if (k == Command::kHint) {
      show_hint(p, s.hint_row);  // waits for the answer: the check has it too
      if (s.unsettled) s.unsettled = !settle_dead_end(p, s.hint_row);
      continue;
    }
    const bool redoing = k == Command::kRedo;
    if (redoing) {
      if (b.st > s.redo_until) continue;  // nothing taken back to play again
      k = direction_command(b.te[b.st]);  // the move as it was, under its own number
    }
    if (is_direction(k)) {
      const int direction = direction_of(k);
      // Tilting again the way the board already leans changes nothing and costs no move;
      // the first move may go any way, down included, although te[0] holds down.
      const bool leans = b.st > 1 && direction == b.te[b.st - 1];
      if (!redoing && !leans) s.redo_until = 0;  // a new move ends redo
      if (leans) continue;
      k = tilt(p, s, direction);
      if (k == Command::kNone) continue;
    }
    if (k == Command::kBack) {
      s.redo_until = std::max(s.redo_until, b.st - 1);
      board::back(b, b.st - 1, p.screen.view);
    } else if (k == Command::kRestart) {
      s.redo_until = 0;
      board::back(b, 1, p.screen.view);
    } else {
      break;
    }
    s.changed = true;
    say_board(p, s.places);
    if (hints) s.unsettled = check_dead_end(p, s.hint_row);
  }
  if (p.sound.joudekiflag == 0) sound::music_stop(p.sound.music);
  if (hints) p.hints.leave();
  keep_play(p, s.solved, s.solved ? b.st : b.st - 1, s.record);
  return 1;
}

}  // namespace

int play_stage(Program& p, std::int16_t key) {
  try {
    return play_until_left(p, key);
  } catch (const pc98::Quit& quit) {
    // The window closed or a signal came mid-play: the play is kept as one left there, as
    // M keeps one. A run the host stopped (out of keys, out of time) is no play left.
    if (quit.why == pc98::Quit::Why::Closed) keep_play(p, false, p.board.st - 1, false);
    throw;
  }
}

}  // namespace torikago::game
