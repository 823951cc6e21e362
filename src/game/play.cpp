#include "game/play.h"

#include <algorithm>
#include <cstdio>
#include <functional>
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

// H: the next move of a fewest-move solve, or the warning when there is none. Where the
// answer is searched on a thread of its own and is not in yet, nothing: it is shown when it
// comes in, unless a key comes first (the keys are read meanwhile).
enum class HintShown { kArrow, kDeadEnd, kAwaited };

HintShown show_hint(solver::HintService& hints, const board::Board& b, const draw::Texts& texts,
                    HintRow& row) {
  static constexpr const char* kArrows[] = {"", "←", "↑", "→", "↓"};
  const std::optional<solver::NextMove> next = hints.hint_without_waiting(b);
  if (!next) return HintShown::kAwaited;
  if (!next->solvable) {
    show_dead_end(texts, row);
    return HintShown::kDeadEnd;
  }
  blank_hint_row(texts, row);
  texts.say_at<draw::Text::kHint>(kArrows[next->direction]);
  row = HintRow::kArrow;
  return HintShown::kArrow;
}

// A position with no solve within the moves left is told, and the warning goes when one is
// possible again. Where helpers beside the game answer and have no answer yet, the check
// waits for nothing: false, and it is made again when their answer comes in (a key that
// comes first is played meanwhile, so a search never holds the keys).
bool settle_dead_end(solver::HintService& hints, const board::Board& b, const draw::Texts& texts,
                     HintRow& row) {
  const std::optional<solver::NextMove> next = hints.ask_without_waiting(b);
  if (!next) return false;
  if (next->solvable) {
    if (row == HintRow::kDeadEnd) blank_hint_row(texts, row);
  } else {
    show_dead_end(texts, row);
  }
  return true;
}

// After the position changed. Returns whether the check is still to settle.
bool check_dead_end(solver::HintService& hints, const board::Board& b, const draw::Texts& texts,
                    HintRow& row) {
  hints.forget();
  return !settle_dead_end(hints, b, texts, row);
}

// What the board shows only in pictures, in words for a screen reader.
void say_birds(Surroundings& around, const draw::Texts& texts, const board::Board& b) {
  const int left = board::free_birds(b);
  around.spoken(texts.format<draw::Text::kBirdsSpoken>(b.tama - 2 - left, left));
}

// The board for a screen reader: where the pieces came to rest since `places` (what was
// caught on the way), said with the next key's lines, and the whole board kept for the
// player to ask for.
void say_board(Surroundings& around, const draw::Texts& texts, const board::Catalogue& catalogue,
               const board::Board& b, PiecePlaces& places) {
  const int width = catalogue.yoko[b.men];
  const int height = catalogue.tate[b.men];
  const PiecePlaces now = places_of(b, width, height);
  if (const std::string moved = rest_words(places, now, b, texts); !moved.empty()) {
    around.spoken(moved);
  }
  places = now;
  around.board_spoken(board_words(b, width, height, texts));
}

// What a play keeps from one key to the next.
struct PlayState {
  KeyIn keys;  // what key_in keeps between calls
  bool solved = false, record = false;
  bool hinted = false;  // a hint has been shown: a solve records nothing
  // With redo: the moves up to this number were taken back by B since the last new move,
  // and their record still holds them, so F can play them again.
  int redo_until = 0;
  HintRow hint_row = HintRow::kBlank;
  bool unsettled = false;     // a dead-end check awaits the helpers' answer
  bool hint_awaited = false;  // H awaits the answer searched on the hints' thread
  bool changed = true;        // the position changed since the last key
  PiecePlaces places;         // where the pieces stood when the screen reader was last told
};

// The play as it stands, for surroundings that keep plays.
void keep_play(pc98::Machine& m, Surroundings& around, const Options& options,
               const StageInPlay& at, const PlayState& s, int moves) {
  if (!around.keeps_plays()) return;
  around.play_finished({replay::write_replay(replay_of(
                            options, s.hinted, replay_stage(at.catalogue, at.records, at.board.men),
                            m.end_play(), s.solved, moves)),
                        at.board.men, s.solved, moves, s.record});
}

// The stage's hints, searched on a thread of the game's own where the host offers one.
void start_hints(pc98::Machine& m, const StageInPlay& at) {
  at.hints.answer_on_a_thread(m.host().waker());
  at.hints.start(
      at.catalogue, at.board,
      m.host().offers_threads() ? solver::HintService::Builder::kThread
                                : solver::HintService::Builder::kFirstQuestion,
      [&m] { m.host().keep_going(); }, m.host().spare_threads());
}

