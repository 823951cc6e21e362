#pragma once
// The machine the game sees: graphics memory, text plane, keyboard, beeper, interval
// timer and clock, run by a Host. All waiting goes through here, and timer shots fire
// inside the waits at their due times, on the one thread of control.

#include <cstdarg>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "pc98/beeper.h"
#include "pc98/changed_area.h"
#include "pc98/graphics_memory.h"
#include "pc98/host.h"
#include "pc98/interval_timer.h"
#include "pc98/key_playback.h"
#include "pc98/key_queue.h"
#include "pc98/text_plane.h"
#include "pc98/time.h"

namespace torikago::pc98 {

class Machine {
 public:
  explicit Machine(Host& host);
  Machine(const Machine&) = delete;
  Machine& operator=(const Machine&) = delete;

  Host& host() { return host_; }

  GraphicsMemory vram;
  TextPlane text;
  KeyQueue keys;
  Beeper beeper;
  // A recorded play's keys, typed in the waits at their times (a host that shows one
  // loads it before the program starts).
  KeyPlayback playback;

  // A play of one stage begins: with log_keys the keys read from now on are logged, and
  // a playback counts its keys' times from here.
  void begin_play(bool log_keys);
  // The keys read since begin_play, with their times, and how long the program waited for
  // the key that chose the play: from its first key read after the play before (or since
  // it started) until the last key read before begin_play. The log stops.
  PlayKeys end_play() {
    choosing_since_ = -1;
    return key_log_.end();
  }

  // The time the program is at: the host's clock plus drawing cost not yet waited for;
  // inside a timer callback, that shot's due time (so a re-armed chain never drifts).
  Micros now() const;

  // Drawing cost: added time that the next wait turns into real (or virtual) time.
  void charge(Micros cost);

  // Waits until time t (as now() counts), firing timer shots at their due times.
  void wait_until(Micros t);

  // One key, without echo, waiting until one is there; timer shots fire meanwhile.
  std::uint8_t read_key();
  // The same, or nothing as soon as the host reports a change of the stored files made
  // elsewhere (Host::take_stored_change).
  std::optional<std::uint8_t> read_key_or_stored_change();
  // The same, or nothing as soon as came_in() says that what the program also listens for
  // came in (asked before each wait).
  std::optional<std::uint8_t> read_key_or(const std::function<bool()>& came_in);
  // The key read last (0 before the first): what a host that watches the program sees it
  // answer to.
  std::uint8_t last_key() const { return last_key_; }

  // The time of day, after one short clock poll (a poll is a wait, so a loop that
  // polls the clock moves time on).
  void gettime(TimeOfDay& t);
  static constexpr Micros kClockPoll = kMillisecond;

  // Arms the one-shot timer at absolute time `due`, replacing a pending shot. Returns
  // the callback armed before.
  TimerCallback arm_timer(Micros due, TimerCallback cb);
  const IntervalTimer& timer() const { return timer_; }

  // Whether the beeper sounds now or may sound soon: it is on, or a timer shot with a
  // callback is pending (the one chain of shots the program arms is its music). A host
  // keeps its sound device ready while this holds.
  bool tone_sounding_or_due() const {
    return beeper.is_on() || (timer_.pending && timer_.callback);
  }

  // Console output: formatted printing onto the text plane (UTF-8).
  int printf(const char* fmt, ...) __attribute__((format(printf, 2, 3)));
  void write_text(std::string_view utf8);

  // Bumped by every change of the graphics or the text plane; hosts present on change.
  std::uint64_t generation() const { return generation_; }
  // A change inside the box (drawing reports what it drew), or anywhere.
  void touch(const ScreenBox& changed);
  void touch() { touch(ScreenBox::whole()); }
  // At most a few boxes that cover every change after generation `shown`; the whole
  // screen for a generation not of this machine (such as ~0: nothing shown yet).
  ChangedArea::Boxes changed_since(std::uint64_t shown) const { return changed_.since(shown); }

  // The composed frame: graphics in palette colours, then the set pixels of every
  // glyph in white. rgb is 640 x 400 pixels of 0xRRGGBB, row by row; only the pixels
  // inside the box are written.
  void compose(std::uint32_t* rgb, const ScreenBox& box = ScreenBox::whole()) const;

 private:
  std::optional<std::uint8_t> read_key_unless(bool stored_change,
                                              const std::function<bool()>* came_in);
  void fire_due_timer(Micros up_to);

  Host& host_;
  KeyLog key_log_;
  IntervalTimer timer_;
  Micros debt_ = 0;
  Micros choosing_since_ = -1;  // the first key read's start after the last play, or -1
  Micros last_key_at_ = 0;      // when the last key was read
  std::uint8_t last_key_ = 0;
  Micros callback_time_ = -1;  // >= 0 while a timer callback runs
  std::uint64_t generation_ = 0;
  ChangedArea changed_;
};

}  // namespace torikago::pc98
