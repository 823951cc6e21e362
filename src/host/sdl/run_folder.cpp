#include "host/sdl/run_folder.h"

#include <system_error>

#include "host/posix/posix_storage.h"

namespace torikago::host {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kMaxDataFile = 1 << 20;  // far above either file's size

// Copies one data file into the run folder whole (the storage service writes beside and
// renames); "" or what failed.
std::string copy_file(PosixStorage& from, PosixStorage& to, const char* name) {
  const pc98::StoredFile fresh = from.read(name, kMaxDataFile);
  if (!fresh.ok()) return from.path_of(name) + ": cannot be read";
  if (!to.replace(name, fresh.bytes)) return to.path_of(name) + ": cannot be written";
  return "";
}

// Why the run folder's picture file was not replaced, from what a read of it found.
std::string why_not_refreshed(const pc98::StoredFile& there) {
  switch (there.failure) {
    case pc98::ReadFailure::None:
      return "it cannot be written";
    case pc98::ReadFailure::Missing:
      return "the folder takes no new file";
    case pc98::ReadFailure::Folder:
      return "a folder has its name";
    case pc98::ReadFailure::NotRegular:
      return "it is not a plain file";
    case pc98::ReadFailure::LinkLoop:
      return "it is a link that leads round in a circle";
    case pc98::ReadFailure::NoPermission:
      return "it may not be read";
    case pc98::ReadFailure::ReadError:
      break;
  }
  return "it cannot be read";
}

}  // namespace

std::vector<fs::path> data_folder_candidates(const fs::path& program) {
  const fs::path bin = program.parent_path();
  return {(bin / ".." / "share" / "torikago").lexically_normal(),
          (bin / ".." / "data").lexically_normal()};
}

fs::path find_data_folder(const std::vector<fs::path>& candidates) {
  for (const fs::path& dir : candidates) {
    std::error_code ec;
    if (fs::is_regular_file(dir / kPictureFile, ec)) return dir;
  }
  return {};
}

fs::path xdg_folder(const char* variable_value, const char* home, const char* fallback,
                    const char* leaf) {
  if (variable_value != nullptr && fs::path(variable_value).is_absolute()) {
    return fs::path(variable_value) / leaf;
  }
  if (home != nullptr && fs::path(home).is_absolute()) return fs::path(home) / fallback / leaf;
  return {};
}

PreparedRunFolder prepare_run_folder(const fs::path& data, const fs::path& run) {
  PreparedRunFolder out;
  std::error_code ec;
  fs::create_directories(run, ec);
  if (ec) {
    out.error = run.string() + ": " + ec.message();
    return out;
  }
  PosixStorage from(data.string()), to(run.string());
  // The picture file is the build's, never the player's: it is refreshed on every start
  // where it differs. One that cannot be (read-only, a folder, a FIFO or a link loop of
  // that name) is left as it is, and the game plays with the build's bytes instead.
  const pc98::StoredFile fresh = from.read(kPictureFile, kMaxDataFile);
  if (!fresh.ok()) {
    out.error = from.path_of(kPictureFile) + ": cannot be read";
    return out;
  }
  const pc98::StoredFile there = to.read(kPictureFile, kMaxDataFile);
  if ((!there.ok() || there.bytes != fresh.bytes) && !to.replace(kPictureFile, fresh.bytes)) {
    out.own_pictures = fresh.bytes;
    out.warning = to.path_of(kPictureFile) + " cannot be refreshed (" + why_not_refreshed(there) +
                  "): playing with the game's own pictures, not that file";
  }
  // The records are the player's: a fresh file goes in only where none is.
  if (fs::exists(fs::symlink_status(run / kBestMovesFile, ec))) return out;
  out.error = copy_file(from, to, kBestMovesFile);
  return out;
}

}  // namespace torikago::host
