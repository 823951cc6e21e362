#pragma once
// Beside the key queue: the log of the keys the program reads in a play, with their
// times, and the playback that types a recorded play's keys at their times. Both count
// from the moment the program begins a play, so every host records and replays the same
// way: the game's waits are the machine's, and a key due in a wait ends it.

#include <cstdint>
#include <optional>
#include <vector>

#include "pc98/key_queue.h"
#include "pc98/time.h"

namespace torikago::pc98 {

struct TimedKey {
  Micros at = 0;  // since the play began
  std::uint8_t byte = 0;
};

// What a play read: how long the key that chose it was waited for, then its own keys.
struct PlayKeys {
  Micros chosen_after = 0;
  std::vector<TimedKey> keys;
};

class KeyLog {
 public:
  void begin(Micros now, Micros chosen_after) {
    on_ = true;
    start_ = now;
    play_ = {chosen_after, {}};
  }
  void note(Micros now, std::uint8_t byte) {
    if (on_) play_.keys.push_back({now - start_, byte});
  }
  // The play's keys; the log stops.
  PlayKeys end() {
    on_ = false;
    return std::move(play_);
  }

 private:
  bool on_ = false;
  Micros start_ = 0;
  PlayKeys play_;
};

// Types `first` once the program has waited `first_after` for the first key it reads (the
// menu's choice of stage), then each key of the play at its time after the play began.
// Paused, nothing is typed until it goes on (later by the pause) or one key is stepped.
class KeyPlayback {
 public:
  void load(std::uint8_t first, Micros first_after, std::vector<TimedKey> keys) {
    first_ = first;
    first_after_ = first_after;
    first_due_.reset();
    keys_ = std::move(keys);
    next_ = 0;
    loaded_ = true;
  }
  bool loaded() const { return loaded_; }
  // Every key is typed.
  bool done() const { return loaded_ && !first_ && next_ >= keys_.size(); }
  // The keys of the play still to be typed.
  std::size_t left() const { return keys_.size() - next_; }

  // The program begins to read a key: the first key's wait, if it is still to come, counts
  // from here.
  void reading(Micros now) {
    if (first_ && !first_due_) first_due_ = now + first_after_;
  }
  void begin_play(Micros now) {
    if (!loaded_ || first_) return;
    start_ = now;
    if (paused_) paused_at_ = now;  // a pause at the menu holds none of the play's keys
  }
  // When the next key is due; nothing while paused, before the play or after the end.
  std::optional<Micros> next_due() const {
    if (paused_) return std::nullopt;
    if (first_) return first_due_;
    if (!loaded_ || !start_ || next_ >= keys_.size()) return std::nullopt;
    return *start_ + keys_[next_].at;
  }
  // Types every key due by `now`.
  void type_due(Micros now, KeyQueue& queue) {
    if (first_) {
      if (paused_ || !first_due_ || *first_due_ > now) return;
      queue.push(*first_);
      first_.reset();
      return;  // the play's keys count from its beginning, which is still to come
    }
    while (const auto due = next_due()) {
      if (*due > now) break;
      queue.push(keys_[next_++].byte);
    }
  }

  bool paused() const { return paused_; }
  void pause(Micros now) {
    if (!paused_) paused_at_ = now;
    paused_ = true;
  }
  void go_on(Micros now) {
    if (!paused_) return;
    paused_ = false;
    if (first_ && first_due_) *first_due_ += now - paused_at_;
    if (start_) *start_ += now - paused_at_;
  }
  // Paused: types the next key at once (the stage's digit first, while the menu waits for
  // it), and the ones after it keep their spacing.
  void step(Micros now, KeyQueue& queue) {
    if (paused_ && first_) {
      queue.push(*first_);
      first_.reset();
      paused_at_ = now;
      return;
    }
    if (!paused_ || !start_ || next_ >= keys_.size()) return;
    *start_ += now - (*start_ + keys_[next_].at);
    paused_at_ = now;
    queue.push(keys_[next_++].byte);
  }

 private:
  bool loaded_ = false;
  std::optional<std::uint8_t> first_;
  Micros first_after_ = 0;
  std::optional<Micros> first_due_;
  std::vector<TimedKey> keys_;
  std::size_t next_ = 0;
  std::optional<Micros> start_;
  bool paused_ = false;
  Micros paused_at_ = 0;
};

}  // namespace torikago::pc98
