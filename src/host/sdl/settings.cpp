#include "host/sdl/settings.h"

#include <charconv>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <system_error>

#include "host/posix/posix_storage.h"

namespace torikago::host {

namespace fs = std::filesystem;

namespace {

// Far more than any settings file holds; a bigger one is not ours.
constexpr std::uintmax_t kMaxFileBytes = 16 * 1024;
constexpr int kMaxScale = 16;

bool parse_int(const std::string& text, int low, int high, int& value) {
  int v = 0;
  const char* end = text.data() + text.size();
  const auto [at, ec] = std::from_chars(text.data(), end, v);
  if (ec != std::errc() || at != end || v < low || v > high) return false;
  value = v;
  return true;
}

bool parse_switch(const std::string& text, bool& value) {
  if (text == "yes") return value = true, true;
  if (text == "no") return value = false, true;
  return false;
}

std::string trimmed(const std::string& s) {
  const auto first = s.find_first_not_of(" \t\r");
  if (first == std::string::npos) return "";
  return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

}  // namespace

std::string parse_settings(const std::string& text, OptionCheck check_option, Settings& settings) {
  Settings s;
  std::istringstream in(text);
  int number = 0;
  for (std::string line; std::getline(in, line);) {
    ++number;
    const std::string where = "line " + std::to_string(number) + ": ";
    line = trimmed(line);
    if (line.empty() || line[0] == '#') continue;
    const auto eq = line.find('=');
    if (eq == std::string::npos) return where + "no NAME=VALUE";
    const std::string name = trimmed(line.substr(0, eq));
    const std::string value = trimmed(line.substr(eq + 1));
    bool ok = true;
    if (name == "volume") {
      ok = parse_int(value, 0, Settings::kMaxVolume, s.volume) && s.volume % 10 == 0;
    } else if (name == "muted") {
      ok = parse_switch(value, s.muted);
    } else if (name == "fullscreen") {
      ok = parse_switch(value, s.fullscreen);
    } else if (name == "scale") {
      ok = parse_int(value, 0, kMaxScale, s.scale);
    } else if (check_option == nullptr) {
      return where + "unknown setting \"" + name + "\"";
    } else if (std::string why = check_option(name, value); !why.empty()) {
      return where + why;
    } else {
      s.options.emplace_back(name, value);
    }
    if (!ok) return where + "bad value \"" + value + "\" for " + name;
  }
  settings = std::move(s);
  return "";
}

std::string format_settings(const Settings& s) {
  std::ostringstream out;
  out << "# torikago's settings, rewritten by the game when they change.\n"
      << "# volume: 0 to 100 in steps of 10; muted, fullscreen: yes or no; scale: the\n"
      << "# window's whole-number scale, 0 for the largest that fits; then the game's\n"
      << "# options: lang=ja|en, hints=on|off, target=on|off, speed=1|2|4|8.\n"
      << "volume=" << s.volume << "\n"
      << "muted=" << (s.muted ? "yes" : "no") << "\n"
      << "fullscreen=" << (s.fullscreen ? "yes" : "no") << "\n"
      << "scale=" << s.scale << "\n";
  for (const auto& [name, value] : s.options) out << name << "=" << value << "\n";
  return out.str();
}

LoadedSettings load_settings(const fs::path& file, OptionCheck check_option) {
  LoadedSettings loaded;
  std::error_code ec;
  const fs::file_status status = fs::status(file, ec);
  if (!fs::exists(status)) return loaded;
  loaded.found = true;
  if (!fs::is_regular_file(status)) {
    loaded.error = "not a file";
    return loaded;
  }
  if (fs::file_size(file, ec) > kMaxFileBytes || ec) {
    loaded.error = ec ? ec.message() : "too big to be a settings file";
    return loaded;
  }
  std::ifstream in(file, std::ios::binary);
  const std::string text{std::istreambuf_iterator<char>(in), {}};
  if (!in && !in.eof()) {
    loaded.error = "cannot be read";
    return loaded;
  }
  loaded.error = parse_settings(text, check_option, loaded.settings);
  return loaded;
}

std::string save_settings(const fs::path& file, const Settings& settings) {
  std::error_code ec;
  fs::create_directories(file.parent_path(), ec);
  if (ec) return file.parent_path().string() + ": " + ec.message();
  const std::string text = format_settings(settings);
  PosixStorage folder(file.parent_path().string());
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
  if (!folder.replace(file.filename().string(), {bytes, text.size()})) {
    return file.string() + ": cannot be written";
  }
  return "";
}

}  // namespace torikago::host
