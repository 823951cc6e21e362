#pragma once
// When a host shows the machine's screen, the same on every host: only when it changed
// since the frame shown, at most once a frame, and then only the boxes that changed.

#include <cstdint>

#include "host/common/output_pace.h"
#include "pc98/changed_area.h"
#include "pc98/machine.h"

namespace torikago::host {

class FrameGate {
 public:
  // The screen changed since the frame shown.
  bool behind(const pc98::Machine& m) const { return m.generation() != shown_; }
  // A frame is due at host time t: the screen changed and its frame time has come (or,
  // forced, whatever the time).
  bool due(const pc98::Machine& m, pc98::Micros t, bool force = false) const {
    return behind(m) && (force || t >= next_frame_);
  }
  // What changed since the frame shown: the boxes to compose and show.
  pc98::ChangedArea::Boxes changed(const pc98::Machine& m) const { return m.changed_since(shown_); }
  // The frame was shown at t; the next is not before t + interval.
  void shown(const pc98::Machine& m, pc98::Micros t, pc98::Micros interval = kFrameInterval) {
    shown_ = m.generation();
    next_frame_ = t + interval;
  }
  pc98::Micros next_frame() const { return next_frame_; }

 private:
  std::uint64_t shown_ = ~std::uint64_t{0};  // the machine's generation on the screen
  pc98::Micros next_frame_ = 0;              // no frame is shown before this time
};

}  // namespace torikago::host
