#pragma once
// One whole run of the program on the simulation host, in a fresh folder of its own.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/game.h"
#include "game/options.h"
#include "game/surroundings.h"
#include "host/posix/posix_storage.h"
#include "host/sim/key_script.h"
#include "host/sim/sim_host.h"
#include "pc98/game_files.h"
#include "pc98/machine.h"
#include "support/files.h"
#include "support/stage0_solves.h"
#include "support/temp_folder.h"

namespace torikago::game::testing {

namespace fs = std::filesystem;

using ::torikago::testing::kStage0In16;
using ::torikago::testing::kStage0In18;
using ::torikago::testing::kStage0In20;
using ::torikago::testing::kStage0In25;
using ::torikago::testing::stage0_play;

inline constexpr const char* kFreshRecords = "00000000000000000000";

// Text-plane row y of a machine as locate counts rows (from 1), trailing blanks dropped.
inline std::string text_row(const pc98::Machine& m, int y) {
  const std::string dump = m.text.dump();
  std::size_t begin = 0;
  for (int i = 1; i < y; ++i) begin = dump.find('\n', begin) + 1;
  return dump.substr(begin, dump.find('\n', begin) - begin);
}

// A simulation host that also notes when each text was written, by the program's clock.
class TimedHost final : public sim::SimHost, public Surroundings {
 public:
  struct Text {
    pc98::Micros t;
    std::string text;
  };
  using SimHost::SimHost;
  void console_written(std::string_view utf8) override {
    SimHost::console_written(utf8);
    texts.push_back({machine_->now(), std::string(utf8)});
  }
  // Once the script has run dry, a key wait asks `react` for the next key (-1: none),
  // so a test can answer what the screen shows.
  void wait(pc98::Micros deadline, bool until_key) override {
    if (until_key && react && machine_->keys.empty() && script_done()) {
      const int key = react(*machine_);
      if (key >= 0) {
        machine_->keys.push(static_cast<std::uint8_t>(key));
        return;
      }
    }
    if (until_key && answer_in && answer_in()) return;  // ends the wait as a key would
    SimHost::wait(deadline, until_key);
  }
  // Helpers beside the game (a test's) have the answer to a question put without waiting.
  bool take_answer_in() override { return answer_in && answer_in(); }
  // What a screen reader would be given, in order.
  void spoken(std::string_view utf8) override { spoken_words.emplace_back(utf8); }
  void rows_spoken(int first, int last, std::string_view utf8) override {
    rows_words.push_back({first, last, std::string(utf8)});
  }
  void board_spoken(std::string_view utf8) override { boards.emplace_back(utf8); }
  // The plays that end, handed to `keep` when given.
  void play_finished(const FinishedPlay& play) override {
    if (keep) keep(play);
  }
  bool keeps_plays() const override { return static_cast<bool>(keep); }
  struct RowsWords {
    int first, last;
    std::string words;
  };
  std::vector<std::string> spoken_words;
  std::vector<RowsWords> rows_words;
  std::vector<std::string> boards;
  std::vector<Text> texts;
  std::function<int(const pc98::Machine&)> react;
  std::function<bool()> answer_in;
  std::function<void(const FinishedPlay&)> keep;
};

using torikago::testing::read_file;
using torikago::testing::write_file;

inline int count(std::string_view haystack, std::string_view needle) {
  int n = 0;
  for (auto at = haystack.find(needle); at != std::string_view::npos;
       at = haystack.find(needle, at + needle.size())) {
    ++n;
  }
  return n;
}

struct SimRun {
  // A folder holding the picture file and, unless records is empty, the records file.
  explicit SimRun(std::optional<std::string> records = kFreshRecords, bool pictures = true) {
    const char* build = std::getenv("TORIKAGO_BUILD");
    const fs::path source = fs::path(build ? build : ".") / "data" / pc98::kPictureFile;
    if (pictures && !fs::exists(source)) {
      throw std::runtime_error("no picture file at " + source.string());
    }
    dir = folder.path();
    if (pictures) fs::copy_file(source, dir / pc98::kPictureFile);
    if (records) write_file(dir / pc98::kBestMovesFile, *records);
  }
  SimRun(const SimRun&) = delete;
  SimRun& operator=(const SimRun&) = delete;

  // Runs the program in the folder with the key script until it ends or stops.
  void run(std::string_view keys, sim::SimOptions options = {}, const Options& game = {}) {
    const sim::KeyScript script = sim::parse_key_script(keys);
    ASSERT_EQ(script.error, "");
    options.keys = script.keys;
    options.keep_console = true;
    if (options.storage == nullptr) options.storage = &files;
    host = std::make_unique<TimedHost>(options);
    host->react = react;
    host->answer_in = answer_in;
    host->keep = keep;
    m = std::make_unique<pc98::Machine>(*host);
    const fs::path before = fs::current_path();
    fs::current_path(dir);
    try {
      status = run_program(*m, game, nullptr, helpers, host.get());
    } catch (const pc98::Quit& q) {
      quit = q.why;
    }
    fs::current_path(before);
  }

  bool ended() const { return !quit.has_value(); }
  bool stopped_waiting() const { return quit == pc98::Quit::Why::Stopped; }
  std::string records() const { return read_file(dir / pc98::kBestMovesFile); }
  const std::string& console() const { return host->console(); }
  // Text-plane row y as locate counts rows (from 1), trailing blanks dropped.
  std::string row(int y) const { return text_row(*m, y); }
  // When the text containing needle was first written; -1 if never.
  pc98::Micros time_of(std::string_view needle, pc98::Micros after = -1) const {
    for (const auto& t : host->texts) {
      if (t.t > after && t.text.find(needle) != std::string::npos) return t.t;
    }
    return -1;
  }
  const std::vector<pc98::Beeper::Event>& beeps() const { return m->beeper.events(); }

  torikago::testing::TempFolder folder{"game"};
  fs::path dir;
  host::PosixStorage files;                        // the folder's, entered for the run
  std::function<int(const pc98::Machine&)> react;  // handed to the host of each run
  std::function<bool()> answer_in;                 // the same
  std::function<void(const FinishedPlay&)> keep;   // the same: the plays that end
  solver::HintsElsewhere* helpers = nullptr;       // answer the hints, when given
  std::unique_ptr<TimedHost> host;
  std::unique_ptr<pc98::Machine> m;
  int status = -1;
  std::optional<pc98::Quit::Why> quit;
};

}  // namespace torikago::game::testing