// One tilt that counts as a move, then its verdict: Command::kMenu after a solve, what
// the player chose at the move limit, or kNone to play on.
Command tilt(PlayState& s, const StageInPlay& at, const PlayView& view, bool hints, int direction) {
  board::Board& b = at.board;
  if (hints) at.hints.expect(b, direction);  // helpers may start on it while it slides
  board::ugokasu(b, at.catalogue, direction, view.board);
  s.changed = true;
  say_board(view.around, view.texts, at.catalogue, b, s.places);
  const int v = board::hantei(b, at.catalogue);
  if (v >= 1) {
    s.record =
        dekita(view.texts, view.sound, at.records, b, s.hinted, static_cast<std::int16_t>(v));
    s.solved = true;
    return Command::kMenu;
  }
  ++b.st;
  if (hints) s.unsettled = check_dead_end(at.hints, b, view.texts, s.hint_row);
  if (b.st != kMoveLimitHit) return Command::kNone;
  return limit_wait(view.texts.machine(), view.texts, s.keys);
}

// H, or its answer come in.
void hint(PlayState& s, const StageInPlay& at, const draw::Texts& texts) {
  const HintShown shown = show_hint(at.hints, at.board, texts, s.hint_row);
  if (shown == HintShown::kArrow) s.hinted = true;
  s.hint_awaited = shown == HintShown::kAwaited;
}

int play_until_left(PlayState& s, std::int16_t key, const StageInPlay& at, const PlayView& view,
                    const Options& options) {
  pc98::Machine& m = view.texts.machine();
  const draw::Texts& texts = view.texts;
  board::Board& b = at.board;
  b.men = static_cast<std::int16_t>(key - '0');
  if (board::syoki(b, at.catalogue, view.board) == -1) return -1;
  view.sound.joudekiflag = 0;
  sound::music_start(view.sound.music);
  b.st = 1;
  m.begin_play(view.around.keeps_plays());
  const bool hints = options.hints;
  if (hints) start_hints(m, at);
  s.places = places_of(b, at.catalogue.yoko[b.men], at.catalogue.tate[b.men]);
  say_board(view.around, texts, at.catalogue, b, s.places);
  for (;;) {
    texts.say_at<draw::Text::kMoveCounter>(b.st);
    if (std::exchange(s.changed, false)) say_birds(view.around, texts, b);
    const auto answer_in = [&view, &at] {
      return view.around.take_answer_in() || at.hints.take_answer_in();
    };
    Command k = key_in(m, s.keys, hints, options.redo,
                       s.unsettled || s.hint_awaited ? answer_in : std::function<bool()>{});
    if (k == Command::kAnswerIn) {
      if (s.unsettled) s.unsettled = !settle_dead_end(at.hints, b, texts, s.hint_row);
      if (s.hint_awaited) hint(s, at, texts);
      continue;
    }
    if (s.hint_row == HintRow::kArrow) blank_hint_row(texts, s.hint_row);  // until the next key
    s.hint_awaited = false;  // a hint not in by the next key is no longer wanted
    if (k == Command::kHint) {
      hint(s, at, texts);  // the check has the answer too
      if (s.unsettled) s.unsettled = !settle_dead_end(at.hints, b, texts, s.hint_row);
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
      k = tilt(s, at, view, hints, direction);
      if (k == Command::kNone) continue;
    }
    if (k == Command::kBack) {
      s.redo_until = std::max(s.redo_until, b.st - 1);
      board::back(b, b.st - 1, view.board);
    } else if (k == Command::kRestart) {
      s.redo_until = 0;
      board::back(b, 1, view.board);
    } else {
      break;
    }
    s.changed = true;
    say_board(view.around, texts, at.catalogue, b, s.places);
    if (hints) s.unsettled = check_dead_end(at.hints, b, texts, s.hint_row);
  }
  if (view.sound.joudekiflag == 0) sound::music_stop(view.sound.music);
  if (hints) at.hints.leave();
  keep_play(m, view.around, options, at, s, s.solved ? b.st : b.st - 1);
  return 1;
}

}  // namespace

int play_stage(std::int16_t key, const StageInPlay& at, const PlayView& view,
               const Options& options) {
  PlayState s;
  try {
    return play_until_left(s, key, at, view, options);
  } catch (const pc98::Quit& quit) {
    // The window closed or a signal came mid-play: the play is kept as one left there, as
    // M keeps one. A run the host stopped (out of keys, out of time) is no play left.
    if (quit.why == pc98::Quit::Why::Closed) {
      s.solved = false;
      s.record = false;
      keep_play(view.texts.machine(), view.around, options, at, s, at.board.st - 1);
    }
    throw;
  }
}

}  // namespace torikago::game
