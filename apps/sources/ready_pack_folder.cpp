/*
 * Finds the ready packs from the place of the running program, not from the current folder.
 * ready_pack_folder picks the folder; the other two functions build on it and give an empty result
 * when there is none.
 */
#include "sources/ready_pack_folder.h"

#include <system_error>

#include "host/posix/posix_storage.h"
#include "stages/pack_text.h"
#include "stages/ready_packs.h"

namespace torikago::apps {
namespace {

namespace fs = std::filesystem;

fs::path file_in(const fs::path& folder, std::string_view name) {
  return folder / (std::string(name) + std::string(stages::kReadySuffix));
}

}  // namespace

fs::path ready_pack_folder() {
  std::error_code error;
  const fs::path self = fs::read_symlink("/proc/self/exe", error);
  if (error) return {};
  const fs::path bin = self.parent_path();
  for (const fs::path& folder :
       {bin / ".." / "share" / "torikago" / "stages", bin / ".." / "data" / "stages"}) {
    // The first pack of the list stands for the whole set: a folder without it is passed over,
    // even if it holds others.
    if (fs::is_regular_file(file_in(folder, stages::kReadyPacks[0]), error)) {
      // Resolves the ".." in the text alone: /usr/games/../share becomes /usr/share.
      return folder.lexically_normal();
    }
  }
  return {};
}

fs::path ready_pack_file(std::string_view name) {
  for (const std::string_view ready : stages::kReadyPacks) {
    // Only a name exactly in the list goes on to form a path.
    if (ready != name) continue;
    const fs::path folder = ready_pack_folder();
    std::error_code error;
    if (!folder.empty() && fs::is_regular_file(file_in(folder, name), error)) {
      return file_in(folder, name);
    }
  }
  return {};
}

std::vector<InstalledPack> installed_packs() {
  std::vector<InstalledPack> out;
  const fs::path folder = ready_pack_folder();
  if (folder.empty()) return out;
  host::PosixStorage storage(folder.string());
  for (const std::string_view name : stages::kReadyPacks) {
    // The storage is already rooted at the folder, so file_in gets an empty one and returns the
    // bare file name.
    const pc98::StoredFile file = storage.read(file_in({}, name).string(), stages::kMaxPackBytes);
    if (file.failure == pc98::ReadFailure::Missing) continue;
    const stages::ReadPack read = stages::read_pack_text(file.bytes);
    out.push_back({std::string(name), static_cast<int>(read.pack.stages.size())});
  }
  return out;
}

}  // namespace torikago::apps
