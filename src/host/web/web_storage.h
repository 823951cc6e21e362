#pragma once
// The storage service in the browser. The picture file comes with the page (built into
// its program, page_files.h); every other name - the records files - is an entry of the
// page's localStorage, which is synchronous: a replace is saved when it returns, so a tab
// closed right after a solve loses nothing. An update holds the entry's lock across the
// page's tabs (Web Locks) around its read and write.

#include <map>
#include <string>

#include "pc98/storage.h"

namespace torikago::host {

class WebStorage final : public pc98::Storage {
 public:
  // A first visit starts from the fresh records file, as the play command does on the
  // desktop. When the browser keeps no storage for the page, the records live in memory
  // for this visit only.
  WebStorage();

  pc98::StoredFile read(std::string_view name, std::size_t limit) override;
  bool replace(std::string_view name, std::span<const std::uint8_t> bytes) override;
  // The read, the merge and the write under the entry's lock across the page's tabs.
  bool update(std::string_view name, std::size_t limit, const Merge& merge) override;

  // False when the browser refuses the page any storage.
  bool persistent() const { return persistent_; }

 private:
  bool persistent_ = true;
  // Every file while the browser keeps none: the records, and a stage pack's records.
  std::map<std::string, std::string, std::less<>> memory_;
};

}  // namespace torikago::host
