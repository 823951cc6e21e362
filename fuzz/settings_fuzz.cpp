// The desktop's settings file as it is read and written back: any text, one line at a
// time. What a write gives back is read as the same settings, keeps every line it read (the
// one in force of each of the desktop's own names takes the new value), and is written the
// same again; every line told as bad is told in printable bytes.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/option_flags.h"
#include "host/sdl/settings.h"

using namespace torikago;

namespace {

[[noreturn]] void fail(const char* rule) {
  std::fprintf(stderr, "fuzz: broken rule: %s\n", rule);
  std::abort();
}

std::string check_option(const std::string& name, const std::string& value) {
  game::Options scratch;
  return game::set_option(scratch, name, value);
}

std::size_t line_count(const std::string& text) {
  std::size_t n = 0;
  for (std::size_t at = 0; at < text.size(); ++n) {
    const std::size_t end = text.find('\n', at);
    at = end == std::string::npos ? text.size() : end + 1;
  }
  return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  host::Settings read;
  const std::vector<std::string> bad = host::parse_settings(text, check_option, read);
  for (const std::string& why : bad) {
    for (const char c : why) {
      if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) fail("a bad line is told printably");
    }
  }
  const std::string written = host::format_settings(read, text);
  if (line_count(written) < line_count(text)) fail("a write keeps every line it read");
  host::Settings again;
  host::parse_settings(written, check_option, again);
  if (!(again == read)) fail("what is written reads back as the same settings");
  if (host::format_settings(again, written) != written) fail("a second write changes nothing");
  return 0;
}
