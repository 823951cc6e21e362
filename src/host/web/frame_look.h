#pragma once
// When the page's wait shows a changed frame. Composing and drawing a frame takes real
// time: a wait presents its frame only with kPresentBudget of the wait left, or once that
// frame is kFrameOverdue late, so that a run of short waits keeps the simulation's pace.
// The display's rate is kept by the FrameGate, not by these two.

#include <algorithm>

#include "pc98/time.h"

namespace torikago::host {

inline constexpr pc98::Micros kPresentBudget = 2 * pc98::kMillisecond;
inline constexpr pc98::Micros kFrameOverdue = 50 * pc98::kMillisecond;

// Whether a wait at t, ending at deadline, presents now a frame due at `due`.
inline bool presents_frame(pc98::Micros t, pc98::Micros deadline, pc98::Micros due) {
  return t >= due && (deadline - t >= kPresentBudget || t >= due + kFrameOverdue);
}

// The first moment from t on at which that wait presents the frame, or its deadline when
// it never does: the wait sleeps until then. Waking at the frame's time when the wait
// would not present it there would leave nothing to sleep, and the wait would spin on
// the clock until its end.
inline pc98::Micros frame_look(pc98::Micros t, pc98::Micros deadline, pc98::Micros due) {
  const pc98::Micros on_time = std::max(t, due);
  if (deadline - on_time >= kPresentBudget) return on_time;
  return std::min(deadline, std::max(t, due + kFrameOverdue));
}

}  // namespace torikago::host
