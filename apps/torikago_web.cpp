// torikago in a web browser: the entry point of the page's program (web/index.html). The
// game's options come from the page's address (?hints=on&lang=en&target=on&speed=4),
// which the page's controls set; without any the game is the original. Stages of other
// packs come from a file the player opened or from the address: #stages=CODE, #daily (or
// #daily=YYYY-MM-DD) for the stage of the day, #ready=NAME for a ready pack (easy, journey-3, ...),
// #generate=BAND/SEED[/COUNT] for a pack made by the generator as torikago-generate makes it.

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "board/catalogue.h"
#include "check/replay_check.h"
#include "game/best_moves.h"
#include "game/game.h"
#include "game/imported_records.h"
#include "game/option_flags.h"
#include "game/records_import.h"
#include "game/replay_play.h"
#include "game/stage_set.h"
#include "generate/daily.h"
#include "generate/generator.h"
#include "host/web/page_files.h"
#include "host/web/web_host.h"
#include "pc98/machine.h"
#include "replay/replay_code.h"
#include "replay/replay_text.h"
#include "solver/hint_service.h"
#include "solver/hints_elsewhere.h"
#include "stages/pack_text.h"
#include "stages/prove.h"
#include "stages/ready_packs.h"
#include "stages/share_code.h"
#include "web/address_setting.h"
#include "web/page_hints.h"
#include "web/page_surroundings.h"

