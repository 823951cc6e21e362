#pragma once
// The pace every host's outputs keep: how often a changed screen is shown, and how long a
// silent sound output stays open before it sleeps.

#include "pc98/time.h"

namespace torikago::host {

// A changed screen is shown at most once a frame of a 60 Hz display (the window takes its
// display's own rate when it knows it).
inline constexpr pc98::Micros kFrameInterval = 16667;

// A sound output with nothing to play for this long sleeps (the desktop closes its device,
// the page suspends its context), so that an idle menu costs no processor; the next note
// wakes it.
inline constexpr pc98::Micros kSoundIdle = 2000 * pc98::kMillisecond;

}  // namespace torikago::host
