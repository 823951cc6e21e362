#pragma once
// The storage service on POSIX files, shared by the desktop and the simulation host: the
// names are files in one folder.
//  - A read never blocks on a FIFO or a device, and refuses anything not a regular file.
//  - A replace writes a new file beside the old one and renames it over, so the file
//    always holds either the old bytes or the new ones. A symbolic link is followed and
//    its target replaced; a read-only file is left alone and the replace fails; a
//    writable file in a folder that takes no new file is rewritten in place.
//  - An update holds an advisory lock (flock) from its read to its replace: on the file,
//    or on its folder while there is no file yet; a writer that waited for the lock while
//    the file was renamed over or made takes the new one.
//  - A writer holds the lock of its temporary file until it is renamed; the first use of a
//    name removes that name's temporary files that no writer holds (a killed writer's),
//    and remove_stale_temporaries_in does so for every file of ours in a folder.

#include <functional>
#include <set>
#include <string>
#include <utility>

#include "pc98/storage.h"

namespace torikago::host {

// Removes, in folder, the temporary files (NAME.tmp.<pid>.<n>) that no writer holds, of
// every NAME that `ours` accepts. Returns how many were removed.
int remove_stale_temporaries_in(const std::string& folder,
                                const std::function<bool(std::string_view)>& ours);

class PosixStorage final : public pc98::Storage {
 public:
  // The folder the names live in; "." is the current folder at the time of each call.
  explicit PosixStorage(std::string folder = ".") : folder_(std::move(folder)) {}

  pc98::StoredFile read(std::string_view name, std::size_t limit) override;
  bool replace(std::string_view name, std::span<const std::uint8_t> bytes) override;
  bool update(std::string_view name, std::size_t limit, const Merge& merge) override;

  std::string path_of(std::string_view name) const;

  // Removes the temporary files of name (name.tmp.<pid>.<n>, beside the file a link
  // leads to) that no writer holds. Returns how many were removed.
  int remove_stale_temporaries(std::string_view name);

 private:
  void first_use(std::string_view name);

  std::string folder_;
  std::set<std::string, std::less<>> cleaned_;  // names whose stale temporaries are gone
};

}  // namespace torikago::host
