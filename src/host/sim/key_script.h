#pragma once
// The key script of torikago-sim --keys: each character types its own byte; names in
// angle brackets type the others: <left> <up> <right> <down> <esc> <enter> <space>
// <lt> (a '<'), <xHH> (byte HH), and <wait MS> puts MS ms of virtual time before the
// keys that follow. The first keys are typed at time 0.

#include <string>
#include <string_view>
#include <vector>

#include "host/sim/sim_host.h"

namespace torikago::sim {

struct KeyScript {
  std::vector<ScriptedKey> keys;
  std::string error;  // non-empty: the script is malformed, and why
};

KeyScript parse_key_script(std::string_view text);

// The same script kept compact, for long ones: one byte per key.
struct KeyTapeScript {
  KeyTape tape;
  std::string error;
};

KeyTapeScript parse_key_tape(std::string_view text);

// A key script is at most this long: a million keys take one MiB; /dev/zero is refused.
inline constexpr std::size_t kMaxKeyScriptBytes = std::size_t{64} << 20;

// The text of a key script kept in a file (for scripts longer than one command-line
// argument may be). One line end at the very end is the file's, not a key. Returns "" or
// why the file cannot be read or is too long.
std::string read_key_script_file(const std::string& path, std::string& text);

// A start time of day as "HH:MM:SS" or "HH:MM:SS.hh"; false if it is not one.
bool parse_clock_start(std::string_view text, ClockStart& clock);

}  // namespace torikago::sim
