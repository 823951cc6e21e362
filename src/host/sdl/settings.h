#pragma once
// The player's desktop settings: a small text file of NAME=VALUE lines under the XDG
// config home, read at start and replaced whole (write beside, then rename) whenever a
// choice changes. A file that cannot be understood is not half-used: it is ignored, and
// the game starts with the defaults.

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace torikago::host {

struct Settings {
  static constexpr int kMaxVolume = 100;
  int volume = kMaxVolume;  // percent of the game's own level, in steps of 10
  bool muted = false;
  bool fullscreen = false;
  int scale = 0;  // the window's whole-number scale; 0: the largest that fits the desktop
  // The game's options, as NAME=VALUE texts the game's own parser understands, in the
  // file's order.
  std::vector<std::pair<std::string, std::string>> options;

  bool operator==(const Settings&) const = default;
};

// Judges a setting that is not the desktop's own: "" when the game takes it as one of
// its options, else why not (an unknown name, a bad value), which makes the file damaged.
using OptionCheck = std::string (*)(const std::string& name, const std::string& value);

// Reads settings text. Returns "" or what is wrong ("line 3: ..."); on an error
// `settings` is left as it was.
std::string parse_settings(const std::string& text, OptionCheck check_option, Settings& settings);
std::string format_settings(const Settings& settings);

// The settings file, or the reason it could not be found or read. A missing file is no
// error: found stays false.
struct LoadedSettings {
  Settings settings;
  bool found = false;
  std::string error;  // "" or why the file was ignored
};
LoadedSettings load_settings(const std::filesystem::path& file, OptionCheck check_option);

// Replaces the file whole, creating its folder. Returns "" or what failed.
std::string save_settings(const std::filesystem::path& file, const Settings& settings);

}  // namespace torikago::host
