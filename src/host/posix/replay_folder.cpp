/*
 * Saves a finished play as a replay file named by local date, stage label and move count, then
 * prunes that stage's older files of the same kind. The name's ending marks the kind, so records
 * and last plays are bounded apart. Pruning finds files by label, so a stage needs the same label
 * at every call.
 */
#include "host/posix/replay_folder.h"

#include <algorithm>
#include <ctime>
#include <system_error>
#include <vector>

#include "host/posix/posix_storage.h"
#include "stages/pack_catalogue.h"
#include "stages/share_code.h"

namespace torikago::host {
namespace fs = std::filesystem;

namespace {

constexpr const char* kRecordEnd = "-record.replay";
constexpr const char* kLastEnd = "-last.replay";

std::string date_part(std::chrono::system_clock::time_point when) {
  const std::time_t t = std::chrono::system_clock::to_time_t(when);
  std::tm local{};
  localtime_r(&t, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

// The stage's kept files ending in `end`, oldest first (their names sort by date).
std::vector<fs::path> kept(const fs::path& folder, const std::string& label,
                           const std::string& end) {
  std::vector<fs::path> out;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(folder, ec)) {
    const std::string name = e.path().filename().string();
    // DATE-TIME-LABEL-NNmoves-END
    const std::size_t at = name.find("-" + label + "-");
    // The date part, as in 20240102-030405, is 8 + 1 + 6 = 15 characters, so the label's leading
    // dash must stand at 15. The dash after the label keeps "stage1" from matching "stage10", and
    // a temporary file fails the test of the ending.
    if (at == 15 && name.ends_with(end)) out.push_back(e.path());
  }
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace

std::string replay_stage_label(const std::string& replay_stage) {
  if (replay_stage.size() == 1) return "stage" + replay_stage;
  return "stage-" + stages::pack_id(stages::decode_share_code(replay_stage).pack);
}

std::string keep_play(const fs::path& folder, const pc98::Host::FinishedPlay& play,
                      const std::string& stage_label, bool proved_record,
                      std::chrono::system_clock::time_point when) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) return folder.string() + ": " + ec.message();
  const std::string end = proved_record ? kRecordEnd : kLastEnd;
  const std::string stem =
      date_part(when) + "-" + stage_label + "-" + std::to_string(play.moves) + "moves";
  fs::path file = folder / (stem + end);
  // Two plays may share second, stage and moves: the later becomes "...-12moves-2-last.replay",
  // which kept() still matches.
  for (int n = 2; fs::exists(file, ec); ++n) {
    file = folder / (stem + "-" + std::to_string(n) + end);
  }
  // Written beside, then renamed: a reader never sees half a replay, and a write killed
  // half-way leaves a temporary file that the next start removes.
  PosixStorage files(folder.string());
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(play.replay.data());
  if (!files.replace(file.filename().string(), {bytes, play.replay.size()})) {
    return file.string() + ": cannot be written";
  }
  // Listed after the write has succeeded, so the new file counts towards the bound and a failed
  // write costs no older play.
  std::vector<fs::path> older = kept(folder, stage_label, end);
  const std::size_t bound = proved_record ? kKeptRecords : 1;
  // With 12 records and a bound of 10, i takes 0 and 1. Adding to i, not subtracting from the
  // unsigned size, avoids wrapping when there are fewer files than the bound.
  for (std::size_t i = 0; i + bound < older.size(); ++i) fs::remove(older[i], ec);
  return "";
}

}  // namespace torikago::host
