// torikago-sim from the command line: its exit statuses, its outputs, and that the same
// arguments give the same bytes.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "host/sim/captures.h"
#include "pc98/game_files.h"
#include "support/files.h"
#include "support/stage0_solves.h"
#include "support/temp_folder.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

using torikago::testing::read_file;

const fs::path& build_dir() {
  static const fs::path dir = [] {
    const char* b = std::getenv("TORIKAGO_BUILD");
    return fs::path(b ? b : ".");
  }();
  return dir;
}

// A game folder with the picture file and fresh records, and an empty folder to start in.
struct Folders {
  Folders() {
    const fs::path pictures = build_dir() / "data" / torikago::pc98::kPictureFile;
    if (!fs::exists(pictures)) throw std::runtime_error("no picture file at " + pictures.string());
    root = folder.path();
    fs::create_directory(game());
    fs::create_directory(start());
    fs::copy_file(pictures, game() / torikago::pc98::kPictureFile);
    std::ofstream(game() / torikago::pc98::kBestMovesFile, std::ios::binary)
        << "00000000000000000000";
  }
  fs::path game() const { return root / "game"; }
  fs::path start() const { return root / "start"; }

  // Runs torikago-sim in the start folder with --dir game and the given arguments;
  // returns its exit status. Its standard error goes to the file stderr.txt there.
  int run(std::vector<std::string> args) const {
    const std::string program = (build_dir() / "apps" / "torikago-sim").string();
    args.insert(args.begin(), {program, "--dir", game().string()});
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, start().c_str());
    posix_spawn_file_actions_addopen(&actions, 2, (start() / "stderr.txt").c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
  }
  std::string stderr_text() const { return read_file(start() / "stderr.txt"); }

  torikago::testing::TempFolder folder{"sim"};
  fs::path root;
};

struct StatusCase {
  const char* name;
  std::vector<std::string> args;
  int status;
};

const StatusCase kStatusCases[] = {
    {"EndsNormally", {"--keys", "q"}, 0},
    {"StopsWaitingForKeys", {"--keys", ""}, 3},
    {"PassesTheTimeLimit", {"--keys", "0<wait 5000>x", "--max-seconds", "3"}, 4},
    {"UnknownKeyName", {"--keys", "0<bogus>"}, 2},
    {"ClockWithHundredths", {"--clock", "23:59:59.50", "--keys", "q"}, 0},
    {"BadClock", {"--clock", "24:00:00"}, 2},
    {"ClockFieldOfOneDigit", {"--clock", "12:0:05"}, 2},
    {"BadMaxSeconds", {"--max-seconds", "soon"}, 2},
    {"UnknownOption", {"--colour"}, 2},
    {"MissingOptionValue", {"--keys"}, 2},
    {"StrayArgument", {"q"}, 2},
    {"MissingFolder", {"--dir", "/nonexistent/torikago"}, 2},
    {"MissingKeysFile", {"--keys-file", "no-such-keys.txt"}, 2},
    {"KeysFileIsAFolder", {"--keys-file", "/"}, 2},
    {"KeysAndKeysFileTogether", {"--keys", "q", "--keys-file", "/dev/null"}, 2},
    {"EmptyKeysFile", {"--keys-file", ""}, 2},
    {"EndlessKeysFile", {"--keys-file", "/dev/zero"}, 2},
    {"EmptyScreenPng", {"--screen-png", ""}, 2},
    {"EmptyWav", {"--wav="}, 2},
    {"EmptyDir", {"--dir", ""}, 2},
    {"BadSpeed", {"--speed", "3"}, 2},
    {"BadLanguage", {"--lang=fr"}, 2},
    {"GameOptionsAtTheMenu", {"--lang", "en", "--hints", "--target", "--speed", "8"}, 3},
};

void PrintTo(const StatusCase& c, std::ostream* os) {
  *os << c.name;
}

class ExitStatus : public ::testing::TestWithParam<StatusCase> {};

// A run writes its screen however it ends; bad arguments run nothing and write nothing.
TEST_P(ExitStatus, TellsHowTheRunEnded) {
  const StatusCase& c = GetParam();
  Folders f;
  std::vector<std::string> args = c.args;
  args.insert(args.begin(), {"--screen-png", "screen.png"});
  EXPECT_EQ(f.run(args), c.status) << f.stderr_text();
  EXPECT_EQ(fs::exists(f.start() / "screen.png"), c.status != 2);
  EXPECT_FALSE(fs::exists(f.game() / "screen.png"));
  EXPECT_EQ(f.stderr_text().empty(), c.status != 2);
}

INSTANTIATE_TEST_SUITE_P(Arguments, ExitStatus, ::testing::ValuesIn(kStatusCases),
                         [](const auto& run) { return std::string(run.param.name); });

TEST(ExitStatus, UnknownKeyNameIsNamedOnStandardError) {
  Folders f;
  EXPECT_EQ(f.run({"--keys", "0<bogus>"}), 2);
  EXPECT_NE(f.stderr_text().find("<bogus>"), std::string::npos) << f.stderr_text();
  EXPECT_EQ(read_file(f.game() / torikago::pc98::kBestMovesFile), "00000000000000000000");
}

