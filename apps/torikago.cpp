// torikago: the game in a window on the desktop. With no arguments it plays in the
// player's own run folder, which it first makes ready from the game's data folder.

#include <getopt.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "args/game_flags.h"
#include "check/replay_check.h"
#include "game/game.h"
#include "game/option_flags.h"
#include "game/replay_play.h"
#include "game/surroundings.h"
#include "host/common/player_language.h"
#include "host/posix/posix_storage.h"
#include "host/sdl/run_folder.h"
#include "host/sdl/sdl_host.h"
#include "host/sdl/settings.h"
#include "pc98/machine.h"
#include "pc98/storage_fill_in.h"
#include "pc98/storage_scratch.h"
#include "program_args.h"
#include "replay/replay_text.h"
#include "sources/abandoned_saves.h"
#include "sources/pack_source.h"
#include "sources/ready_pack_folder.h"
#include "sources/replay_folder.h"
#include "sources/replay_source.h"
#include "stages/pack_catalogue.h"

namespace {

namespace fs = std::filesystem;
using namespace torikago;

constexpr const char* kUsage =
    "usage: torikago [--dir DIR] [--stages FILE|CODE | --daily] [--lang ja|en] [--hints]\n"
    "                [--target] [--speed N] [--replay FILE|CODE]\n"
    "       torikago --help | --version\n"
    "Plays the game in a window. Its files are kept in $XDG_DATA_HOME/torikago\n"
    "(~/.local/share/torikago), its settings in $XDG_CONFIG_HOME/torikago/settings\n"
    "(~/.config/torikago/settings); the last play of each stage and the plays that set a\n"
    "record in $XDG_DATA_HOME/torikago/replays.\n"
    "  --dir DIR   play in DIR as it is, with the picture and records files there\n"
    "  --stages FILE|CODE|NAME  play a stage pack (a .stages file, its share code, or a\n"
    "              ready pack by name: journey-3); its records are kept apart, in stages/\n"
    "              of the game's files\n"
    "  --list-packs  list the ready packs installed, with their stage counts\n"
    "  --daily     play the stage of the day (the same for every player on a UTC date)\n"
    "  --replay FILE|CODE  watch a replay at its pace (--speed N: N times as fast): Space\n"
    "              pauses and goes on, . steps one key while paused, Esc stops\n"
    "  --help      show this text and end\n"
    "  --version   show the version and end\n"
    "Keys: cursor keys or 4 8 6 2 tilt, B takes back, R restarts, M returns to the menu;\n"
    "F11 or Alt+Enter full screen, F12 the picture fitting or by whole numbers, F9 and\n"
    "F10 sound down and up, F8 sound off and on.\n"
    "Game options (all off by default; the settings file may set them too, as NAME=VALUE\n"
    "lines, and a flag wins over the file for its run):\n";

constexpr int kExitUsage = 2;
constexpr int kExitNoData = 1;
constexpr int kExitNoDisplay = 1;

struct Arguments {
  apps::HelpOrVersion asked;
  bool list_packs = false;
  std::string dir;           // empty: the player's run folder
  apps::StageSource source;  // the replay given is watched
  apps::GameFlags flags;     // set over the settings file's options
};

// Returns "" or why the arguments are bad.
std::string parse_arguments(int argc, char** argv, Arguments& a) {
  enum { kDir = 1000, kListPacks };
  std::vector<option> table = {
      {"dir", required_argument, nullptr, kDir},
      {"list-packs", no_argument, nullptr, kListPacks},
      apps::kStagesEntry,
      apps::kDailyEntry,
      apps::kReplayEntry,
      apps::kHelpEntry,
      apps::kVersionEntry,
  };
  table.insert(table.end(), a.flags.entries().begin(), a.flags.entries().end());
  table.push_back({nullptr, 0, nullptr, 0});
  opterr = 0;
  optind = 1;
  // '+': no argument other than an option; ':': a missing value is told like any other.
  for (int c; (c = getopt_long(argc, argv, "+:h", table.data(), nullptr)) != -1;) {
    if (c == ':' || c == '?') {
      if (auto why = a.flags.refused(c, optopt)) return *why;
      return "unknown or incomplete argument " + std::string(argv[optind - 1]);
    }
    if (auto why = a.flags.take(c, optarg)) {
      if (!why->empty()) return *why;
    } else if (c == kDir) {
      a.dir = optarg;
    } else if (c == kListPacks) {
      a.list_packs = true;
    } else if (!a.asked.take(c) && !a.source.take(c, optarg)) {
      return "unknown or incomplete argument " + std::string(argv[optind - 1]);
    }
  }
  if (optind < argc) return "unknown or incomplete argument " + std::string(argv[optind]);
  if (std::string why = a.source.conflict(); !why.empty()) return why;
  if (!a.source.replay.empty() && (a.source.daily || a.source.stages_given)) {
    return "--replay brings its own stage: no --stages or --daily with it";
  }
  return "";
}

fs::path this_program(const char* argv0) {
  std::error_code ec;
  fs::path self = fs::read_symlink("/proc/self/exe", ec);
  if (ec) self = fs::absolute(argv0, ec);
  return self;
}

// A settings line that is none of the desktop's own is one of the game's options.
std::string check_option(const std::string& name, const std::string& value) {
  game::Options scratch;
  return game::set_option(scratch, name, value);
}

void usage_to(std::FILE* out) {
  std::fprintf(out, "%s%s", kUsage, game::kOptionFlagsUsage);
}

// Readies the run folder and enters it; "" or what the player must be told. own_pictures
// receives the build's pictures when the folder's picture file cannot be used.
std::string enter_run_folder(const char* argv0, std::vector<std::uint8_t>& own_pictures) {
  const auto candidates = host::data_folder_candidates(this_program(argv0));
  const fs::path data = host::find_data_folder(candidates);
  if (data.empty()) {
    std::string looked;
    for (const fs::path& c : candidates) looked += "\n  " + c.string();
    return std::string("the game's data (") + host::kPictureFile + ") is not in" + looked;
  }
  const fs::path run = host::xdg_folder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"),
                                        ".local/share", "torikago");
  if (run.empty()) return "no folder for the game's files: neither XDG_DATA_HOME nor HOME is set";
  const host::PreparedRunFolder prepared = host::prepare_run_folder(data, run);
  if (!prepared.error.empty()) return prepared.error;
  if (!prepared.warning.empty()) std::fprintf(stderr, "torikago: %s\n", prepared.warning.c_str());
  own_pictures = prepared.own_pictures;
  if (::chdir(run.c_str()) != 0) return run.string() + ": " + std::strerror(errno);
  return "";
}

