#pragma once
// The game's files read from another storage, every write kept in memory: a replay
// watched or checked sees the folder's picture file and records, and changes neither.

#include "pc98/storage.h"
#include "pc98/storage_memory.h"

namespace torikago::pc98 {

class ScratchStorage final : public Storage {
 public:
  explicit ScratchStorage(Storage& under) : under_(under) {}
  StoredFile read(std::string_view name, std::size_t limit) override {
    return written_.has(name) ? written_.read(name, limit) : under_.read(name, limit);
  }
  bool replace(std::string_view name, std::span<const std::uint8_t> bytes) override {
    return written_.replace(name, bytes);
  }

 private:
  Storage& under_;
  MemoryStorage written_;
};

}  // namespace torikago::pc98
