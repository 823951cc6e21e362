#pragma once
// A host on virtual time: every wait jumps the clock at once, keys come from a script,
// and the run ends when the program waits for a key that will never come. The one virtual
// host: the tests, torikago-sim and every replay check run the game on it.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "pc98/host.h"
#include "pc98/storage_memory.h"
#include "pc98/time.h"

namespace torikago::sim {

using pc98::Micros;

struct ScriptedKey {
  Micros at = 0;  // virtual time at which the key is typed
  std::uint8_t byte = 0;
};

// Scripted keys as a long script keeps them: one byte per key, and a time only where the
// time changes, so that 100,000 keys take about 100 KB.
class KeyTape {
 public:
  // Appends a key; at is never earlier than the last key's.
  void push(Micros at, std::uint8_t byte);
  std::size_t size() const { return bytes_.size(); }
  bool empty() const { return bytes_.empty(); }
  std::uint8_t byte(std::size_t i) const { return static_cast<std::uint8_t>(bytes_[i]); }
  Micros at(std::size_t i) const;  // the time key i is typed at, i < size()

 private:
  struct Run {
    std::size_t first;  // the first key typed at this time
    Micros at;
  };
  std::string bytes_;
  std::vector<Run> runs_;
};

struct ClockStart {
  int hour = 12, minute = 0, second = 0, hundredth = 0;
};

struct SimOptions {
  std::vector<ScriptedKey> keys;  // in time order
  KeyTape tape;                   // more keys, kept compact (both are typed, in time order)
  ClockStart clock;
  Micros time_limit = 600 * 1000 * pc98::kMillisecond;
  std::string display_failure;       // non-empty: open_display fails with this reason
  pc98::Storage* storage = nullptr;  // the game's files; by default none, kept in memory
  // A display: every frame_period of virtual time, a screen changed since it was last
  // presented is handed to `present` with the time of that frame. 0: no display.
  Micros frame_period = 0;
  std::function<void(Micros, const pc98::Machine&)> present;
  // Nothing is presented before the program first reads a key: a recording starts on the
  // first whole screen, not on the menu half drawn.
  bool present_from_first_key_wait = false;
  // What a long run would otherwise pile up, kept only when someone will read it: the
  // console's text (console()), and the beeper's record (a log or WAV capture, a test).
  bool keep_console = false;
  bool keep_beeper = true;
  // Given: asked for the key to type when the program waits for one that neither the script
  // nor a playback will type; none ends the run as without it. A run that must end by the
  // program's own path (where nothing catches pc98::Quit) types its way out here.
  std::function<std::optional<std::uint8_t>()> out_of_keys;
};

// What torikago-sim's run keeps for the captures it was asked for: the beeper's record only
// when a beeper log or a WAV will read it, so that a long run's memory stays flat.
inline void keep_for_captures(SimOptions& o, bool beeper_log, bool wav) {
  o.keep_beeper = beeper_log || wav;
}

class SimHost : public pc98::Host {
 public:
  explicit SimHost(SimOptions options = {});

  std::string open_display() override;
  void close_display() override { display_open_ = false; }
  Micros now() const override { return now_; }
  void wait(Micros deadline, bool until_key) override;
  void reading_key() override;
  pc98::TimeOfDay time_of_day(Micros t) const override;
  void console_written(std::string_view utf8) override {
    if (options_.keep_console) console_ += utf8;
  }
  pc98::Storage& storage() override {
    return options_.storage != nullptr ? *options_.storage : memory_;
  }

  bool display_open() const { return display_open_; }
  // All text written, in order, when keep_console is set; else empty.
  const std::string& console() const { return console_; }
  bool script_done() const { return next_key_ >= tape_.size(); }
  // A recorded play still has keys to type: the machine wakes for them.
  bool playback_pending() const;

 private:
  void deliver_due_keys();
  void present_now();
  void present_until(Micros t);

  SimOptions options_;
  KeyTape tape_;  // every scripted key, in time order
  std::size_t next_key_ = 0;
  std::uint64_t presented_ = 0;  // the machine's generation at the last presentation
  Micros last_frame_ = -1;
  bool asked_for_key_ = false;  // the program has read a key once
  Micros now_ = 0;
  bool display_open_ = false;
  std::string console_;
  pc98::MemoryStorage memory_;
};

}  // namespace torikago::sim
