#include "host/sdl/settings.h"

#include <sys/stat.h>

#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <system_error>

#include "host/posix/posix_storage.h"

namespace torikago::host {

namespace fs = std::filesystem;

namespace {

// Far more than any settings file holds, however many lines the player keeps in it; a
// bigger one is not ours, and is never rewritten (that would cut it).
constexpr std::uintmax_t kMaxFileBytes = 1 << 20;
// The largest scale a file may ask for: 16 is taken, 17 makes the line bad.
constexpr int kMaxScale = 16;

// from_chars skips no blanks and takes no plus sign, and `at` must reach the end, so "", "+5" and
// "80%" all fail, as does a number too big for int. `value` is written only on success, so a
// refused line leaves the earlier setting in force.
bool parse_int(const std::string& text, int low, int high, int& value) {
  int v = 0;
  const char* end = text.data() + text.size();
  const auto [at, ec] = std::from_chars(text.data(), end, v);
  if (ec != std::errc() || at != end || v < low || v > high) return false;
  value = v;
  return true;
}

// The match is exact, so "Yes" and "1" are refused. The comma makes the result true whatever was
// assigned; without it "no" would count as a failure.
bool parse_switch(const std::string& text, bool& value) {
  if (text == "yes") return value = true, true;
  if (text == "no") return value = false, true;
  return false;
}

// These words must stay the ones owned_value writes, or a saved picture line would be refused at
// the next load.
bool parse_fit(const std::string& text, PictureFit& value) {
  if (text == "auto") return value = PictureFit::automatic, true;
  if (text == "whole") return value = PictureFit::whole, true;
  if (text == "fit") return value = PictureFit::fit, true;
  return false;
}

// Carriage returns are cut too, since getline leaves them on the lines of a CRLF file. For " a
// b\r" the first kept index is 1 and the last 3, which gives "a b".
std::string trimmed(const std::string& s) {
  const auto first = s.find_first_not_of(" \t\r");
  // A line of blanks alone has no first character to keep, and substr from npos would throw.
  if (first == std::string::npos) return "";
  return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

}  // namespace

namespace {

// The length of the well-formed UTF-8 character at text[at], or 0 if none starts there.
std::size_t utf8_length(const std::string& text, std::size_t at) {
  const auto b = static_cast<unsigned char>(text[at]);
  std::size_t n = 0;
  char32_t low = 0;  // the least code point of that length: a longer form is not allowed
  if (b >= 0xC2 && b <= 0xDF) {
    n = 2, low = 0x80;
  } else if (b >= 0xE0 && b <= 0xEF) {
    n = 3, low = 0x800;
  } else if (b >= 0xF0 && b <= 0xF4) {
    n = 4, low = 0x10000;
  } else {
    return 0;
  }
  if (at + n > text.size()) return 0;
  char32_t code = b & (0x7F >> n);
  for (std::size_t i = 1; i < n; ++i) {
    const auto c = static_cast<unsigned char>(text[at + i]);
    if ((c & 0xC0) != 0x80) return 0;
    code = (code << 6) | (c & 0x3F);
  }
  const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
  return code < low || code > 0x10FFFF || surrogate ? 0 : n;
}

}  // namespace

std::string printable(const std::string& text) {
  std::string out;
  for (std::size_t at = 0; at < text.size();) {
    const auto b = static_cast<unsigned char>(text[at]);
    const std::size_t n = b < 0x80 ? 1 : utf8_length(text, at);
    if (b < 0x20 || b == 0x7F || n == 0) {
      // A control byte, or a byte that starts no UTF-8 character: never sent raw to a
      // terminal, which would show it as garbage or act on it.
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", b);
      out += escaped;
      ++at;
    } else {
      out.append(text, at, n);
      at += n;
    }
  }
  return out;
}

namespace {

// One line's NAME=VALUE, trimmed; false for a blank line or a comment.
bool name_and_value(const std::string& raw, std::string& name, std::string& value, bool& bad) {
  const std::string line = trimmed(raw);
  // Reset on each call, so that a false result with `bad` unset means a blank line or a comment.
  bad = false;
  if (line.empty() || line[0] == '#') return false;
  // The first sign splits the line, so a value may hold more of them: "a = b=c" gives "a" and
  // "b=c".
  const auto eq = line.find('=');
  if (eq == std::string::npos) {
    bad = true;
    return false;
  }
  name = trimmed(line.substr(0, eq));
  value = trimmed(line.substr(eq + 1));
  return true;
}

// Sets the desktop's own setting `name` from `value`: "" or why not; "-" for a name that
// is not the desktop's.
std::string own_setting(Settings& s, const std::string& name, const std::string& value) {
  bool ok = true;
  if (name == "volume") {
    int v = 0;
    // 85 is within the range but fails the remainder test, which is why the number goes into a
    // local first and reaches the settings only when both tests pass.
    ok = parse_int(value, 0, Settings::kMaxVolume, v) && v % 10 == 0;
    if (ok) s.volume = v;
  } else if (name == "muted") {
    ok = parse_switch(value, s.muted);
  } else if (name == "fullscreen") {
    ok = parse_switch(value, s.fullscreen);
  } else if (name == "scale") {
    ok = parse_int(value, 0, kMaxScale, s.scale);
  } else if (name == "picture") {
    ok = parse_fit(value, s.picture);
  } else {
    return "-";
  }
  return ok ? "" : "bad value \"" + printable(value) + "\" for " + name;
}

// A last line without a newline still counts, and an ending newline adds no empty line. Empty text
// gives no lines at all, which format_settings takes as a new file.
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Missing lines are appended in this order. A name added here needs its branch in own_setting and
// in owned_value, whose last return would otherwise write the scale for it.
constexpr const char* kOwned[] = {"volume", "muted", "fullscreen", "scale", "picture"};

std::string owned_value(const Settings& s, const std::string& name) {
  if (name == "volume") return std::to_string(s.volume);
  if (name == "muted") return s.muted ? "yes" : "no";
  if (name == "fullscreen") return s.fullscreen ? "yes" : "no";
  if (name == "picture") {
    return s.picture == PictureFit::whole ? "whole" : s.picture == PictureFit::fit ? "fit" : "auto";
  }
  return std::to_string(s.scale);
}

}  // namespace

std::vector<std::string> parse_settings(const std::string& text, OptionCheck check_option,
                                        Settings& settings) {
  std::vector<std::string> bad;
  const std::vector<std::string> lines = lines_of(text);
  // The line each name was last set on: a name set again is told at its earlier line,
  // which the later one overrides.
  std::map<std::string, std::size_t> set_on;
  auto used = [&](const std::string& name, std::size_t i) {
    const auto [earlier, first] = set_on.try_emplace(name, i);
    if (first) return;
    bad.push_back("line " + std::to_string(earlier->second + 1) + ": " + printable(name) +
                  " is set again on line " + std::to_string(i + 1) + ", which is used");
    earlier->second = i;
  };
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string where = "line " + std::to_string(i + 1) + ": ";
    std::string name, value;
    bool malformed = false;
    if (!name_and_value(lines[i], name, value, malformed)) {
      if (malformed)
        bad.push_back(where + "no NAME=VALUE in \"" + printable(trimmed(lines[i])) + "\"");
      continue;
    }
    const std::string own = own_setting(settings, name, value);
    if (own == "-") {
      const std::string why = check_option == nullptr
                                  ? "unknown setting \"" + printable(name) + "\""
                                  : check_option(name, value);
      if (why.empty()) {
        settings.options.emplace_back(name, value);
        used(name, i);
      } else {
        bad.push_back(where + printable(why));
      }
    } else if (!own.empty()) {
      bad.push_back(where + own);
    } else {
      used(name, i);
    }
  }
  return bad;
}

// With volume 50, the lines "volume=80", "# x", "volume=loud" become "volume=50", "# x",
// "volume=loud": the bad line is passed over and stays, and the four other settings are appended.
std::string format_settings(const Settings& s, const std::string& kept) {
  std::vector<std::string> lines = lines_of(kept);
  if (lines.empty()) {
    lines = {"# torikago's settings. The game rewrites volume, muted, fullscreen, scale and",
             "# picture when they change and keeps every other line. volume: 0 to 100 in steps",
             "# of 10; muted, fullscreen: yes or no; scale: the window's whole-number scale, 0",
             "# for the largest that fits; picture: whole (whole numbers, black around), fit",
             "# (as large as fits) or auto; the game's options: lang=ja|en, hints=on|off,",
             "# target=on|off, speed=1|2|4|8, redo=on|off."};
  }
  for (const char* owned : kOwned) {
    // The last good line of the name is the one in force: it takes the new value.
    std::size_t at = lines.size();
    for (std::size_t i = 0; i < lines.size(); ++i) {
      std::string name, value;
      bool malformed = false;
      // own_setting stores what it accepts, so the trial runs on a throwaway object.
      Settings scratch;
      if (name_and_value(lines[i], name, value, malformed) && name == owned &&
          own_setting(scratch, name, value).empty()) {
        at = i;
      }
    }
    const std::string line = std::string(owned) + "=" + owned_value(s, owned);
    if (at == lines.size()) {
      lines.push_back(line);
    } else {
      lines[at] = line;
    }
  }
  std::string out;
  // Every line ends in a newline here, even if the last kept one had none.
  for (const std::string& line : lines) out += line + "\n";
  return out;
}

LoadedSettings load_settings(const fs::path& file, OptionCheck check_option) {
  LoadedSettings loaded;
  if (file.empty()) return loaded;
  struct stat info;
  if (::stat(file.c_str(), &info) != 0) {
    // Only a file that is not there is missing; a folder that cannot be entered, a link
    // loop or a file in the path is told.
    if (errno != ENOENT) {
      loaded.found = true;
      loaded.error = std::strerror(errno);
    }
    return loaded;
  }
  loaded.found = true;
  // Tested before opening, because opening a named pipe would wait for a writer.
  if (!S_ISREG(info.st_mode)) {
    loaded.error = "not a file";
    return loaded;
  }
  if (static_cast<std::uintmax_t>(info.st_size) > kMaxFileBytes) {
    loaded.error = "too big to be a settings file";
    return loaded;
  }
  std::ifstream in(file, std::ios::binary);
  const std::string text{std::istreambuf_iterator<char>(in), {}};
  // stat can succeed on a file the player has no right to read, so the opening is checked as well.
  if (!in.is_open() || (!in && !in.eof())) {
    loaded.error = "cannot be read";
    return loaded;
  }
  loaded.bad_lines = parse_settings(text, check_option, loaded.settings);
  return loaded;
}

std::string save_settings(const fs::path& file, const Settings& settings) {
  std::error_code ec;
  fs::create_directories(file.parent_path(), ec);
  if (ec) return file.parent_path().string() + ": " + ec.message();
  PosixStorage folder(file.parent_path().string());
  // The file as it is now, so that a line the player added since the start is kept too.
  // A file there that cannot be read whole is left as it is: every line the player has
  // written is kept, or nothing is written.
  const pc98::StoredFile now = folder.read(file.filename().string(), kMaxFileBytes + 1);
  if (!now.ok() && now.failure != pc98::ReadFailure::Missing) {
    return file.string() + ": cannot be read, so it is not rewritten";
  }
  if (now.bytes.size() > kMaxFileBytes) {
    return file.string() + ": bigger than any settings file, so it is not rewritten";
  }
  const std::string kept(now.bytes.begin(), now.bytes.end());
  const std::string text = format_settings(settings, kept);
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
  if (!folder.replace(file.filename().string(), {bytes, text.size()})) {
    return file.string() + ": cannot be written";
  }
  return "";
}

}  // namespace torikago::host
