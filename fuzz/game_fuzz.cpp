// The whole game driven by a fuzzed key script on the simulation host, from a fresh
// records file: it ends, stops waiting or runs out of time, never otherwise; and what holds
// for any play holds:
//  - every write of the records file is twenty digits, and no stage's count ever grows: it
//    stays, goes from never solved to a count within the move limit, or shrinks;
//  - as the board stands after each change (the words it is told in for a screen reader):
//    B restores exactly the position before the move it takes back, R the set-up, and the
//    two persons and every bird, free or caught, stay on the board;
//  - the same keys reach the same screen, text, sound and records on a second run;
//  - the first play that ends, watched again from its replay, is the run: the same screen,
//    text and every beeper event up to its end.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/replay_play.h"
#include "game/surroundings.h"
#include "host/sim/key_script.h"
#include "replay/replay_text.h"
#include "sim_run.h"

using namespace torikago;

namespace {

// The records file's writes, each checked against the file as it was.
class RecordsWatch final : public pc98::Storage {
 public:
  explicit RecordsWatch(pc98::MemoryStorage& files) : files_(files) {}
  pc98::StoredFile read(std::string_view name, std::size_t limit) override {
    return files_.read(name, limit);
  }
  bool replace(std::string_view name, std::span<const std::uint8_t> bytes) override {
    if (name == game::kBestMovesFile) check(files_.get(name), bytes);
    return files_.replace(name, bytes);
  }

 private:
  static int count(const std::uint8_t* two) { return (two[0] - '0') * 10 + (two[1] - '0'); }
  static void check(const std::string& was, std::span<const std::uint8_t> now) {
    if (now.size() != game::kBestMovesBytes) fuzz::fail("the table is twenty bytes");
    for (const std::uint8_t b : now) {
      if (b < '0' || b > '9') fuzz::fail("the table is digits");
    }
    for (std::size_t i = 0; i < now.size(); i += 2) {
      const int old = count(reinterpret_cast<const std::uint8_t*>(was.data()) + i);
      const int fresh = count(&now[i]);
      if (!(fresh == old || (old == 0 && fresh >= 1 && fresh <= 60) ||
            (fresh >= 1 && fresh < old))) {
        fuzz::fail("a stage's count never grows");
      }
    }
  }
  pc98::MemoryStorage& files_;
};

int occurrences(std::string_view text, std::string_view word) {
  int n = 0;
  for (std::size_t at = text.find(word); at != std::string_view::npos;
       at = text.find(word, at + word.size())) {
    ++n;
  }
  return n;
}

// The simulation host, watching the board after every change: the positions of the play so
// far (the set-up first, one a move in effect), checked against what B and R bring back.
class BoardWatch final : public sim::SimHost, public game::Surroundings {
 public:
  using sim::SimHost::SimHost;
  void board_spoken(std::string_view words) override {
    if (words.empty()) {  // the menu: no stage
      positions_.clear();
      return;
    }
    const std::uint8_t key = machine_->last_key();
    if (positions_.empty()) {  // a stage begins
      positions_.emplace_back(words);
      birds_ = occurrences(words, kBird);
      return;
    }
    if (occurrences(words, kPerson) != 2 || occurrences(words, kBird) != birds_) {
      fuzz::fail("the persons and the birds stay on the board");
    }
    if (key == 'b' || key == 'B') {
      if (positions_.size() > 1) positions_.pop_back();
      if (positions_.back() != words) fuzz::fail("B restores the position before its move");
    } else if (key == 'r' || key == 'R') {
      positions_.resize(1);
      if (positions_.front() != words) fuzz::fail("R restores the set-up");
    } else {
      positions_.emplace_back(words);  // a move
    }
  }

  // The plays that end, handed to `keep`.
  void play_finished(const game::FinishedPlay& play) override {
    if (keep) keep(play);
  }
  bool keeps_plays() const override { return static_cast<bool>(keep); }
  std::function<void(const game::FinishedPlay&)> keep;

 private:
  // The words of a person and of a bird, free or caught ("捕まえた鳥" holds "鳥").
  static constexpr std::string_view kPerson = "人";
  static constexpr std::string_view kBird = "鳥";
  std::vector<std::string> positions_;
  int birds_ = 0;
};

// What a run shows at one moment.
struct Shown {
  std::vector<std::uint8_t> vram;
  std::string text;
  std::vector<pc98::Beeper::Event> beeps;

  explicit Shown(const pc98::Machine& m)
      : vram(&m.vram.px[0][0], &m.vram.px[0][0] + sizeof m.vram.px),
        text(m.text.dump()),
        beeps(m.beeper.events()) {}
  bool operator==(const Shown& o) const {
    if (vram != o.vram || text != o.text || beeps.size() != o.beeps.size()) return false;
    for (std::size_t i = 0; i < beeps.size(); ++i) {
      const pc98::Beeper::Event &a = beeps[i], &b = o.beeps[i];
      if (a.t != b.t || a.on != b.on || a.hz != b.hz) return false;
    }
    return true;
  }
};

struct Run {
  std::optional<Shown> end;
  std::string records;
  std::optional<Shown> first_play_end;  // the screen as the first play ended
  std::string first_play;               // its replay
};

constexpr pc98::Micros kTimeLimit = 1800 * 1000 * pc98::kMillisecond;

// One run from fresh files: the script's keys, or the replay's.
Run run(const std::vector<sim::ScriptedKey>& keys, const replay::Replay* watched) {
  pc98::MemoryStorage files;
  files.put(draw::kPictureFile, fuzz::picture_file());
  files.put(game::kBestMovesFile, "00000000000000000000");
  RecordsWatch watch(files);
  Run out;
  std::unique_ptr<pc98::Machine> machine;
  sim::SimOptions options;
  options.keys = keys;
  options.storage = &watch;
  // Half an hour of virtual time covers every script that waits less in all.
  options.time_limit = kTimeLimit;

  BoardWatch host(std::move(options));
  host.keep = [&](const game::FinishedPlay& play) {
    if (out.first_play_end) return;
    out.first_play_end.emplace(*machine);
    out.first_play = play.replay;
  };
  // The machine holds the whole screen; it lives off the stack.
  machine = std::make_unique<pc98::Machine>(host);
  if (watched) game::load_playback(*machine, *watched);
  try {
    game::run_program(*machine, watched ? game::options_of(*watched) : game::Options{}, nullptr,
                      nullptr, &host);
  } catch (const pc98::Quit&) {
  }
  out.end.emplace(*machine);
  out.records = files.get(game::kBestMovesFile);
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const sim::KeyScript script =
      sim::parse_key_script(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!script.error.empty()) return 0;

  const Run first = run(script.keys, nullptr);
  const Run second = run(script.keys, nullptr);
  if (!(*first.end == *second.end) || first.records != second.records) {
    fuzz::fail("the same keys reach the same screen, sound and records again");
  }
  if (!first.first_play_end) return 0;
  const replay::ReadReplay r = replay::read_replay(first.first_play);
  if (!r.error.empty()) fuzz::fail("a play's replay reads");
  const Run watched = run({}, &r.replay);
  if (!watched.first_play_end || !(*watched.first_play_end == *first.first_play_end)) {
    fuzz::fail("a play watched from its replay is the run");
  }
  return 0;
}