namespace {

using namespace torikago;

// The ready packs come inside the page's program, beside its picture file.
std::string read_ready_pack(const std::string& name) {
  for (const std::string_view ready : stages::kReadyPacks) {
    if (name != ready) continue;
    const auto bytes = host::page_file("stages/" + name + std::string(stages::kReadySuffix));
    if (bytes) return std::string(bytes->begin(), bytes->end());
  }
  return "";
}

std::string hours_and_minutes(long seconds) {
  const long minutes = (seconds + 59) / 60;
  return std::to_string(minutes / 60) + " h " + std::to_string(minutes % 60) + " min";
}

// The stage of the day of the address's date, or today's (UTC).
std::optional<game::StageSet> daily(host::WebHost& host, const std::string& value) {
  std::optional<generate::Date> date = generate::utc_today();
  const bool today = value.empty();
  if (!today) date = generate::parse_date(value);
  if (!date) {
    host.note("Not played: the stage of the day takes a date YYYY-MM-DD, not \"" + value + "\"");
    host.show_address_item("", "");
    return std::nullopt;
  }
  // How long the day's stage took to make, for the page's benchmark (bench/).
  const auto started = std::chrono::steady_clock::now();
  const stages::Pack pack = generate::daily_pack(*date);
  const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - started;
  std::fprintf(stderr, "the stage of the day %s made in %.1f ms\n",
               generate::date_text(*date).c_str(), took.count());
  game::StageSet set = game::stage_set_of(pack);
  set.records = generate::daily_records_name(*date);
  std::string note = "Stage of the day " + generate::date_text(*date) + " (UTC)";
  if (today) note += "; the next one in " + hours_and_minutes(generate::seconds_to_next_utc_day());
  host.note(note);
  host.show_address_item("daily", generate::date_text(*date));
  return set;
}

// "BAND/SEED[/COUNT]": the pack torikago-generate makes for them (COUNT 10 when left out).
stages::ReadPack generated(const std::string& value) {
  stages::ReadPack out;
  const std::size_t slash = value.find('/');
  const std::size_t second = value.find('/', slash == std::string::npos ? slash : slash + 1);
  const std::optional<generate::Band> band = generate::parse_band(value.substr(0, slash));
  generate::Request q;
  q.count = 10;
  const std::string seed =
      slash == std::string::npos ? "" : value.substr(slash + 1, second - slash - 1);
  const std::string count = second == std::string::npos ? "10" : value.substr(second + 1);
  char* end = nullptr;
  q.seed = std::strtoull(seed.c_str(), &end, 10);
  const bool seed_ok = !seed.empty() && *end == '\0' && seed[0] != '-';
  q.count = std::atoi(count.c_str());
  if (!band || !seed_ok || q.count < 1 || q.count > 10 || std::to_string(q.count) != count) {
    out.problems.push_back({-1, 0, 0, -1, -1, "it takes BAND/SEED or BAND/SEED/COUNT"});
    return out;
  }
  q.band = *band;
  for (generate::Kept& k : generate::generate(q).kept)
    out.pack.stages.push_back(std::move(k.stage));
  if (out.pack.stages.empty()) out.problems.push_back({-1, 0, 0, -1, -1, "no stage in its band"});
  return out;
}

// The pack the page asks for, proved; none when it asks for none or the pack is bad (the
// page then says why and the built-in stages are played).
std::optional<game::StageSet> page_pack(host::WebHost& host) {
  std::string text, value, source, item;
  stages::ReadPack read;
  if (host.take_opened_pack(text)) {
    source = "The opened file";
    read = stages::read_pack_text(text);
    item = "stages";
  } else if (host.address_item("stages", value)) {
    source = "The link's stages";
    read = stages::decode_share_code(value);
    item = "stages";
  } else if (host.address_item("daily", value)) {
    return daily(host, value);
  } else if (host.address_item("generate", value)) {
    source = "The generated pack";
    read = generated(value);
    item = "stages";
  } else if (host.address_item("ready", value)) {
    source = "The ready pack \"" + value + "\"";
    text = read_ready_pack(value);
    read = text.empty() ? stages::ReadPack{{}, {{-1, 0, 0, -1, -1, "there is no such pack"}}}
                        : stages::read_pack_text(text);
    item = "ready";
  } else {
    return std::nullopt;
  }
  std::vector<stages::Problem> problems = read.problems;
  stages::ProvedPack proved;
  if (read.ok()) {
    solver::Solver solver(1);
    proved = stages::prove_pack(read.pack, solver);
    problems = proved.problems;
  }
  if (!problems.empty()) {
    std::string why = "Not played: ";
    for (std::size_t i = 0; i < problems.size() && i < 3; ++i) {
      why += (i ? "; " : "") + stages::describe(source, problems[i]);
    }
    host.note(why);
    host.show_address_item("", "");
    return std::nullopt;
  }
  game::StageSet set = game::stage_set_of(proved.pack);
  host.show_address_item(item, item == "ready" ? value : set.code);
  return set;
}

// A pack stage's set from the one-stage code a replay names it by, proved as any pack is.
std::optional<game::StageSet> stage_of_code(const std::string& code) {
  const stages::ReadPack stage = stages::decode_share_code(code);
  if (!stage.ok()) return std::nullopt;
  solver::Solver solver(1);
  const stages::ProvedPack proved = stages::prove_pack(stage.pack, solver);
  if (!proved.ok()) return std::nullopt;
  return game::stage_set_of(proved.pack);
}

// The page's kept plays, entries of its storage: of each stage the last play and the ten
// latest that set a record, each proved by a headless run of its keys before it counts
// as one; beside each replay its code, which the page's list of replays offers.
void keep_play(host::WebHost& host, const game::FinishedPlay& play) {
  const replay::ReadReplay read = replay::read_replay(play.replay);
  if (!read.error.empty()) return;
  const replay::Replay& r = read.replay;
  const std::string label = r.builtin_stage() ? "stage" + r.stage : "stage-" + r.stage;
  bool record = false;
  if (play.record) {
    const std::optional<game::StageSet> pack =
        r.builtin_stage() ? std::nullopt : stage_of_code(r.stage);
    if (r.builtin_stage() || pack) {
      const check::ReplayCheck check = check::check_replay(r, pack ? &*pack : nullptr);
      record = check.clean_solve() && check.play->moves == play.moves;
    }
  }
  pc98::Storage& storage = host.storage();
  const auto put = [&storage](const std::string& name, const std::string& text) {
    storage.replace(name, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
  };
  std::string name = "replays/" + label + "-last";
  if (record) {
    // The ten record slots are used in turn: the eleventh record takes the oldest's. The
    // turn is taken as a save merges, so two tabs keeping a record at once take two slots.
    int next = 0;
    storage.update("replays/" + label + "-next", 8, [&next](const pc98::StoredFile& turn) {
      next = turn.ok() && !turn.bytes.empty() ? (turn.bytes[0] - '0') % 10 : 0;
      if (next < 0) next = 0;
      return std::vector<std::uint8_t>{static_cast<std::uint8_t>('0' + (next + 1) % 10)};
    });
    name = "replays/" + label + "-record-" + std::to_string(next);
  }
  const std::string code = replay::encode_replay_code(r);
  put(name + ".replay", play.replay);
  put(name + ".code", code + " " + std::to_string(play.moves) + (play.solved ? " solved" : ""));
  host.play_kept(code);
}

// The fewest moves of each stage that the records file `name` holds counts of: the
// built-in stages', or the open pack's, proved again; none for a pack not open here.
std::optional<std::vector<int>> fewest_of(const std::string& name, const game::StageSet* pack) {
  if (name == game::kBestMovesFile) {
    return std::vector<int>(game::kBuiltinFewest.begin(), game::kBuiltinFewest.end());
  }
  if (pack == nullptr || pack->records != name) return std::nullopt;
  const stages::ReadPack read = stages::decode_share_code(pack->code);
  if (!read.ok()) return std::nullopt;
  solver::Solver solver(1);
  const stages::ProvedPack proved = stages::prove_pack(read.pack, solver);
  if (!proved.ok()) return std::nullopt;
  std::vector<int> fewest;
  for (const solver::Solution& solution : proved.solutions) fewest.push_back(solution.fewest);
  return fewest;
}

// Records the player imported, before the menu first reads them: each file checked as a
// records file (the built-in stages' or a pack's, twenty digits) whose every count a play
// could have set, and merged stage by stage with what is stored, the fewer valid count
// kept, as a save merges. A file with any other line is not imported at all; a pack's
// records are imported only while that pack is open, the one whose stages they count.
void import_records(host::WebHost& host, const game::StageSet* pack) {
  std::string text;
  if (!host.take_imported_records(text)) return;
  const game::RecordsImport read = game::read_records_import(
      text, [pack](const std::string& name) { return fewest_of(name, pack); });
  if (!read.refusal.empty()) {
    host.note(read.refusal);
    return;
  }
  int imported = 0;
  for (const game::ImportedFile& e : read.files) {
    // Nothing new in it, or storage that refuses: the stored records stay as they are.
    if (game::save_best_moves(host.storage(), e.name, e.tesu)) ++imported;
  }
  std::string said = "Records imported from " + read.from + ": " + std::to_string(imported) +
                     (imported == 1 ? " file merged." : " files merged.");
  if (read.not_open > 0) {
    said += " Left out: the records of " + std::to_string(read.not_open) +
            (read.not_open == 1 ? " pack" : " packs") +
            " not open here (open a pack, then import its records).";
  }
  host.note(said);
}

// The replay the address asks for (#replay=CODE), made ready to watch: its options, its
// stage's pack when it is a pack stage, the machine's playback. False when there is none
// or it cannot be played (the page then says why and the game plays as usual).
bool page_replay(host::WebHost& host, pc98::Machine& m, game::Options& options,
                 std::optional<game::StageSet>& pack) {
  std::string code;
  if (!host.address_item("replay", code)) return false;
  const replay::ReadReplay read = replay::decode_replay_code(code);
  std::string why = read.error;
  if (why.empty() && !read.replay.builtin_stage()) {
    pack = stage_of_code(read.replay.stage);
    if (!pack) why = "its stage cannot be played";
  }
  if (!why.empty()) {
    host.note("Not played: the link's replay: " + why);
    host.show_address_item("", "");
    return false;
  }
  options = game::options_of(read.replay);
  game::load_playback(m, read.replay);
  const bool builtin = read.replay.builtin_stage();
  host.watch_replay(builtin ? read.replay.stage : "0", builtin ? "" : read.replay.stage);
  host.note("Watching a replay: Space pauses and goes on, . steps one key, Esc stops.");
  return true;
}

}  // namespace

int main() {
  // Both live for the whole page: the program sleeps on the browser's event loop and its
  // state must outlast every pause. The machine holds the whole screen, off the stack.
  static host::WebHost host;
  static auto machine = std::make_unique<pc98::Machine>(host);
  game::Options options;
  // The player's language first (the one chosen last here, else the browser's), then the
  // address's settings over it; a language the address chooses is kept for the next visit.
  game::set_option(options, "lang", host.player_language());
  for (const auto& [name, value] : host.page_settings()) {
    // A setting the game does not know, or a bad value, is left out and named.
    if (!game::set_option(options, name, value).empty()) {
      host.note(web::refused_setting(name, value));
    } else if (name == "lang") {
      host.keep_language(value);
    }
  }
  static std::optional<game::StageSet> pack;
  static apps::PageSurroundings surroundings(host);
  if (!page_replay(host, *machine, options, pack)) {
    pack = page_pack(host);
    surroundings.keep_plays([](const game::FinishedPlay& play) {
      keep_play(host, play);
      if (play.solved) {
        const board::Catalogue& stages = pack ? pack->catalogue : board::builtin_catalogue();
        host.play_solved(play.stage, play.moves, stages.mokuhyo[play.stage]);
      }
    });
  }
  import_records(host, pack ? &*pack : nullptr);
  host.show_options(game::option_settings(options), game::option_settings({}),
                    game::option_choices());
  // The browser host never unwinds the program: closing the tab simply ends it.
  static apps::PageHints hints(host);
  const int status =
      game::run_program(*machine, options, pack ? &*pack : nullptr, &hints, &surroundings);
  host.program_ended(status);
  return status;
}
