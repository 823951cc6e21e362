#pragma once
// The storage service on POSIX files, shared by the desktop and the simulation host: the
// names are files in one folder. A read never blocks on a FIFO or a device; a replace
// writes a new file beside the old one and renames it over, so the file always holds
// either the old bytes or the new ones.

#include <string>
#include <utility>

#include "pc98/storage.h"

namespace torikago::host {

class PosixStorage final : public pc98::Storage {
 public:
  // The folder the names live in; "." is the current folder at the time of each call.
  explicit PosixStorage(std::string folder = ".") : folder_(std::move(folder)) {}

  pc98::StoredFile read(std::string_view name, std::size_t limit) override;
  bool replace(std::string_view name, std::span<const std::uint8_t> bytes) override;

  std::string path_of(std::string_view name) const;

 private:
  std::string folder_;
};

}  // namespace torikago::host
