// The game on the simulation host, driven from the command line: scripted keys, virtual
// time, and the screen, text plane and beeper captured when the run ends.

#include <getopt.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "args/game_flags.h"
#include "check/replay_check.h"
#include "game/game.h"
#include "game/option_flags.h"
#include "game/replay_play.h"
#include "game/surroundings.h"
#include "host/posix/posix_storage.h"
#include "host/sim/captures.h"
#include "host/sim/gif_recorder.h"
#include "host/sim/key_script.h"
#include "host/sim/sim_host.h"
#include "pc98/machine.h"
#include "pc98/storage_scratch.h"
#include "program_args.h"
#include "replay/replay_code.h"
#include "replay/replay_text.h"
#include "sources/abandoned_saves.h"
#include "sources/pack_source.h"
#include "sources/replay_source.h"

namespace {

using namespace torikago;

// Exit statuses of the runner itself; an ended program gives its own status (0 normal).
constexpr int kExitUsage = 2;      // bad arguments or key script: nothing was run
constexpr int kExitStopped = 3;    // the program waited for a key the script never typed
constexpr int kExitTimeLimit = 4;  // virtual time passed --max-seconds
// Takes precedence over every other status of a run: when one requested output fails, main returns
// this even if the program ended normally or was cut off by a limit.
constexpr int kExitOutputFailed = 5;
constexpr int kExitNotSolved = 1;  // --verify: the replay does not solve its stage
constexpr int kWavRate = 44100;

constexpr const char* kUsage =
    "usage: torikago-sim [--dir DIR] [--keys KEYS | --keys-file FILE] [--clock HH:MM:SS[.hh]]\n"
    "                    [--max-seconds S]\n"
    "                    [--screen-png FILE] [--screen-text FILE] [--beeper-log FILE]\n"
    "                    [--wav FILE] [--gif FILE] [--lang ja|en] [--hints] [--target]\n"
    "                    [--speed N] [--stages FILE|CODE | --daily [--date YYYY-MM-DD]]\n"
    "                    [--replay FILE|CODE] [--record FILE]\n"
    "       torikago-sim --verify FILE|CODE | --code FILE|CODE | --help | --version\n"
    "Plays the game on virtual time in DIR (default: here), typing KEYS, and writes the\n"
    "final screen, text plane, beeper record or sound, or every frame shown at 50 frames a\n"
    "second as an animated GIF. In KEYS, <left> <up> <right> <down>\n"
    "<esc> <enter> <space> <lt> <xHH> name keys, and <wait MS> types the rest MS ms later.\n"
    "--keys-file reads KEYS from FILE (its last line end is not a key). --stages plays a\n"
    "stage pack (a file or its share code) with records of its own in DIR/stages/;\n"
    "--daily the stage of the day of --date (default: today, UTC).\n"
    "--replay plays a replay (a file or its code) at its pace, with its options, instead\n"
    "of KEYS, and writes nothing into DIR; --record FILE writes the replay of the last play\n"
    "that ended. --verify plays one headless and tells what it came to (exit 0 only for\n"
    "a solve with no key after it); --code prints a replay's code.\n"
    "exit status: the program's own when it ended, 2 bad arguments, 3 stopped waiting for\n"
    "keys, 4 past --max-seconds, 5 an output could not be written; --verify: 1 not solved\n"
    "game options (all off by default):\n";

// Filled by parse_arguments. Output paths are stored absolute, while keys_file, source, verify and
// code stay as typed and so have to be read before main enters dir. An empty string means that the
// option does nothing.
struct Arguments {
  apps::HelpOrVersion asked;
  std::string dir = ".";
  std::string keys, keys_file;
  sim::ClockStart clock;
  double max_seconds = 600;
  std::string screen_png, screen_text, beeper_log, wav, gif;
  apps::StageSource source;  // the stages, from where the runner started; a replay played
  std::optional<generate::Date> date;
  game::Options game;
  std::string record, verify, code;  // a replay to write, check, or encode
};

// The whole text has to be one number: "12x" fails because end stops at the x. strtod also accepts
// "inf" and "nan", hence the isfinite test. The upper limit keeps main's conversion in range: 1e7
// seconds become 1e13 microseconds, well inside a long long. The value is written even when the
// result is false.
bool parse_seconds(const char* text, double& seconds) {
  char* end = nullptr;
  errno = 0;
  seconds = std::strtod(text, &end);
  return errno == 0 && end != text && *end == '\0' && std::isfinite(seconds) && seconds > 0 &&
         seconds <= 1e7;
}

// Output paths count from where the runner was started, not from --dir.
std::string resolve(const std::string& path) {
  // Empty must stay empty, since write_outputs and main take an empty path to mean that no such
  // output was asked for.
  if (path.empty()) return path;
  // Made absolute now because main changes the working directory later. Started in /work,
  // "out/../shot.png" becomes "/work/shot.png"; the dots are removed from the text alone, without
  // looking at the disk.
  return std::filesystem::absolute(path).lexically_normal().string();
}

// The program's own options' codes.
enum OwnOption {
  kDir = 1,
  kKeys,
  kKeysFile,
  kClock,
  kMaxSeconds,
  kPng,
  kText,
  kLog,
  kWav,
  kGif,
  kDate,
  kRecord,
  kVerify,
  kCode,
};

// Takes one of the program's own options (or a shared one) with its value: "" when taken,
// why it is refused, or nothing when the code is none of them.
std::optional<std::string> take_own(int c, const char* value, Arguments& a) {
  switch (c) {
    case kDir:
      a.dir = value;
      return "";
    case kKeys:
      a.keys = value;
      return "";
    case kKeysFile:
      a.keys_file = value;
      return "";
    case kClock:
      if (!sim::parse_clock_start(value, a.clock)) return std::string("bad --clock ") + value;
      return "";
    case kMaxSeconds:
      if (!parse_seconds(value, a.max_seconds)) {
        return std::string("bad --max-seconds ") + value;
      }
      return "";
    case kPng:
      a.screen_png = resolve(value);
      return "";
    case kText:
      a.screen_text = resolve(value);
      return "";
    case kLog:
      a.beeper_log = resolve(value);
      return "";
    case kWav:
      a.wav = resolve(value);
      return "";
    case kGif:
      a.gif = resolve(value);
      return "";
    case kDate:
      a.date = generate::parse_date(value);
      if (!a.date) return std::string("bad --date ") + value + " (YYYY-MM-DD)";
      return "";
    case kRecord:
      a.record = resolve(value);
      return "";
    case kVerify:
      a.verify = value;
      return "";
    case kCode:
      a.code = value;
      return "";
    default:
      if (a.asked.take(c) || a.source.take(c, value)) return "";
      return std::nullopt;
  }
}

// The options that go together, and the key script read: "" or why not.
std::string check_together(Arguments& a) {
  if (!a.keys.empty() && !a.keys_file.empty()) return "--keys and --keys-file together";
  if (std::string why = a.source.conflict(); !why.empty()) return why;
  if (a.date && !a.source.daily) return "--date goes with --daily";
  if (!a.source.replay.empty() &&
      (!a.keys.empty() || !a.keys_file.empty() || a.source.stages_given || a.source.daily)) {
    return "--replay brings its own keys and stage: no --keys, --stages or --daily with it";
  }
  if (!a.source.replay.empty() && a.game != game::Options{}) {
    return "--replay plays with the replay's own options";
  }
  if (!a.keys_file.empty()) {
    if (std::string error = sim::read_key_script_file(a.keys_file, a.keys); !error.empty()) {
      return "--keys-file: " + error;
    }
  }
  return {};
}

// Returns "" or why the arguments are bad.
std::string parse_arguments(int argc, char** argv, Arguments& a) {
  std::vector<option> table = {
      {"dir", required_argument, nullptr, kDir},
      {"keys", required_argument, nullptr, kKeys},
      {"keys-file", required_argument, nullptr, kKeysFile},
      {"clock", required_argument, nullptr, kClock},
      {"max-seconds", required_argument, nullptr, kMaxSeconds},
      {"screen-png", required_argument, nullptr, kPng},
      {"screen-text", required_argument, nullptr, kText},
      {"beeper-log", required_argument, nullptr, kLog},
      {"wav", required_argument, nullptr, kWav},
      {"gif", required_argument, nullptr, kGif},
      apps::kStagesEntry,
      apps::kDailyEntry,
      {"date", required_argument, nullptr, kDate},
      apps::kReplayEntry,
      {"record", required_argument, nullptr, kRecord},
      {"verify", required_argument, nullptr, kVerify},
      {"code", required_argument, nullptr, kCode},
      apps::kHelpEntry,
      apps::kVersionEntry,
  };
  apps::GameFlags flags;
  table.insert(table.end(), flags.entries().begin(), flags.entries().end());
  table.push_back({nullptr, 0, nullptr, 0});
  opterr = 0;
  optind = 1;
  for (;;) {
    int index = -1;
    const int c = getopt_long(argc, argv, ":", table.data(), &index);
    if (c == -1) break;
    if (c == ':' || c == '?') {
      if (auto why = flags.refused(c, optopt)) return *why;
      return std::string("unknown or incomplete option ") + argv[optind - 1];
    }
    if (auto why = flags.take(c, optarg)) {
      if (!why->empty()) return *why;
      continue;
    }
    // An empty value is a slip, never "not given"; an empty key script is a script.
    if (c != kKeys && index >= 0 && optarg != nullptr && *optarg == '\0') {
      return std::string("--") + table[static_cast<std::size_t>(index)].name +
             " needs a value, not an empty one";
    }
    if (auto why = take_own(c, optarg, a)) {
      if (!why->empty()) return *why;
      continue;
    }
    return std::string("unknown or incomplete option ") + argv[optind - 1];
  }
  if (optind < argc) return std::string("unexpected argument ") + argv[optind];
  a.game = flags.alone();
  return check_together(a);
}

// Writes every requested capture; false if one of them could not be written.
bool write_outputs(const Arguments& a, const pc98::Machine& m, pc98::Micros end) {
  bool ok = true;
  // Prints a failure and remembers it without returning, so one bad path does not keep the
  // remaining captures from being written.
  auto report = [&ok](const std::string& error) {
    if (error.empty()) return;
    std::fprintf(stderr, "torikago-sim: %s\n", error.c_str());
    ok = false;
  };
  if (!a.screen_png.empty()) report(sim::write_screen_png(m, a.screen_png));
  if (!a.screen_text.empty()) report(sim::write_text_file(m.text.dump(), a.screen_text));
  if (!a.beeper_log.empty()) report(sim::write_text_file(sim::beeper_log(m.beeper), a.beeper_log));
  if (!a.wav.empty()) report(sim::write_wav(m.beeper, end, kWavRate, a.wav));
  return ok;
}

// Writes every output the run was asked for, the moving picture and the replay of the last
// play included; false if one of them could not be written.
bool write_all(const Arguments& args, const pc98::Machine& m, sim::GifRecorder& gif,
               std::string gif_error, const std::optional<game::FinishedPlay>& last_play) {
  bool written = write_outputs(args, m, m.now());
  if (!args.gif.empty() && gif_error.empty()) gif_error = gif.close(m.now(), m);
  if (!gif_error.empty()) {
    std::fprintf(stderr, "torikago-sim: %s\n", gif_error.c_str());
    written = false;
  }
  if (!args.record.empty()) {
    const std::string error = last_play ? sim::write_text_file(last_play->replay, args.record)
                                        : "no play ended to record";
    if (!error.empty()) {
      std::fprintf(stderr, "torikago-sim: --record: %s\n", error.c_str());
      written = false;
    }
  }
  return written;
}

// --verify or --code: the replay, its stage proved, is read where the runner was started;
// returns the program's exit status.
int verify_or_encode(const Arguments& args) {
  const std::string& arg = args.verify.empty() ? args.code : args.verify;
  const apps::ReplaySource source = apps::load_replay_source(arg);
  if (!source.ok()) {
    std::fprintf(stderr, "torikago-sim: %s\n", source.error.c_str());
    return kExitUsage;
  }
  if (!args.code.empty()) {
    std::printf("%s\n", replay::encode_replay_code(source.replay).c_str());
    return 0;
  }
  // The check needs no folder: the replay carries everything its play reads.
  const check::ReplayCheck check =
      check::check_replay(source.replay, source.pack ? &*source.pack : nullptr);
  std::printf("%s\n", check::describe(source.replay, check).c_str());
  return check.solved() && check.keys_after == 0 ? 0 : kExitNotSolved;
}

// The simulation's clock, tape, time limit and captures as the arguments ask.
sim::SimOptions sim_options_of(const Arguments& args, sim::KeyTape tape) {
  sim::SimOptions options;
  options.tape = std::move(tape);
  options.clock = args.clock;
  options.time_limit = static_cast<pc98::Micros>(std::llround(args.max_seconds * 1e6));
  sim::keep_for_captures(options, !args.beeper_log.empty(), !args.wav.empty());
  return options;
}

// Opens the moving picture before the run and has every frame shown go to it; like any
// other output that cannot be written, a failure is told when the run has ended.
std::string record_frames(const std::string& file, sim::GifRecorder& gif,
                          sim::SimOptions& options) {
  std::string error = gif.open(file);
  if (error.empty()) {
    options.frame_period = sim::kGifFramePeriod;
    options.present_from_first_key_wait = true;
    options.present = [&gif](pc98::Micros t, const pc98::Machine& m) { gif.present(t, m); };
  }
  return error;
}

}  // namespace