const std::vector<std::string> kOutputs = {"--screen-png", "screen.png",   "--screen-text",
                                           "screen.txt",   "--beeper-log", "beeper.log",
                                           "--wav",        "beeper.wav"};

// Stage 0 solved within its target, then the menu: music, click, fanfare on the record.
std::vector<std::string> solve_run() {
  std::vector<std::string> args = {
      "--keys", std::string("0<wait 1500>") + torikago::testing::kStage0In16 + "x"};
  args.insert(args.end(), kOutputs.begin(), kOutputs.end());
  return args;
}

TEST(Outputs, ScreenTextAndSoundOfTheRunsEnd) {
  Folders f;
  ASSERT_EQ(f.run(solve_run()), 3) << f.stderr_text();
  torikago::sim::Image png;
  ASSERT_EQ(torikago::sim::read_png((f.start() / "screen.png").string(), png), "");
  EXPECT_EQ(png.width, 640);
  EXPECT_EQ(png.height, 400);
  const std::string text = read_file(f.start() / "screen.txt");
  EXPECT_NE(text.find("あなたの最短手数     16"), std::string::npos) << text;
  const std::string log = read_file(f.start() / "beeper.log");
  EXPECT_NE(log.find(" sound 2000\n"), std::string::npos) << log;
  const std::string wav = read_file(f.start() / "beeper.wav");
  ASSERT_GT(wav.size(), 44u);
  EXPECT_EQ(wav.substr(0, 4), "RIFF");
  EXPECT_EQ(read_file(f.game() / torikago::pc98::kBestMovesFile), "16000000000000000000");
}

// A script longer than one command-line argument may be (128 KB) comes from a file named
// from the start folder; the file's own last line end is not a key, so this run stops at
// the completion's key wait, not at the menu.
TEST(KeysFile, TypesAScriptLongerThanAnArgument) {
  const std::string solve = std::string("0<wait 1500>") + torikago::testing::kStage0In16;
  const struct {
    const char* name;
    std::string script;
    const char* on_screen;
    const char* records;
  } cases[] = {
      {"ends at the key wait", solve + "\n", "ﾒﾆｭｰに戻ります", "16000000000000000000"},
      {"longer than an argument", solve + std::string(140'000, 'x') + "\r\n",
       "あなたの最短手数     16", "16000000000000000000"},
  };
  for (const auto& t : cases) {
    SCOPED_TRACE(t.name);
    Folders f;
    std::ofstream(f.start() / "keys.txt", std::ios::binary) << t.script;
    ASSERT_EQ(f.run({"--keys-file", "keys.txt", "--screen-text", "screen.txt"}), 3)
        << f.stderr_text();
    const std::string text = read_file(f.start() / "screen.txt");
    EXPECT_NE(text.find(t.on_screen), std::string::npos) << text;
    EXPECT_EQ(read_file(f.game() / torikago::pc98::kBestMovesFile), t.records);
  }
}

// The game's options reach the game, and --gif records the run as it was shown.
TEST(Outputs, GameOptionsAndTheMovingPicture) {
  Folders f;
  ASSERT_EQ(f.run({"--lang", "en", "--target", "--speed", "4", "--keys", "08", "--screen-text",
                   "screen.txt", "--gif", "run.gif"}),
            3)
      << f.stderr_text();
  const std::string text = read_file(f.start() / "screen.txt");
  EXPECT_NE(text.find("Target 16 moves"), std::string::npos) << text;
  EXPECT_NE(text.find("Move  2"), std::string::npos) << text;
  const std::string gif = read_file(f.start() / "run.gif");
  ASSERT_GT(gif.size(), 6u);
  EXPECT_EQ(gif.substr(0, 6), "GIF89a");
  EXPECT_EQ(gif.back(), ';');  // the trailer: the file was closed whole

  // A picture that cannot be written is told after the run, which writes the rest.
  Folders g;
  EXPECT_EQ(g.run({"--keys", "q", "--gif", "/nonexistent/run.gif", "--screen-png", "end.png"}), 5);
  EXPECT_NE(g.stderr_text().find("/nonexistent/run.gif"), std::string::npos) << g.stderr_text();
  EXPECT_TRUE(fs::exists(g.start() / "end.png"));
}

TEST(Outputs, SameArgumentsGiveTheSameBytes) {
  Folders a;
  Folders b;
  ASSERT_EQ(a.run(solve_run()), 3);
  ASSERT_EQ(b.run(solve_run()), 3);
  for (const char* name : {"screen.png", "screen.txt", "beeper.log", "beeper.wav"}) {
    const std::string first = read_file(a.start() / name);
    EXPECT_FALSE(first.empty()) << name;
    EXPECT_TRUE(first == read_file(b.start() / name)) << name;
  }
}

}  // namespace
