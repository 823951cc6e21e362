#pragma once
// The game in a web browser: the frame on the page's canvas, the keyboard, touch, mouse
// and gamepads, the beeper's sound through WebAudio, real time from the page's clock.
// The browser stays behind this header, so the program's main sees only a Host.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "pc98/host.h"

namespace torikago::host {

class WebHost final : public pc98::Host {
 public:
  WebHost();
  ~WebHost() override;
  WebHost(const WebHost&) = delete;
  WebHost& operator=(const WebHost&) = delete;

  std::string open_display() override;
  // Presents the last picture: nothing waits after the farewell to show it.
  void close_display() override;
  pc98::Micros now() const override;
  // Sleeps on the page's event loop, woken early by input; presents changed frames at
  // most once a display frame and feeds the sound while it plays.
  void wait(pc98::Micros deadline, bool until_key) override;
  // Feeds the sound, shows a changed screen and gives the browser its turn now and then
  // (its input, its timers), without waiting.
  void keep_going() override;
  pc98::TimeOfDay time_of_day(pc98::Micros t) const override;
  void console_written(std::string_view utf8) override;
  pc98::Storage& storage() override;

  // Input from the page, as key bytes.
  void type(std::uint8_t key);
  // Every byte typed so far, oldest first (tests check the page's input with it).
  const std::vector<std::uint8_t>& typed() const { return typed_; }

  // The settings in the page's address (?name=value&...), in order, for the program's
  // options.
  std::vector<std::pair<std::string, std::string>> page_settings() const;
  // The language of the game's texts the page plays in before the address chooses one
  // ("ja" or "en", as the option spells it): the one the player chose last on this page
  // (kept by keep_language), else the browser's.
  std::string player_language() const;
  // Keeps the language the player chose (the address's lang=) for the page's next visits.
  void keep_language(const std::string& lang);
  // The stage pack the page asks for: an opened file's text (taken once), or an item of
  // the address (#stages=CODE, #daily, #ready=NAME); and what is being played, put into
  // the address to copy.
  bool take_opened_pack(std::string& bytes) const;
  // Records the player imported: the file's name, then "NAME DIGITS" lines (taken once).
  bool take_imported_records(std::string& text) const;
  bool address_item(const std::string& name, std::string& value) const;
  void show_address_item(const std::string& name, const std::string& value);

  // The option controls show what the program uses: every option's name and value as a
  // settings file spells them, in use and by default, and the values each takes.
  using Settings = std::vector<std::pair<std::string, std::string>>;
  void show_options(const Settings& used, const Settings& defaults, const Settings& choices);

  // A line of the page's own under the screen (a refused setting, say).
  void note(std::string_view utf8);

  // The hints' helpers beside the page (Web Workers): the stage's catalogue and boards (the
  // stage's start, then each question's) as bytes, as the helpers' program reads them.
  void hints_start(std::span<const std::uint8_t> catalogue, std::span<const std::uint8_t> start);
  // Puts the question about the board, without waiting; the question before goes.
  // `first_move`: the board is the stage's start after that one move (1..4), else 0.
  void hints_pose(std::span<const std::uint8_t> board, int first_move);
  // The answer to the question put: solvable, direction, fewest (solvable -1: no helper
  // could answer). hints_answer_in gives it if it is in, and hints_await waits for it, the
  // sound fed and the screen shown meanwhile. Until one of them has it, its coming in ends
  // a key wait (take_answer_in).
  bool hints_answer_in(std::array<int, 3>& answer);
  std::array<int, 3> hints_await();
  // A move in `direction` from the board begins; nothing is awaited.
  void hints_expect(std::span<const std::uint8_t> board, int direction);
  void hints_leave();

  // The program has ended with this status; the page keeps its last frame.
  void program_ended(int status);

  // Whether the program waits for a key with none typed ahead, the canvas shows the latest
  // frame and no answer of the helpers is still to come: the page is at rest, for tests
  // to look at.
  bool at_rest() const;

  // The program is about to read a key: the lines of text it changed since the last key
  // are said by the page's live region, for a screen reader.
  void reading_key() override;
  // Words for a screen reader (the program's, for what the screen shows only in
  // pictures), said with the next key's lines, a line each.
  void spoken(std::string_view utf8) {
    if (!spoken_.empty()) spoken_ += '\n';
    spoken_ += utf8;
  }
  // Said at the next key in place of those rows of the screen.
  void rows_spoken(int first, int last, std::string_view utf8);
  // The board in words, for read_board; "" when none is shown.
  // A board shown or gone also tells the page, which shows the keys of a play or the menu's.
  void board_spoken(std::string_view utf8);
  // The page's live region says the board in words now (off the board: the menu's table).
  void read_board();
  // Whether a stage's board is shown: a play is under way (its end screen included).
  bool board_shown() const { return !board_words_.empty(); }

  // Another tab changed the game's stored files (the page's storage event).
  void stored_changed();
  bool take_stored_change() override;
  // True once after the helpers' answer came in (hints_answer_in).
  bool take_answer_in();

  // A page built without threads has the one the browser runs it on.
#if defined(__EMSCRIPTEN_PTHREADS__)
  bool offers_threads() const override {
    return true;
  }
#else
  bool offers_threads() const override {
    return false;
  }
#endif
  // A play kept: its code, for the page's "Copy replay link" and its list of replays.
  void play_kept(const std::string& code);
  // A play solved its stage: for the page's "Share" (nothing of the solve's keys).
  void play_solved(int stage, int moves, int target);
  // A replay is watched: the machine's playback types the game's keys, the player's keys
  // only pause and go on (Space), step one while paused (.) or stop it (Esc), and the
  // game's files are written to memory only. Its stage is `stage`, a built-in stage's
  // digit, or the one-stage pack `pack_code`. Stopped, or at its end (the program reads a
  // key once every key is typed), the page offers to watch it again or to play its stage.
  void watch_replay(std::string stage, std::string pack_code);

  // The running host, for the page's input calls; null before and after the program.
  static WebHost* current();

 private:
  struct Page;
  std::unique_ptr<Page> page_;
  std::vector<std::uint8_t> typed_;
  bool watching_ = false;
  bool replay_over_ = false;  // stopped, or every key typed and the program reading one
  std::string replay_stage_, replay_pack_;
  void end_replay();
  std::vector<std::string> said_;  // the text plane's lines as last said
  std::string spoken_;             // words for what the screen shows in pictures
  struct RowsWords {
    int first = 0, last = -1;  // rows as locate counts them, from 1
    std::string words;
  };
  RowsWords rows_words_;     // to say at the next key in place of those rows
  std::string table_words_;  // the menu's table as last said
  std::string board_words_;  // the board shown, "" when none is
};

}  // namespace torikago::host