int main(int argc, char** argv) {
  Arguments args;
  if (const std::string error = parse_arguments(argc, argv, args); !error.empty()) {
    std::fprintf(stderr, "torikago-sim: %s\n%s%s", error.c_str(), kUsage, game::kOptionFlagsUsage);
    return kExitUsage;
  }
  if (const auto status =
          args.asked.answer("torikago-sim", std::string(kUsage) + game::kOptionFlagsUsage)) {
    return *status;
  }
  if (!args.verify.empty() || !args.code.empty()) return verify_or_encode(args);
  std::optional<apps::ReplaySource> replay;
  if (!args.source.replay.empty()) {
    replay = apps::load_replay_source(args.source.replay);
    if (!replay->ok()) {
      std::fprintf(stderr, "torikago-sim: %s\n", replay->error.c_str());
      return kExitUsage;
    }
    args.game = replay->options;
  }
  sim::KeyTapeScript script = sim::parse_key_tape(args.keys);
  std::string().swap(args.keys);  // parsed: the text is not needed again
  if (!script.error.empty()) {
    std::fprintf(stderr, "torikago-sim: --keys: %s\n", script.error.c_str());
    return kExitUsage;
  }
  // The pack is read where the runner was started, before it enters --dir.
  apps::PackSource pack;
  if (args.source.stages_given || args.source.daily) {
    pack = args.source.daily ? apps::load_daily(args.date.value_or(generate::utc_today()))
                             : apps::load_pack_source(args.source.stages);
    if (!pack.set) {
      std::fprintf(stderr, "torikago-sim: %s\n", pack.error.c_str());
      return kExitUsage;
    }
  }
  if (::chdir(args.dir.c_str()) != 0) {
    std::fprintf(stderr, "torikago-sim: cannot enter %s: %s\n", args.dir.c_str(),
                 std::strerror(errno));
    return kExitUsage;
  }
  // Saves a killed run left half-done in the folder go before this run saves.
  apps::SaveFolders saves;
  saves.game = ".";
  apps::remove_abandoned_saves(saves);

  sim::SimOptions options = sim_options_of(args, std::move(script.tape));
  sim::GifRecorder gif;
  const std::string gif_error = args.gif.empty() ? "" : record_frames(args.gif, gif, options);
  // A replay watched changes nothing in the folder.
  host::PosixStorage folder(".");
  pc98::ScratchStorage scratch(folder);
  options.storage = replay ? static_cast<pc98::Storage*>(&scratch) : &folder;
  std::optional<game::FinishedPlay> last_play;
  game::PlayKeeper plays;
  if (!args.record.empty()) {
    plays = game::PlayKeeper([&last_play](const game::FinishedPlay& p) { last_play = p; });
  }
  sim::SimHost host(std::move(options));
  // The machine holds the whole screen; it lives off the stack.
  auto machine = std::make_unique<pc98::Machine>(host);
  const game::StageSet* stages = pack.set ? &*pack.set : nullptr;
  if (replay) {
    game::load_playback(*machine, replay->replay);
    stages = replay->pack ? &*replay->pack : nullptr;
  }

  int status = 0;
  try {
    if (pack.set) apps::make_pack_records_folder();
    status = game::run_program(*machine, args.game, stages, nullptr, &plays);
  } catch (const pc98::Quit& quit) {
    status = quit.why == pc98::Quit::Why::TimeLimit ? kExitTimeLimit : kExitStopped;
    // A replay ends at the menu after its play, as it was recorded.
    if (replay && machine->playback.done() && quit.why == pc98::Quit::Why::Stopped) status = 0;
  }
  const bool written = write_all(args, *machine, gif, gif_error, last_play);
  if (!written) return kExitOutputFailed;
  return status;
}
