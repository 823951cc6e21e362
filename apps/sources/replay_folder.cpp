#include "sources/replay_folder.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <system_error>
#include <tuple>
#include <vector>

#include "host/posix/posix_storage.h"

namespace torikago::apps {
namespace fs = std::filesystem;

namespace {

constexpr const char* kRecordEnd = "-record.replay";
constexpr const char* kLastEnd = "-last.replay";
// YYYYMMDD-HHMMSS.mmmZ: the time of the play in UTC, so that a change of time zone or of
// summer time never puts a play before an older one.
constexpr std::size_t kStampSize = 20;
// YYYYMMDD-HHMMSS in local time, as earlier builds named plays: older than any other.
constexpr std::size_t kLocalStampSize = 15;

std::string utc_stamp(std::chrono::system_clock::time_point when) {
  const auto ms = std::chrono::time_point_cast<std::chrono::milliseconds>(when);
  const auto since_epoch = ms.time_since_epoch().count();
  const auto milliseconds = ((since_epoch % 1000) + 1000) % 1000;
  const std::time_t t = std::chrono::system_clock::to_time_t(
      std::chrono::system_clock::time_point(ms - std::chrono::milliseconds(milliseconds)));
  std::tm utc{};
  gmtime_r(&t, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
  char out[40];
  std::snprintf(out, sizeof out, "%s.%03dZ", text, static_cast<int>(milliseconds));
  return out;
}

bool all_digits(std::string_view s) {
  return !s.empty() && s.find_first_not_of("0123456789") == std::string_view::npos;
}

// A kept play of one stage: the time of its play, then its place among the plays of that
// same millisecond, which is the order the plays were kept in.
struct Kept {
  std::string stamp;
  int order = 1;
  fs::path path;
};

// Reads STAMP[-ORDER]-LABEL-... ; false if the name is not a kept play of that label.
bool read_kept_name(const std::string& name, const std::string& label, Kept& out) {
  std::size_t after = 0;
  if (name.size() > kStampSize && name[kStampSize - 1] == 'Z' && name[15] == '.') {
    out.stamp = name.substr(0, kStampSize);
    after = kStampSize;
  } else if (name.size() > kLocalStampSize && name[8] == '-' &&
             all_digits(std::string_view(name).substr(0, 8))) {
    out.stamp.clear();
    after = kLocalStampSize;
  } else {
    return false;
  }
  std::string_view rest = std::string_view(name).substr(after);
  out.order = 1;
  if (rest.size() > 1 && rest[0] == '-') {
    const std::size_t dash = rest.find('-', 1);
    if (dash != std::string_view::npos && all_digits(rest.substr(1, dash - 1))) {
      out.order = std::stoi(std::string(rest.substr(1, dash - 1)));
      rest = rest.substr(dash);
    }
  }
  return rest.starts_with("-" + label + "-");
}

// The stage's kept plays (both kinds), oldest first.
std::vector<Kept> kept_plays(const fs::path& folder, const std::string& label) {
  std::vector<Kept> out;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(folder, ec)) {
    const std::string name = e.path().filename().string();
    Kept k;
    if (!(name.ends_with(kRecordEnd) || name.ends_with(kLastEnd))) continue;
    if (!read_kept_name(name, label, k)) continue;
    k.path = e.path();
    out.push_back(std::move(k));
  }
  std::sort(out.begin(), out.end(), [](const Kept& a, const Kept& b) {
    return std::tie(a.stamp, a.order, a.path) < std::tie(b.stamp, b.order, b.path);
  });
  return out;
}

std::string moves_part(int moves) {
  return std::to_string(moves) + (moves == 1 ? "move" : "moves");
}

// A pack's name as a file name may hold it: letters, digits, '.', '_' and '-'.
std::string file_name_part(const std::string& text) {
  std::string out;
  for (const char c : text) {
    const bool fits = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                      c == '.' || c == '_' || c == '-';
    out += fits ? c : '_';
  }
  return out.empty() ? "pack" : out;
}

}  // namespace

std::string replay_stage_label(int stage, const std::string& pack_name) {
  const std::string digit = "stage" + std::to_string(stage);
  if (pack_name.empty()) return digit;
  return "pack-" + file_name_part(pack_name) + "-" + digit;
}

std::string keep_play(const fs::path& folder, const game::FinishedPlay& play,
                      const std::string& stage_label, bool proved_record,
                      std::chrono::system_clock::time_point when) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) return folder.string() + ": " + ec.message();
  const std::string end = proved_record ? kRecordEnd : kLastEnd;
  const std::string stamp = utc_stamp(when);
  std::vector<Kept> before = kept_plays(folder, stage_label);
  // After every play of the stage kept in the same millisecond.
  int order = 1;
  for (const Kept& k : before) {
    if (k.stamp == stamp) order = std::max(order, k.order + 1);
  }
  fs::path file;
  for (;; ++order) {
    std::string name = stamp;
    if (order > 1) {
      name += '-';
      name += std::to_string(order);
    }
    name += "-" + stage_label + "-" + moves_part(play.moves) + end;
    file = folder / name;
    if (!fs::exists(file, ec)) break;
  }
  // Written beside, then renamed: a reader never sees half a replay, and a write killed
  // half-way leaves a temporary file that the next start removes.
  host::PosixStorage files(folder.string());
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(play.replay.data());
  if (!files.replace(file.filename().string(), {bytes, play.replay.size()})) {
    return file.string() + ": cannot be written";
  }
  // The play just kept is the newest, whatever the names of the others say (a clock set
  // back): of the others of its kind, the oldest go.
  std::vector<fs::path> others;
  for (const Kept& k : before) {
    if (k.path.filename().string().ends_with(end)) others.push_back(k.path);
  }
  const std::size_t bound = (proved_record ? kKeptRecords : 1) - 1;
  for (std::size_t i = 0; i + bound < others.size(); ++i) fs::remove(others[i], ec);
  return "";
}

}  // namespace torikago::apps
