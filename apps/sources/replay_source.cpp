/*
 * Turns the text given to --replay into a ReplaySource. load_replay_source decides whether the
 * text is a path or a code, gets a parsed replay either way and passes it to replay_source_of,
 * which derives the options and loads the pack when the stage is not built in. Failures found here
 * come back as text in error, so a caller checks ok() before it uses the rest.
 */
#include "sources/replay_source.h"

#include <sys/stat.h>

#include <filesystem>

#include "draw/file_warnings.h"
#include "game/replay_play.h"
#include "host/posix/posix_storage.h"
#include "replay/replay_code.h"
#include "replay/replay_text.h"
#include "sources/pack_source.h"

namespace torikago::apps {
namespace fs = std::filesystem;

ReplaySource replay_source_of(const replay::Replay& r) {
  ReplaySource out;
  out.replay = r;
  out.options = game::options_of(r);
  if (!r.builtin_stage()) {
    PackSource pack = load_pack_source(r.stage);
    // Here the replay and options are already filled in; only error tells that the stage is
    // missing.
    if (!pack.set) {
      out.error = "the replay's stage: " + pack.error;
      return out;
    }
    out.pack = std::move(pack.set);
  }
  return out;
}

ReplaySource load_replay_source(const std::string& argument) {
  ReplaySource out;
  struct stat info;
  replay::ReadReplay read;
  std::string source = argument;
  // lstat does not follow links, so a dangling link still counts as a path. Text that neither
  // exists nor looks like a code also goes this way, and is told as a file not found.
  if (::lstat(argument.c_str(), &info) == 0 || !replay::looks_like_replay_code(argument)) {
    const fs::path p(argument);
    host::PosixStorage storage(p.has_parent_path() ? p.parent_path().string() : ".");
    const pc98::StoredFile file = storage.read(p.filename().string(), replay::kMaxReplayBytes + 1);
    if (file.failure == pc98::ReadFailure::Missing) {
      out.error = argument + ": not found";
    } else if (!file.ok()) {
      out.error = argument + ": cannot be read (" +
                  draw::unreadable_cause(file.failure, draw::Lang::en) + ")";
    }
    if (!out.error.empty()) return out;
    read = replay::read_replay(
        std::string_view(reinterpret_cast<const char*>(file.bytes.data()), file.bytes.size()));
  } else {
    source = "replay code";
    read = replay::decode_replay_code(argument);
  }
  if (!read.error.empty()) {
    out.error = source + ": " + read.error;
    return out;
  }
  return replay_source_of(read.replay);
}

}  // namespace torikago::apps
