#pragma once
// Another storage, with one file's bytes held in memory in place of that file: the
// desktop's pictures, when the run folder's picture file cannot be used. The file held is
// read-only; every other name is the other storage's.

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "pc98/storage.h"

namespace torikago::pc98 {

class FillIn final : public Storage {
 public:
  FillIn(Storage& under, std::string name, std::vector<std::uint8_t> bytes)
      : under_(under), name_(std::move(name)), bytes_(std::move(bytes)) {}
  StoredFile read(std::string_view name, std::size_t limit) override {
    if (name != name_) return under_.read(name, limit);
    StoredFile out;
    out.bytes.assign(bytes_.begin(),
                     bytes_.begin() + static_cast<std::ptrdiff_t>(std::min(limit, bytes_.size())));
    return out;
  }
  bool replace(std::string_view name, std::span<const std::uint8_t> bytes) override {
    return name != name_ && under_.replace(name, bytes);
  }
  bool update(std::string_view name, std::size_t limit, const Merge& merge) override {
    return name != name_ && under_.update(name, limit, merge);
  }

 private:
  Storage& under_;
  std::string name_;
  std::vector<std::uint8_t> bytes_;
};

}  // namespace torikago::pc98