// Keeps every play that ends in the replays folder; a record is believed once the play,
// run again headless, proves it (its hints option off: hints change no move).
// A pack's plays are named by the pack (pack_name) and the stage's digit in it.
std::function<void(const game::FinishedPlay&)> play_keeper(const fs::path& folder,
                                                           const std::string& pack_name) {
  return [folder, pack_name](const game::FinishedPlay& play) {
    bool record = false;
    const replay::ReadReplay read = replay::read_replay(play.replay);
    if (play.record && read.error.empty()) {
      const apps::ReplaySource source = apps::replay_source_of(read.replay);
      const check::ReplayCheck check =
          source.ok() ? check::check_replay(source.replay, source.pack ? &*source.pack : nullptr)
                      : check::ReplayCheck{};
      record = check.clean_solve() && check.play->moves == play.moves;
    }
    const std::string label = apps::replay_stage_label(play.stage, pack_name);
    if (const std::string error =
            apps::keep_play(folder, play, label, record, std::chrono::system_clock::now());
        !error.empty()) {
      std::fprintf(stderr, "torikago: the play was not kept: %s\n", error.c_str());
    }
  };
}

// Started where no window can open (a text console, a login over ssh without X): one
// line in the player's language, and the end, with no key wait nobody could answer.
std::string no_display_line(draw::Lang lang, const std::string& reason) {
  if (lang == draw::Lang::en) {
    return "torikago: cannot open the game's window (" + reason + "): start it on a desktop";
  }
  return "torikago: ゲームのウィンドウを開けません（" + reason +
         "）。デスクトップで起動して下さい。";
}

// --list-packs: the ready packs installed; returns the exit status.
int list_packs() {
  const std::vector<apps::InstalledPack> packs = apps::installed_packs();
  if (packs.empty()) std::fprintf(stderr, "torikago: no ready pack is installed\n");
  for (const apps::InstalledPack& p : packs) {
    std::printf("%-12s %2d stages\n", p.name.c_str(), p.stages);
  }
  return packs.empty() ? kExitNoData : 0;
}

// --stages or --daily: the pack, and its name for the kept plays (the pack file's name
// without its ending, the day, or the pack's id).
apps::PackSource load_stages(const apps::StageSource& source, std::string& pack_name) {
  apps::PackSource pack;
  if (source.daily) {
    const generate::Date today = generate::utc_today();
    std::fprintf(stderr, "torikago: the stage of the day %s (UTC)\n",
                 generate::date_text(today).c_str());
    pack = apps::load_daily(today);
    pack_name = "daily-" + generate::date_text(today);
  } else {
    pack = apps::load_pack_source(source.stages);
    std::error_code none;
    pack_name = fs::exists(fs::symlink_status(source.stages, none))
                    ? fs::path(source.stages).stem().string()
                    : stages::pack_id(pack.proved.pack);
  }
  return pack;
}

// The settings file, read; what cannot be used is told and left as it is.
host::LoadedSettings read_settings(const fs::path& settings_file) {
  host::LoadedSettings loaded = host::load_settings(settings_file, check_option);
  if (!loaded.error.empty()) {
    std::fprintf(stderr,
                 "torikago: cannot read the settings file %s (%s): playing with the defaults\n",
                 host::printable(settings_file.string()).c_str(), loaded.error.c_str());
  }
  for (const std::string& bad : loaded.bad_lines) {
    std::fprintf(stderr, "torikago: settings file %s, %s (kept as it is, not used)\n",
                 host::printable(settings_file.string()).c_str(), bad.c_str());
  }
  return loaded;
}

