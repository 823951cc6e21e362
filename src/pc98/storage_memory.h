#pragma once
// Storage in memory, for tests and for hosts that keep nothing: files are byte strings by
// name, and a test can make a name fail to read or to be replaced.

#include <map>
#include <string>

#include "pc98/storage.h"

namespace torikago::pc98 {

class MemoryStorage final : public Storage {
 public:
  StoredFile read(std::string_view name, std::size_t limit) override;
  bool replace(std::string_view name, std::span<const std::uint8_t> bytes) override;

  // The file's bytes, set or read directly (a string, as tests write them).
  void put(std::string_view name, std::string_view bytes);
  std::string get(std::string_view name) const;  // "" when missing
  bool has(std::string_view name) const;

  std::map<std::string, ReadFailure, std::less<>> read_failures;  // a read of the name fails
  bool refuse_replace = false;                                    // every replace fails
  int replaces = 0;                                               // replaces that succeeded

 private:
  std::map<std::string, std::vector<std::uint8_t>, std::less<>> files_;
};

}  // namespace torikago::pc98
