/*
 * Moves the program's time on through the host's clock, and serves keys, timer shots and console
 * output along the way. Drawing cost gathers in debt_, which now() adds to the host's clock until
 * wait_until takes it over. Key reads and gettime start with such a wait, and due shots fire there
 * and in the key loop. Writing text ends in touch, which numbers the change for changed_since.
 */
#include "pc98/machine.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace torikago::pc98 {

Machine::Machine(Host& host) : host_(host) {
  host_.attach(*this);
}

Micros Machine::now() const {
  if (callback_time_ >= 0) return callback_time_;
  return host_.now() + debt_;
}

void Machine::charge(Micros cost) {
  debt_ += cost;
}

// One call can fire a whole chain: a shot due at 10000 that re-arms every 10000 fires at 10000,
// 20000 and 30000 for up_to 35000, and 40000 stays pending.
void Machine::fire_due_timer(Micros up_to) {
  while (timer_.pending && timer_.due <= up_to) {
    const IntervalTimer shot = timer_;
    // Taken and cleared before the call, so the callback may arm the next shot.
    timer_.pending = false;
    timer_.callback = {};
    if (!shot.callback) continue;
    // The shot's own time, even if the callback unwinds by an exception.
    struct InShot {
      Micros& time;
      ~InShot() { time = -1; }
    } in_shot{callback_time_};
    callback_time_ = shot.due;
    shot.callback.fn(shot.callback.context);
  }
}

void Machine::wait_until(Micros t) {
  // The drawing cost becomes time here: the wait lasts at least until the program's
  // own clock, so now() never runs backwards.
  const Micros target = std::max(t, host_.now() + debt_);
  // Cleared only after target has counted it. Cost charged by a callback during the wait gathers
  // anew and is left for the next one.
  debt_ = 0;
  fire_due_timer(host_.now());
  while (host_.now() < target) {
    // Worked out again each pass, since a callback may have armed an earlier shot.
    const Micros stop = timer_.pending ? std::min(target, timer_.due) : target;
    host_.wait(stop, false);
    fire_due_timer(host_.now());
  }
}

void Machine::begin_play(bool log_keys) {
  if (log_keys) {
    key_log_.begin(now(), choosing_since_ >= 0 ? last_key_at_ - choosing_since_ : 0);
  }
  playback.begin_play(now());
}

std::uint8_t Machine::read_key() {
  // With both ways to give up switched off, the loop ends only with a key, so the optional holds a
  // value.
  return *read_key_unless(false, nullptr);
}

std::optional<std::uint8_t> Machine::read_key_or_stored_change() {
  return read_key_unless(true, nullptr);
}

std::optional<std::uint8_t> Machine::read_key_or(const std::function<bool()>& came_in) {
  return read_key_unless(false, &came_in);
}

std::optional<std::uint8_t> Machine::read_key_unless(bool stored_change,
                                                     const std::function<bool()>* came_in) {
  // Pays the drawing cost and fires overdue shots even when a key is already queued.
  wait_until(now());
  host_.reading_key();
  const Micros began = host_.now();
  if (choosing_since_ < 0) choosing_since_ = began;
  playback.reading(began);
  playback.type_due(began, keys);
  while (keys.empty()) {
    // Asked only while the queue is empty, so a key already there wins over either reason to
    // return nothing.
    if (stored_change && host_.take_stored_change()) return std::nullopt;
    if (came_in != nullptr && (*came_in)()) return std::nullopt;
    Micros deadline = timer_.pending ? timer_.due : kForever;
    if (const auto due = playback.next_due()) deadline = std::min(deadline, *due);
    host_.wait(deadline, true);
    playback.type_due(host_.now(), keys);
    fire_due_timer(host_.now());
  }
  const std::uint8_t key = keys.pop();
  last_key_at_ = host_.now();
  last_key_ = key;
  key_log_.note(now(), key);
  return key;
}

void Machine::gettime(TimeOfDay& t) {
  wait_until(now() + kClockPoll);
  t = host_.time_of_day(host_.now());
}

TimerCallback Machine::arm_timer(Micros due, TimerCallback cb) {
  // Empty inside a callback, because fire_due_timer clears it before the call.
  const TimerCallback before = timer_.callback;
  timer_.pending = true;
  timer_.due = due;
  timer_.callback = cb;
  return before;
}

int Machine::printf(const char* fmt, ...) {
  char buf[512];
  std::va_list args;
  va_start(args, fmt);
  std::va_list again;
  // The first vsnprintf uses up args, so a second pass for long text needs its own copy.
  va_copy(again, args);
  const int n = std::vsnprintf(buf, sizeof buf, fmt, args);
  va_end(args);
  if (n < 0) {
    va_end(again);
    return n;
  }
  // n leaves out the closing null: 511 characters still fit, 512 take the vector.
  if (static_cast<std::size_t>(n) < sizeof buf) {
    write_text(std::string_view(buf, static_cast<std::size_t>(n)));
  } else {
    std::vector<char> big(static_cast<std::size_t>(n) + 1);
    std::vsnprintf(big.data(), big.size(), fmt, again);
    write_text(std::string_view(big.data(), static_cast<std::size_t>(n)));
  }
  va_end(again);
  return n;
}

void Machine::write_text(std::string_view utf8) {
  text.write(utf8);
  host_.console_written(utf8);
  const auto [top, bottom] = text.take_changed_rows();
  touch({0, top * kCellHeight, kScreenWidth, bottom * kCellHeight});
}

void Machine::touch(const ScreenBox& changed) {
  // Raised first, so the box is filed under a generation later than the one a host has already
  // shown.
  ++generation_;
  changed_.add(generation_, changed);
}

}  // namespace torikago::pc98
