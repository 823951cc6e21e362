/*
 * Turns a --stages argument or a date into a stage set the game can play. load_pack_source settles
 * what the argument is, reads or decodes it, has the solver prove it, and only then fills the set;
 * a failure at any step returns early with the error text and no set. load_daily takes a generated
 * pack instead and runs no proof of its own.
 */
#include "sources/pack_source.h"

#include <sys/stat.h>

#include <filesystem>
#include <system_error>

#include "draw/file_warnings.h"
#include "host/posix/posix_storage.h"
#include "sources/ready_pack_folder.h"
#include "stages/pack_text.h"
#include "stages/share_code.h"

namespace torikago::apps {
namespace {

namespace fs = std::filesystem;

std::string join(std::string_view source, const std::vector<stages::Problem>& problems) {
  std::string out;
  for (const stages::Problem& p : problems) {
    if (!out.empty()) out += "\n";
    out += stages::describe(source, p);
  }
  return out;
}

// An argument as a message shows it: a long one (a code pasted whole, say) is cut, so that
// the message stays one that can be read.
std::string shown(std::string_view argument) {
  constexpr std::size_t kLongest = 80;
  if (argument.size() <= kLongest) return std::string(argument);
  // Twenty bytes are left for the ending: a 200-byte argument keeps its first 60 and then says
  // "... (200 characters)".
  std::string head(argument.substr(0, kLongest - 20));
  while (!head.empty() && (static_cast<unsigned char>(head.back()) & 0xC0) == 0x80) {
    head.pop_back();  // no character cut in two
  }
  // The loop stops at a lead byte (0xC0 or above) that has lost its continuation bytes, so it goes
  // too. A multi-byte character that ended exactly at the cut is dropped with it; an ASCII ending
  // stays.
  if (!head.empty() && static_cast<unsigned char>(head.back()) >= 0xC0) head.pop_back();
  return head + "... (" + std::to_string(argument.size()) + " characters)";
}

// The error must come in empty: it is tested below to decide whether the bytes are parsed.
stages::ReadPack read_file(const std::string& path, std::string& error) {
  const fs::path p(path);
  host::PosixStorage storage(p.has_parent_path() ? p.parent_path().string() : ".");
  const pc98::StoredFile file = storage.read(p.filename().string(), stages::kMaxPackBytes + 1);
  if (file.failure == pc98::ReadFailure::Missing) {
    error = shown(path) + ": not found (no such file, ready pack or stage code)";
  } else if (!file.ok()) {
    error = shown(path) + ": cannot be read (" +
            draw::unreadable_cause(file.failure, draw::Lang::en) + ")";
  }
  if (!error.empty()) return {};
  return stages::read_pack_text(file.bytes);
}

}  // namespace

PackSource load_pack_source(const std::string& argument) {
  PackSource out;
  if (argument.empty()) {
    out.error = "--stages needs a stage-pack file or a stage code";
    return out;
  }
  // lstat does not follow links, so a dangling link still counts as existing and is reported as a
  // file, not tried as a pack name or a code.
  struct stat info;
  const bool exists = ::lstat(argument.c_str(), &info) == 0;
  stages::ReadPack read;
  std::string source = shown(argument);
  // An existing path wins over a ready pack of the same name, and a ready pack over a code.
  const fs::path ready = exists ? fs::path() : ready_pack_file(argument);
  std::string code = exists || !ready.empty() ? std::string() : stages::share_code_in(argument);
  // Every code begins with its version, a byte below 4, which base64url writes as 'A': a
  // word that does not ("journey-11") is a name that was not found, and told as one.
  if (!code.starts_with('A')) code.clear();
  if (!ready.empty()) {
    read = read_file(ready.string(), out.error);
    if (!out.error.empty()) return out;
  } else if (code.empty()) {
    // Also reached by a word that is no file, ready pack or code: the read then fails as missing,
    // which gives the "not found" message.
    read = read_file(argument, out.error);
    if (!out.error.empty()) return out;
  } else {
    source = "stage code";
    read = stages::decode_share_code(code);
  }
  if (!read.ok()) {
    out.error = join(source, read.problems);
    return out;
  }
  solver::Solver solver(1);
  out.proved = stages::prove_pack(read.pack, solver);
  if (!out.proved.ok()) {
    out.error = join(source, out.proved.problems);
    return out;
  }
  // Made last, so a set is present only for a pack that was read and proved.
  out.set = game::stage_set_of(out.proved.pack);
  return out;
}

PackSource load_daily(const generate::Date& date) {
  PackSource out;
  const stages::Pack pack = generate::daily_pack(date);
  // An empty pack is how the generator tells that the day has no stage.
  if (pack.stages.empty()) {
    out.error = "no stage of the day for " + generate::date_text(date);
    return out;
  }
  out.proved.pack = pack;
  out.set = game::stage_set_of(pack);
  // Replaces the records name that stage_set_of gave, so the file follows the date.
  out.set->records = generate::daily_records_name(date);
  return out;
}

void make_pack_records_folder() {
  std::error_code ignored;
  // A folder already there is no error, so this can be called at each start.
  fs::create_directories(game::kPackRecordsFolder, ignored);
}

}  // namespace torikago::apps
