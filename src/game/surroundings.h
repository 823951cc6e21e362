#pragma once
// What the game asks of its surroundings beside the machine: where a finished play goes,
// the words a screen reader says for what the screen shows only in pictures, and the
// answers of helpers beside the game. Each program implements what its host can do; the
// defaults keep no play, say nothing and have no helpers.

#include <functional>
#include <string>
#include <string_view>
#include <utility>

namespace torikago::game {

// A play of one stage that ended (solved, or left for the menu): its replay's text and
// what it came to.
struct FinishedPlay {
  std::string replay;  // the replay file's text
  int stage = 0;       // the menu's digit
  bool solved = false;
  int moves = 0;
  bool record = false;  // it set the stage's best
};

class Surroundings {
 public:
  virtual ~Surroundings() = default;

  // A play ended; surroundings that keep plays keep it.
  virtual void play_finished(const FinishedPlay& /*play*/) {}
  // Whether they do: only then are a play's keys logged (a long run's memory stays flat).
  virtual bool keeps_plays() const { return false; }

  // What the screen shows only in pictures, in words for a screen reader (the birds
  // caught and left, where the pieces came to rest).
  virtual void spoken(std::string_view /*utf8*/) {}
  // Rows first..last of the text plane (as locate counts them) that read badly as they
  // stand (the menu's table of marks and columns), in words a screen reader says instead.
  virtual void rows_spoken(int /*first*/, int /*last*/, std::string_view /*utf8*/) {}
  // The board as it stands, row by row, in words, for a screen reader to say when the
  // player asks; "" when no board is shown.
  virtual void board_spoken(std::string_view /*utf8*/) {}

  // True once after the answer to a question the game put without waiting for it (a
  // hint asked of helpers beside the game) came in: a key wait that listens for it ends.
  virtual bool take_answer_in() { return false; }
};

// Surroundings that only keep plays, each handed to a function (none: no play is kept).
class PlayKeeper final : public Surroundings {
 public:
  explicit PlayKeeper(std::function<void(const FinishedPlay&)> keep = {})
      : keep_(std::move(keep)) {}
  void play_finished(const FinishedPlay& play) override {
    if (keep_) keep_(play);
  }
  bool keeps_plays() const override { return static_cast<bool>(keep_); }

 private:
  std::function<void(const FinishedPlay&)> keep_;
};

}  // namespace torikago::game
