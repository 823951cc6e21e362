// The desktop's own files: where the game finds its data and keeps its run folder, the
// settings file, and the sound level the volume keys set.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "host/sdl/run_folder.h"
#include "host/sdl/settings.h"
#include "host/sdl/volume.h"

namespace torikago::host {
namespace {

namespace fs = std::filesystem;

struct Scratch {
  Scratch() {
    std::string name = (fs::temp_directory_path() / "torikago-desktop.XXXXXX").string();
    if (::mkdtemp(name.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    root = name;
  }
  ~Scratch() { fs::remove_all(root); }
  fs::path root;
};

void write(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

std::string read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// --- The data folder and the run folder ---

TEST(DataFolder, InstalledShareFolderComesBeforeTheBuildTree) {
  Scratch s;
  const auto candidates = data_folder_candidates(s.root / "bin" / "torikago");
  ASSERT_EQ(candidates.size(), 2u);
  EXPECT_EQ(candidates[0], s.root / "share" / "torikago");
  EXPECT_EQ(candidates[1], s.root / "data");
  EXPECT_EQ(find_data_folder(candidates), fs::path()) << "nothing there yet";
  write(s.root / "data" / kPictureFile, "build");
  EXPECT_EQ(find_data_folder(candidates), s.root / "data");
  write(s.root / "share" / "torikago" / kPictureFile, "installed");
  EXPECT_EQ(find_data_folder(candidates), s.root / "share" / "torikago");
}

TEST(XdgFolder, FollowsTheXdgRules) {
  struct Case {
    const char *value, *home;
    fs::path expected;
  } cases[] = {
      {"/x/data", "/home/p", "/x/data/torikago"},
      {"relative/data", "/home/p", "/home/p/.local/share/torikago"},  // ignored, as XDG says
      {"", "/home/p", "/home/p/.local/share/torikago"},
      {nullptr, "/home/p", "/home/p/.local/share/torikago"},
      {nullptr, nullptr, ""},
      {nullptr, "relative-home", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(xdg_folder(c.value, c.home, ".local/share", "torikago"), c.expected)
        << (c.value ? c.value : "(unset)") << " " << (c.home ? c.home : "(unset)");
  }
}

TEST(RunFolder, FreshFolderGetsBothFiles) {
  Scratch s;
  write(s.root / "data" / kPictureFile, "pictures v1");
  write(s.root / "data" / kBestMovesFile, "00000000000000000000");
  const fs::path run = s.root / "home" / "torikago";
  ASSERT_EQ(prepare_run_folder(s.root / "data", run).error, "");
  EXPECT_EQ(read(run / kPictureFile), "pictures v1");
  EXPECT_EQ(read(run / kBestMovesFile), "00000000000000000000");
  // No scratch file is left beside them.
  EXPECT_EQ(std::distance(fs::directory_iterator(run), fs::directory_iterator()), 2);
}

TEST(RunFolder, PicturesAreRefreshedAndRecordsKept) {
  Scratch s;
  write(s.root / "data" / kPictureFile, "pictures v2");
  write(s.root / "data" / kBestMovesFile, "00000000000000000000");
  const fs::path run = s.root / "run";
  write(run / kPictureFile, "pictures v1");
  write(run / kBestMovesFile, "12000000000000000000");
  ASSERT_EQ(prepare_run_folder(s.root / "data", run).error, "");
  EXPECT_EQ(read(run / kPictureFile), "pictures v2");
  EXPECT_EQ(read(run / kBestMovesFile), "12000000000000000000");
}

TEST(RunFolder, FailuresAreReportedAndLeaveNoHalfFile) {
  Scratch s;
  write(s.root / "data" / kPictureFile, "pictures");
  // No fresh best-moves file to copy: the pictures are in, the failure names the file.
  const std::string error = prepare_run_folder(s.root / "data", s.root / "run").error;
  EXPECT_NE(error.find(kBestMovesFile), std::string::npos) << error;
  EXPECT_FALSE(fs::exists(s.root / "run" / kBestMovesFile));
  // A file where the run folder should be.
  write(s.root / "blocked", "x");
  EXPECT_NE(prepare_run_folder(s.root / "data", s.root / "blocked" / "torikago").error, "");
}

// The game's own picture file that cannot be written (read-only, a folder, a FIFO or a
// link loop there, a read-only run folder) never stops the start: with the right bytes
// nothing is written at all, with others the game plays with the build's pictures, over
// the file left as it is, and says so.
TEST(RunFolder, APictureFileThatCannotBeWrittenDoesNotStopTheStart) {
  const struct {
    const char* name;
    const char* there;  // the run folder's picture file, or "folder", "fifo", "loop"
    bool read_only_file;
    bool read_only_folder;
    const char* told;  // nullptr: nothing to tell
  } cases[] = {
      {"read-only with the right bytes", "pictures v2", true, false, nullptr},
      {"read-only folder, the right bytes", "pictures v2", false, true, nullptr},
      {"read-only with old bytes", "pictures v1", true, false, "it cannot be written"},
      {"read-only and damaged", "pict", true, false, "it cannot be written"},
      {"a folder of that name", "folder", false, false, "a folder has its name"},
      {"a FIFO of that name", "fifo", false, false, "it is not a plain file"},
      {"a link loop of that name", "loop", false, false, "a link that leads round in a circle"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Scratch s;
    write(s.root / "data" / kPictureFile, "pictures v2");
    write(s.root / "data" / kBestMovesFile, "00000000000000000000");
    const fs::path run = s.root / "run";
    const fs::path there = run / kPictureFile;
    write(run / kBestMovesFile, "12000000000000000000");
    const std::string kind = c.there;
    if (kind == "fifo") {
      ASSERT_EQ(::mkfifo(there.c_str(), 0644), 0);
    } else if (kind == "folder") {
      fs::create_directories(there);
    } else if (kind == "loop") {
      fs::create_symlink(kPictureFile, there);
    } else {
      write(there, c.there);
    }
    if (c.read_only_file) fs::permissions(there, fs::perms::owner_read);
    if (c.read_only_folder) fs::permissions(run, fs::perms::owner_read | fs::perms::owner_exec);
    const PreparedRunFolder prepared = prepare_run_folder(s.root / "data", run);
    fs::permissions(run, fs::perms::owner_all);
    EXPECT_EQ(prepared.error, "");
    if (c.told == nullptr) {
      EXPECT_EQ(prepared.warning, "");
      EXPECT_TRUE(prepared.own_pictures.empty());
    } else {
      EXPECT_NE(prepared.warning.find(c.told), std::string::npos) << prepared.warning;
      EXPECT_NE(prepared.warning.find("playing with the game's own pictures"), std::string::npos)
          << prepared.warning;
      EXPECT_EQ(std::string(prepared.own_pictures.begin(), prepared.own_pictures.end()),
                "pictures v2");
    }
    if (kind != "fifo" && kind != "folder" && kind != "loop") {
      EXPECT_EQ(read(there), c.there);
    }
  }
}

// --- The settings file ---

// Stands for the game's own option parser: two options, each with its values.
std::string game_option(const std::string& name, const std::string& value) {
  if (name == "lang") return value == "ja" || value == "en" ? "" : "bad lang";
  if (name == "speed") return value == "1" || value == "4" ? "" : "bad speed";
  return "unknown option " + name;
}

TEST(SettingsFile, WrittenSettingsReadBackTheSame) {
  Scratch s;
  Settings chosen;
  chosen.volume = 30;
  chosen.muted = true;
  chosen.fullscreen = true;
  chosen.scale = 3;  // the game's options are the player's lines, never written by the game
  for (PictureFit picture : {PictureFit::whole, PictureFit::fit, PictureFit::automatic}) {
    chosen.picture = picture;
    const fs::path file = s.root / "config" / "torikago" / "settings";
    ASSERT_EQ(save_settings(file, chosen), "");
    const LoadedSettings loaded = load_settings(file, game_option);
    EXPECT_TRUE(loaded.found);
    EXPECT_EQ(loaded.error, "");
    EXPECT_EQ(loaded.settings, chosen);
    EXPECT_EQ(std::distance(fs::directory_iterator(file.parent_path()), fs::directory_iterator()),
              1)
        << "the scratch file of the atomic write is gone";
  }
}

TEST(SettingsFile, MissingFileIsNoError) {
  Scratch s;
  const LoadedSettings loaded = load_settings(s.root / "settings", game_option);
  EXPECT_FALSE(loaded.found);
  EXPECT_EQ(loaded.error, "");
  EXPECT_EQ(loaded.settings, Settings{});
}

TEST(SettingsFile, HandEditedFileWithCommentsAndSpaces) {
  Settings s;
  ASSERT_EQ(parse_settings("# mine\n\n volume = 40 \r\nmuted=no\nlang=en\n", game_option, s),
            std::vector<std::string>{});
  EXPECT_EQ(s.volume, 40);
  EXPECT_FALSE(s.muted);
  ASSERT_EQ(s.options.size(), 1u);
  EXPECT_EQ(s.options[0].second, "en");
}

// One bad line is told, where it is, and left unused; every good line is used.
TEST(SettingsFile, ABadLineIsToldAndTheGoodOnesUsed) {
  const struct {
    std::string bad;
    const char* message;
  } cases[] = {
      {"volume", "line 2: no NAME=VALUE in \"volume\""},
      {"volume=105", "line 2: bad value \"105\" for volume"},
      {"volume=75", "line 2: bad value \"75\" for volume"},
      {"volume=-10", "line 2: bad value \"-10\" for volume"},
      {"volume=50 # my level", "line 2: bad value \"50 # my level\" for volume"},
      {"muted=maybe", "line 2: bad value \"maybe\" for muted"},
      {"scale=17", "line 2: bad value \"17\" for scale"},
      {"picture=2", "line 2: bad value \"2\" for picture"},
      {"colour=red", "line 2: unknown option colour"},
      {"lang=fr", "line 2: bad lang"},
      {std::string("muted=a\0b\x7f", 10), "line 2: bad value \"a\\x00b\\x7F\" for muted"},
      // Bytes that are no UTF-8 are told escaped; a character that is stays as it is.
      {"\xff\xfe", "line 2: no NAME=VALUE in \"\\xFF\\xFE\""},
      {"muted=\xc3", "line 2: bad value \"\\xC3\" for muted"},
      {"muted=\xc3\xa9\xe2\x82", "line 2: bad value \"\xc3\xa9\\xE2\\x82\" for muted"},
      {"muted=\xc0\xaf\xed\xa0\x80", "line 2: bad value \"\\xC0\\xAF\\xED\\xA0\\x80\" for muted"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    Settings s;
    const std::string text = "fullscreen=yes\n" + c.bad + "\nspeed=4\nscale=2\n";
    const std::vector<std::string> told = parse_settings(text, game_option, s);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0], c.message);
    EXPECT_TRUE(s.fullscreen);
    EXPECT_EQ(s.scale, 2);
    ASSERT_EQ(s.options.size(), 1u);
    EXPECT_EQ(s.options[0], (std::pair<std::string, std::string>{"speed", "4"}));
  }
}

// A write changes only the desktop's own lines: the game's options, comments and bad
// lines stay where they were, and a setting the file lacked is added at the end.
TEST(SettingsFile, AWriteKeepsEveryLineItDoesNotOwn) {
  Scratch s;
  const fs::path file = s.root / "settings";
  write(file, "# my settings\nhints=on\nvolume=75\nlang=en  # English please\nvolume=40\n");
  Settings chosen;
  chosen.volume = 60;
  ASSERT_EQ(save_settings(file, chosen), "");
  EXPECT_EQ(read(file),
            "# my settings\nhints=on\nvolume=75\nlang=en  # English please\nvolume=60\n"
            "muted=no\nfullscreen=no\nscale=0\npicture=auto\n");
}
TEST(SettingsFile, ForeignFilesAreDamaged) {
  Scratch s;
  fs::create_directories(s.root / "a folder");
  EXPECT_NE(load_settings(s.root / "a folder", game_option).error, "");
  write(s.root / "huge", std::string((1 << 20) + 1, '#'));
  EXPECT_NE(load_settings(s.root / "huge", game_option).error, "");
  Settings chosen;
  EXPECT_NE(save_settings(s.root / "huge", chosen), "");  // never cut to what was read
  EXPECT_EQ(fs::file_size(s.root / "huge"), (1u << 20) + 1);
}

// A large settings file, however long, is read whole up to 1 MiB: its lines far down are
// used, and a write keeps every line of the player's.
TEST(SettingsFile, ALargeFileIsReadWholeAndKeptWhole) {
  for (const std::size_t size : {std::size_t{17} << 10, std::size_t{1} << 20}) {
    SCOPED_TRACE(size);
    Scratch s;
    const fs::path file = s.root / "settings";
    const std::string tail = "lang=en\nspeed=4\nvolume=40\n";
    // Comment lines up to the size, the settings last.
    std::string text;
    while (text.size() + 64 + tail.size() <= size) text += "#" + std::string(62, '-') + "\n";
    if (const std::size_t rest = size - tail.size() - text.size(); rest > 0) {
      text += std::string(rest - 1, '#') + "\n";
    }
    text += tail;
    ASSERT_EQ(text.size(), size);
    write(file, text);
    const LoadedSettings loaded = load_settings(file, game_option);
    ASSERT_EQ(loaded.error, "");
    EXPECT_EQ(loaded.settings.volume, 40);
    EXPECT_EQ(loaded.settings.options,
              (std::vector<std::pair<std::string, std::string>>{{"lang", "en"}, {"speed", "4"}}));
    Settings chosen = loaded.settings;
    chosen.volume = 60;
    ASSERT_EQ(save_settings(file, chosen), "");
    const std::string written = read(file);
    std::string expected = text;
    expected.replace(expected.find("volume=40"), 9, "volume=60");
    EXPECT_TRUE(written.starts_with(expected)) << "every line read is written back";
  }
}

// A name set twice is told at its first line; the later line is the one used.
TEST(SettingsFile, ANameSetAgainIsTold) {
  Settings s;
  const std::vector<std::string> told =
      parse_settings("volume=40\nlang=en\nmuted=yes\nvolume=60\nlang=ja\n", game_option, s);
  EXPECT_EQ(told, (std::vector<std::string>{"line 1: volume is set again on line 4, which is used",
                                            "line 2: lang is set again on line 5, which is used"}));
  EXPECT_EQ(s.volume, 60);
  ASSERT_FALSE(s.options.empty());
  EXPECT_EQ(s.options.back(), (std::pair<std::string, std::string>{"lang", "ja"}));
}

// A settings file that cannot be reached is told, never taken as missing.
TEST(SettingsFile, AnUnreachableFileIsToldNotTakenAsMissing) {
  Scratch s;
  write(s.root / "plain", "x");
  fs::create_symlink("loop", s.root / "loop");
  for (const fs::path& file : {s.root / "plain" / "settings", s.root / "loop" / "settings"}) {
    const LoadedSettings loaded = load_settings(file, game_option);
    EXPECT_TRUE(loaded.found) << file;
    EXPECT_NE(loaded.error, "") << file;
  }
  EXPECT_FALSE(load_settings(s.root / "none" / "settings", game_option).found);
}

// --- The volume keys ---

TEST(Volume, KeysStepTheLevelWithinItsRange) {
  struct Case {
    int start;
    bool muted;
    const char* keys;  // d down, u up, m mute
    int percent;
    bool muted_after;
    float gain;
  } cases[] = {
      {100, false, "", 100, false, 1.0f},      {100, false, "u", 100, false, 1.0f},
      {100, false, "d", 90, false, 0.707946f}, {100, false, "ddddd", 50, false, 0.177828f},
      {10, false, "dd", 0, false, 0.0f},       {0, false, "u", 10, false, 0.0446684f},
      {70, false, "m", 70, true, 0.0f},        {70, false, "mm", 70, false, 0.354813f},
      {70, true, "u", 80, false, 0.501187f},   {70, true, "d", 60, false, 0.251189f},
      {105, false, "", 100, false, 1.0f},      {37, false, "", 30, false, 0.0891251f},
  };
  for (const Case& c : cases) {
    Volume v(c.start, c.muted);
    for (const char* k = c.keys; *k; ++k) {
      if (*k == 'd') v.down();
      if (*k == 'u') v.up();
      if (*k == 'm') v.toggle_mute();
    }
    EXPECT_EQ(v.percent(), c.percent) << c.start << " " << c.keys;
    EXPECT_EQ(v.muted(), c.muted_after) << c.start << " " << c.keys;
    EXPECT_NEAR(v.gain(), c.gain, 1e-6) << c.start << " " << c.keys;
  }
}

// Every step from 10% to 100% is the same 3 dB: no step is a jump, none too small to hear.
TEST(Volume, EveryStepIsTheSameInDecibels) {
  for (int p = 10; p < 100; p += 10) {
    const double step = 20 * std::log10(Volume(p + 10, false).gain() / Volume(p, false).gain());
    EXPECT_NEAR(step, 3.0, 1e-4) << p;
  }
  EXPECT_EQ(Volume(0, false).gain(), 0.0f);
}

TEST(Volume, TitleShowsTheLevel) {
  EXPECT_EQ(Volume(60, false).title(), "torikago - sound 60%");
  EXPECT_EQ(Volume(60, true).title(), "torikago - sound off");
}

}  // namespace
}  // namespace torikago::host
