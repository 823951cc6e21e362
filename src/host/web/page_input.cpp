// The page's input, called from web/page.js while the program sleeps: each call types
// its key bytes into the running host, and the page then wakes the program.

#include <emscripten.h>

#include <string>
#include <string_view>

#include "host/web/page_keys.h"
#include "host/web/web_host.h"
#include "pc98/sound_level.h"

namespace {

using torikago::host::WebHost;

void type(std::optional<std::uint8_t> byte) {
  if (WebHost* host = WebHost::current(); host != nullptr && byte) host->type(*byte);
}

torikago::host::StickDirections g_stick;

}  // namespace

extern "C" {

// A key press; flags: 1 Shift, 2 Caps Lock, 4 Ctrl. Returns how many bytes it typed: a
// key that typed any is kept from the browser's own use of it (scrolling, going back).
EMSCRIPTEN_KEEPALIVE int torikago_key(const char* code, const char* key, int flags) {
  const std::string bytes =
      torikago::host::page_key_bytes({std::string_view(code), std::string_view(key),
                                      (flags & 1) != 0, (flags & 2) != 0, (flags & 4) != 0});
  for (const char b : bytes) type(static_cast<std::uint8_t>(b));
  return static_cast<int>(bytes.size());
}

// The gain of a sound level, the desktop's own steps (pc98/sound_level.h), for the page's
// volume control.
EMSCRIPTEN_KEEPALIVE float torikago_level_gain(int percent, int muted) {
  return torikago::pc98::level_gain(percent, muted != 0);
}

// A byte from one of the page's buttons.
EMSCRIPTEN_KEEPALIVE void torikago_type(int byte) {
  if (byte >= 0 && byte <= 255) type(static_cast<std::uint8_t>(byte));
}

// A finished touch or mouse stroke in CSS pixels: a swipe tilts, a tap is a key.
EMSCRIPTEN_KEEPALIVE void torikago_stroke(double dx, double dy, double min_distance) {
  const auto byte = torikago::host::swipe_byte(dx, dy, min_distance);
  type(byte ? byte : std::optional<std::uint8_t>(torikago::host::kTapKey));
}

// A gamepad's button pressed, and its left stick's axis moved; each returns 1 when it typed
// a byte, so that the page wakes the program only then.
EMSCRIPTEN_KEEPALIVE int torikago_pad_button(int index) {
  const auto byte = torikago::host::pad_button_byte(index);
  type(byte);
  return byte ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE int torikago_pad_axis(int axis, double value) {
  if (axis != 0 && axis != 1) return 0;  // only the left stick tilts
  using Axis = torikago::host::StickDirections::Axis;
  const auto byte = g_stick.motion(axis == 0 ? Axis::kX : Axis::kY, value);
  type(byte);
  return byte ? 1 : 0;
}

// Another tab changed the game's entries in the page's storage.
EMSCRIPTEN_KEEPALIVE void torikago_stored_changed() {
  if (WebHost* host = WebHost::current()) host->stored_changed();
}

// The page's "Read the board": its live region says the board row by row (in the menu,
// the records).
EMSCRIPTEN_KEEPALIVE void torikago_read_board() {
  if (WebHost* host = WebHost::current()) host->read_board();
}

// 1 while the game shows a board (a stage is played), 0 at its menu and after it.
EMSCRIPTEN_KEEPALIVE int torikago_board_shown() {
  WebHost* host = WebHost::current();
  return host != nullptr && host->board_shown() ? 1 : 0;
}

// 1 while the program waits for a key with the latest frame on the canvas.
EMSCRIPTEN_KEEPALIVE int torikago_at_rest() {
  WebHost* host = WebHost::current();
  return host != nullptr && host->at_rest() ? 1 : 0;
}

// The bytes typed so far: how many, and the i-th.
EMSCRIPTEN_KEEPALIVE int torikago_typed_count() {
  WebHost* host = WebHost::current();
  return host != nullptr ? static_cast<int>(host->typed().size()) : 0;
}

EMSCRIPTEN_KEEPALIVE int torikago_typed_byte(int i) {
  WebHost* host = WebHost::current();
  if (host == nullptr || i < 0 || static_cast<std::size_t>(i) >= host->typed().size()) return -1;
  return host->typed()[static_cast<std::size_t>(i)];
}

}  // extern "C"
