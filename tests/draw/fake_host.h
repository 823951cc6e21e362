#pragma once
// A host on virtual time for the drawing tests: waits advance the clock at once, a key
// wait takes one of a given number of keys, and every wait that finds the screen changed
// counts as a presented frame (and may look at it).

#include <functional>
#include <string>

#include "host/posix/posix_storage.h"
#include "pc98/host.h"
#include "pc98/machine.h"

namespace torikago::draw::testing {

class FakeHost final : public pc98::Host {
 public:
  std::string display_failure;  // non-empty: open_display fails with this reason
  bool display_open = false;
  int keys_to_give = 0;  // key waits beyond these end the run with Quit
  int key_waits = 0;
  int start_second = 0;                      // the clock's seconds at time 0
  std::function<int(pc98::Micros)> seconds;  // if set: the clock's seconds at a time
  int presented = 0;
  std::function<void(const pc98::Machine&)> on_present;

  std::string open_display() override {
    display_open = display_failure.empty();
    return display_failure;
  }
  void close_display() override { display_open = false; }
  pc98::Micros now() const override { return clock_; }

  void wait(pc98::Micros deadline, bool until_key) override {
    if (machine_->generation() != shown_) {
      shown_ = machine_->generation();
      ++presented;
      if (on_present) on_present(*machine_);
    }
    if (until_key) {
      ++key_waits;
      if (keys_to_give == 0) throw pc98::Quit{pc98::Quit::Why::Stopped};
      --keys_to_give;
      machine_->keys.push('x');
      return;
    }
    if (deadline > clock_) clock_ = deadline;
  }

  // The picture file in the current folder.
  pc98::Storage& storage() override { return storage_; }

  pc98::TimeOfDay time_of_day(pc98::Micros t) const override {
    pc98::TimeOfDay d;
    if (seconds) {
      d.ti_sec = static_cast<std::uint8_t>(seconds(t));
      return d;
    }
    d.ti_sec = static_cast<std::uint8_t>((start_second + t / 1'000'000) % 60);
    return d;
  }

 private:
  pc98::Micros clock_ = 0;
  std::uint64_t shown_ = 0;
  host::PosixStorage storage_;
};

}  // namespace torikago::draw::testing
