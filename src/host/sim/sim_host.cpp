#include "host/sim/sim_host.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "pc98/machine.h"

namespace torikago::sim {

void KeyTape::push(Micros at, std::uint8_t byte) {
  if (runs_.empty() || runs_.back().at != at) runs_.push_back({bytes_.size(), at});
  bytes_.push_back(static_cast<char>(byte));
}

Micros KeyTape::at(std::size_t i) const {
  // The last run that begins at or before key i.
  const auto run = std::upper_bound(runs_.begin(), runs_.end(), i,
                                    [](std::size_t key, const Run& r) { return key < r.first; });
  return std::prev(run)->at;
}

SimHost::SimHost(SimOptions options) : options_(std::move(options)) {
  tape_ = std::move(options_.tape);
  if (options_.keys.empty()) return;
  // Keys given one by one join the tape in time order, a stable merge: at equal times the
  // tape's come first.
  std::vector<ScriptedKey> all;
  all.reserve(tape_.size() + options_.keys.size());
  for (std::size_t i = 0; i < tape_.size(); ++i) all.push_back({tape_.at(i), tape_.byte(i)});
  all.insert(all.end(), options_.keys.begin(), options_.keys.end());
  std::stable_sort(all.begin(), all.end(),
                   [](const ScriptedKey& a, const ScriptedKey& b) { return a.at < b.at; });
  tape_ = {};
  for (const ScriptedKey& k : all) tape_.push(k.at, k.byte);
  std::vector<ScriptedKey>().swap(options_.keys);
}

std::string SimHost::open_display() {
  if (!options_.display_failure.empty()) return options_.display_failure;
  display_open_ = true;
  return {};
}

void SimHost::deliver_due_keys() {
  // Type-ahead: every key whose time has come waits in the queue, in order.
  while (next_key_ < tape_.size() && tape_.at(next_key_) <= now_) {
    if (machine_ != nullptr) machine_->keys.push(tape_.byte(next_key_));
    ++next_key_;
  }
}

void SimHost::present_until(Micros t) {
  const Micros period = options_.frame_period;
  if (period <= 0 || !options_.present || machine_ == nullptr) return;
  if (options_.present_from_first_key_wait && !asked_for_key_) return;
  if (machine_->generation() == presented_) return;
  // The change shows at the display's next frame, if that comes before time t.
  Micros frame = (now_ + period - 1) / period * period;
  if (frame <= last_frame_) frame = last_frame_ + period;
  if (frame > t) return;
  presented_ = machine_->generation();
  last_frame_ = frame;
  options_.present(frame, *machine_);
}

void SimHost::present_now() {
  const Micros period = options_.frame_period;
  Micros frame = (now_ + period - 1) / period * period;
  if (frame <= last_frame_) frame = last_frame_ + period;
  presented_ = machine_->generation();
  last_frame_ = frame;
  options_.present(frame, *machine_);
}

void SimHost::reading_key() {
  if (asked_for_key_) return;
  asked_for_key_ = true;
  // The first whole screen is the first frame, even with a key typed ahead.
  if (options_.present_from_first_key_wait && options_.present && machine_ != nullptr &&
      options_.frame_period > 0) {
    present_now();
  }
}

bool SimHost::playback_pending() const {
  return machine_ != nullptr && machine_->playback.loaded() && !machine_->playback.done();
}

void SimHost::wait(Micros deadline, bool until_key) {
  // Nobody will read the beeper's record: it need not outlive the wait.
  if (!options_.keep_beeper && machine_ != nullptr) {
    machine_->beeper.trim_before(machine_->beeper.end_index());
  }
  for (;;) {
    deliver_due_keys();
    if (until_key && machine_ != nullptr && !machine_->keys.empty()) return;
    if (now_ >= deadline) return;
    // Waiting for a key that no script will type: the run is over, even with music
    // still pending on the timer.
    if (until_key && script_done() && !playback_pending()) {
      if (options_.out_of_keys && machine_ != nullptr) {
        if (const std::optional<std::uint8_t> key = options_.out_of_keys()) {
          machine_->keys.push(*key);
          return;
        }
      }
      throw pc98::Quit{pc98::Quit::Why::Stopped};
    }
    Micros next = deadline;
    if (!script_done()) next = std::min(next, tape_.at(next_key_));
    if (next == pc98::kForever) throw pc98::Quit{pc98::Quit::Why::Stopped};
    if (next > options_.time_limit) {
      now_ = options_.time_limit;
      throw pc98::Quit{pc98::Quit::Why::TimeLimit};
    }
    present_until(next);
    now_ = std::max(now_, next);
  }
}

pc98::TimeOfDay SimHost::time_of_day(Micros t) const {
  const ClockStart& c = options_.clock;
  return pc98::virtual_time_of_day(((c.hour * 60LL + c.minute) * 60 + c.second) * 100 + c.hundredth,
                                   t);
}

}  // namespace torikago::sim
