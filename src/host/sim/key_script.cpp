/*
 * Turns the text of a key script into timed key bytes, and reads such text from a file or a pipe.
 * One parser walks the text and hands each key to a callback, so the same grammar fills either a
 * plain vector or the compact tape. Its clock starts at 0 and moves only at a wait, never back,
 * which is the order KeyTape::push needs. Errors come back as text, empty on success; keys typed
 * before a malformed spot stay in the result, so look at the error first.
 */
#include "host/sim/key_script.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstring>

#include "pc98/key_codes.h"

namespace torikago::sim {

namespace {

struct NamedKey {
  std::string_view name;
  std::uint8_t byte;
};

constexpr NamedKey kNamedKeys[] = {
    {"left", pc98::kKeyLeft},   {"up", pc98::kKeyUp},
    {"right", pc98::kKeyRight}, {"down", pc98::kKeyDown},
    {"esc", pc98::kKeyEsc},     {"enter", pc98::kKeyEnter},
    {"space", pc98::kKeySpace}, {"lt", '<'},
};

// The whole of s must be the number: from_chars stops at the first character it can't use, so
// "12x" fails on the end test. It does take a minus sign, hence v >= 0. A failed call may still
// have changed v.
bool parse_number(std::string_view s, int base, long long& v) {
  if (s.empty()) return false;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v, base);
  return ec == std::errc() && end == s.data() + s.size() && v >= 0;
}

// Types each key of the script through push(at, byte); returns "" or why the script is
// malformed.
template <typename Push>
std::string parse_keys(std::string_view text, Push push) {
  Micros at = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '<') {
      push(at, static_cast<std::uint8_t>(text[i]));
      continue;
    }
    const std::size_t close = text.find('>', i);
    if (close == std::string_view::npos) {
      return "unclosed '<' at position " + std::to_string(i + 1);
    }
    const std::string_view name = text.substr(i + 1, close - i - 1);
    std::string shown(1, '<');
    shown.append(name).push_back('>');
    // The loop's own ++i then steps past the '>'. A '>' met outside brackets is typed as itself.
    i = close;

    bool known = false;
    for (const NamedKey& k : kNamedKeys) {
      if (name == k.name) {
        push(at, k.byte);
        known = true;
      }
    }
    if (known) continue;

    long long v = 0;
    // The length leaves two hex digits, so v is at most 255 and the cast loses nothing: <x1b>
    // types 27.
    if (name.size() == 3 && name[0] == 'x' && parse_number(name.substr(1), 16, v)) {
      push(at, static_cast<std::uint8_t>(v));
    } else if (name.starts_with("wait ")) {
      if (!parse_number(name.substr(5), 10, v) || v > 24LL * 3600 * 1000) {
        return "bad wait time in " + shown;
      }
      // Waits add up: "<wait 100>a<wait 50>b" types a at 100 ms and b at 150 ms. The one-day limit
      // holds for each wait, not for their sum.
      at += v * pc98::kMillisecond;
    } else {
      return "unknown key name " + shown;
    }
  }
  return {};
}

}  // namespace

KeyScript parse_key_script(std::string_view text) {
  KeyScript script;
  // At most one key per character: one allocation, never twice the script's size.
  script.keys.reserve(text.size());
  script.error = parse_keys(text, [&script](Micros at, std::uint8_t byte) {
    script.keys.push_back({at, byte});
  });
  return script;
}

KeyTapeScript parse_key_tape(std::string_view text) {
  KeyTapeScript script;
  script.error =
      parse_keys(text, [&script](Micros at, std::uint8_t byte) { script.tape.push(at, byte); });
  return script;
}

bool parse_clock_start(std::string_view text, ClockStart& clock) {
  // Two digits per field, so "12:0:5" or "12:00:059" are refused rather than guessed at.
  auto field = [&](std::size_t at, int max, int& out) {
    long long v = 0;
    if (at + 2 > text.size() || !parse_number(text.substr(at, 2), 10, v) || v > max) return false;
    out = static_cast<int>(v);
    return true;
  };
  ClockStart c;
  // The length is settled first, so that the separators' indexes below are in range. The short
  // form keeps hundredth at its default 0.
  if (text.size() != 8 && text.size() != 11) return false;
  if (text[2] != ':' || text[5] != ':') return false;
  if (!field(0, 23, c.hour) || !field(3, 59, c.minute) || !field(6, 59, c.second)) return false;
  if (text.size() == 11 && (text[8] != '.' || !field(9, 99, c.hundredth))) return false;
  // Written only once every field has passed: a refused text leaves the caller's clock as it was.
  clock = c;
  return true;
}

std::string read_key_script_file(const std::string& path, std::string& text) {
  // Any file that reads, a pipe too (--keys-file <(generator)); a folder does not.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return "cannot read " + path + ": " + std::strerror(errno);
  struct stat info;
  // Opening a folder read-only succeeds, so its type has to be asked for.
  if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
    ::close(fd);
    return "cannot read " + path + ": " + std::strerror(EISDIR);
  }
  text.clear();
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      // Saved first, since close may change errno.
      const int error = errno;
      ::close(fd);
      return "cannot read " + path + ": " + std::strerror(error);
    }
    if (n == 0) break;
    // Tested before appending, so an endless input stops here and text never grows past the limit.
    if (text.size() + static_cast<std::size_t>(n) > kMaxKeyScriptBytes) {
      ::close(fd);
      return path + " is larger than " + std::to_string(kMaxKeyScriptBytes >> 20) +
             " MiB: no key script is that long";
    }
    text.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  // The pair is tried first, or its '\r' would stay behind as a key. Only one line end goes:
  // "a\n\n" keeps a newline to type.
  if (text.ends_with("\r\n")) {
    text.resize(text.size() - 2);
  } else if (text.ends_with('\n')) {
    text.pop_back();
  }
  return {};
}

}  // namespace torikago::sim
