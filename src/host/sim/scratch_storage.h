#pragma once
// The game's files read from another storage, every write kept in memory: a replay
// watched or checked sees the folder's picture file and records, and changes neither.

#include "pc98/storage.h"
#include "pc98/storage_memory.h"

namespace torikago::sim {

class ScratchStorage final : public pc98::Storage {
 public:
  explicit ScratchStorage(pc98::Storage& under) : under_(under) {}
  pc98::StoredFile read(std::string_view name, std::size_t limit) override {
    return written_.has(name) ? written_.read(name, limit) : under_.read(name, limit);
  }
  bool replace(std::string_view name, std::span<const std::uint8_t> bytes) override {
    return written_.replace(name, bytes);
  }

 private:
  pc98::Storage& under_;
  pc98::MemoryStorage written_;
};

}  // namespace torikago::sim
