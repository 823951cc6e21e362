// The key-script parser: any text either parses into keys in time order or is refused
// with a reason; and any text that parses as a start clock holds a real time of day.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "host/sim/key_script.h"
#include "sim_run.h"

using namespace torikago;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const sim::KeyScript script = sim::parse_key_script(text);
  if (script.error.empty()) {
    if (script.keys.size() > text.size()) fuzz::fail("at most one key per character");
    sim::Micros last = 0;
    for (const sim::ScriptedKey& k : script.keys) {
      if (k.at < last) fuzz::fail("keys come in time order");
      last = k.at;
    }
  }
  sim::ClockStart clock;
  if (sim::parse_clock_start(text, clock)) {
    if (clock.hour < 0 || clock.hour > 23 || clock.minute < 0 || clock.minute > 59 ||
        clock.second < 0 || clock.second > 59 || clock.hundredth < 0 || clock.hundredth > 99) {
      fuzz::fail("a start clock is a time of day");
    }
  }
  return 0;
}