// Enters --dir, or the player's run folder made ready; the exit status when it cannot.
std::optional<int> enter_folder(const std::string& dir, const char* argv0,
                                std::vector<std::uint8_t>& own_pictures) {
  if (dir.empty()) {
    if (const std::string why = enter_run_folder(argv0, own_pictures); !why.empty()) {
      std::fprintf(stderr, "torikago: %s\n", why.c_str());
      return kExitNoData;
    }
  } else if (::chdir(dir.c_str()) != 0) {
    std::fprintf(stderr, "torikago: cannot enter %s: %s\n", dir.c_str(), std::strerror(errno));
    return kExitUsage;
  }
  return std::nullopt;
}

// The player's locale first, then the settings file's options, then the flags over them;
// the file keeps its own.
game::Options chosen_options(const host::LoadedSettings& loaded, const apps::GameFlags& flags) {
  game::Options options;
  game::set_option(options, "lang",
                   host::desktop_language(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"),
                                          std::getenv("LANG")));
  for (const auto& [name, value] : loaded.settings.options) game::set_option(options, name, value);
  flags.set_over(options);
  return options;
}

// Runs the game to its end: its exit status, kExitNoDisplay (told in one line in the
// player's language) when no window could open.
int play(pc98::Machine& machine, const game::Options& options, const game::StageSet* stages,
         game::Surroundings& plays, const host::SdlHost& host) {
  try {
    return game::run_program(machine, options, stages, nullptr, &plays);
  } catch (const pc98::Quit& quit) {
    if (quit.why == pc98::Quit::Why::NoDisplay) {
      std::fprintf(stderr, "%s\n", no_display_line(options.lang, host.display_failure()).c_str());
      return kExitNoDisplay;
    }
    // The window was closed or a signal came: the program has stopped its music and
    // left every file whole on the way out.
    return 0;
  }
}

}  // namespace

int main(int argc, char** argv) {
  Arguments args;
  if (const std::string error = parse_arguments(argc, argv, args); !error.empty()) {
    std::fprintf(stderr, "torikago: %s\n", error.c_str());
    usage_to(stderr);
    return kExitUsage;
  }
  if (const auto status =
          args.asked.answer("torikago", std::string(kUsage) + game::kOptionFlagsUsage)) {
    return *status;
  }
  if (args.list_packs) return list_packs();
  // The pack and the replay are read from where the game was started, before it enters
  // its run folder.
  std::optional<apps::ReplaySource> watched;
  if (!args.source.replay.empty()) {
    watched = apps::load_replay_source(args.source.replay);
    if (!watched->ok()) {
      std::fprintf(stderr, "torikago: %s\n", watched->error.c_str());
      return kExitUsage;
    }
  }
  apps::PackSource pack;
  std::string pack_name;
  if (args.source.stages_given || args.source.daily) {
    pack = load_stages(args.source, pack_name);
    if (!pack.set) {
      std::fprintf(stderr, "torikago: %s\n", pack.error.c_str());
      return kExitUsage;
    }
  }
  std::vector<std::uint8_t> own_pictures;
  if (const std::optional<int> failed = enter_folder(args.dir, argv[0], own_pictures)) {
    return *failed;
  }

  // Without a config home the settings live for this run only.
  fs::path settings_file =
      host::xdg_folder(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"), ".config", "torikago");
  if (!settings_file.empty()) settings_file /= "settings";
  const fs::path replays = host::xdg_folder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"),
                                            ".local/share", "torikago");
  apps::remove_abandoned_saves(
      {".", settings_file, replays.empty() ? fs::path() : replays / "replays", {}});
  host::LoadedSettings loaded = read_settings(settings_file);
  game::Options options = chosen_options(loaded, args.flags);

  host::SdlHost host(loaded.settings, settings_file);
  pc98::Machine machine(host);
  const game::StageSet* stages = pack.set ? &*pack.set : nullptr;
  // A run folder's picture file that cannot be used is played over with the build's own.
  pc98::FillIn pictures(host.storage(), host::kPictureFile, own_pictures);
  if (!own_pictures.empty()) host.use_storage(pictures);
  // A watched replay plays with its own options and stage, and writes nothing: its
  // records and pack records stay in memory. --speed N plays it N times as fast.
  pc98::ScratchStorage scratch(host.storage());
  game::PlayKeeper plays;
  if (watched) {
    const game::Options flags_only = args.flags.alone();
    options = watched->options;
    options.speed = std::min(8, options.speed * flags_only.speed);
    stages = watched->pack ? &*watched->pack : nullptr;
    game::load_playback(machine, watched->replay, flags_only.speed);
    host.use_storage(scratch);
    host.watch_replay();
  } else if (!replays.empty()) {
    plays = game::PlayKeeper(play_keeper(replays / "replays", pack_name));
  }
  if (pack.set) apps::make_pack_records_folder();
  return play(machine, options, stages, plays, host);
}
