#pragma once
// The player's desktop settings: a small text file of NAME=VALUE lines under the XDG
// config home, read at start and replaced whole (write beside, then rename) whenever a
// choice changes. It is read line by line: a bad line is told and kept, the good ones are
// used; a write changes only the lines the desktop owns and keeps every other line,
// comments and bad lines too.

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "host/sdl/frame_scale.h"

namespace torikago::host {

struct Settings {
  static constexpr int kMaxVolume = 100;
  int volume = kMaxVolume;  // percent of the game's own level, in steps of 10
  bool muted = false;
  bool fullscreen = false;
  int scale = 0;  // the window's whole-number scale; 0: the largest that fits the desktop
  PictureFit picture = PictureFit::automatic;  // how the picture fills a larger window
  // The game's options, as NAME=VALUE texts the game's own parser understands, in the
  // file's order.
  std::vector<std::pair<std::string, std::string>> options;

  bool operator==(const Settings&) const = default;
};

// Judges a setting that is not the desktop's own: "" when the game takes it as one of
// its options, else why not (an unknown name, a bad value), which makes that line bad.
using OptionCheck = std::string (*)(const std::string& name, const std::string& value);

// Reads settings text line by line into `settings` (the last good line of a name wins)
// and returns what is wrong with the other lines, each "line N: ...", a bad value quoted
// with unprintable bytes escaped.
std::vector<std::string> parse_settings(const std::string& text, OptionCheck check_option,
                                        Settings& settings);
// The text to write: `kept` (the file as it is now, "" for none) with the desktop's own
// lines set to `settings`, every other line as it was; a new file gets a heading.
std::string format_settings(const Settings& settings, const std::string& kept = "");

// The settings file and what is wrong with it. A missing file is no error: found stays
// false. A file or folder that is there but cannot be read is an error, not "missing".
struct LoadedSettings {
  Settings settings;
  bool found = false;
  std::string error;                   // why the file could not be read at all
  std::vector<std::string> bad_lines;  // the lines told and left unused
};
LoadedSettings load_settings(const std::filesystem::path& file, OptionCheck check_option);

// Writes the desktop's own settings into the file, keeping its other lines, creating its
// folder. Returns "" or what failed.
std::string save_settings(const std::filesystem::path& file, const Settings& settings);

// A text as a message quotes it: bytes below 0x20 and 0x7F as \xNN.
std::string printable(const std::string& text);

}  // namespace torikago::host
