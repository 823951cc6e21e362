#include "host/web/web_storage.h"

#include <algorithm>

#include "host/web/page_calls.h"
#include "host/web/page_files.h"
#include "pc98/game_files.h"

namespace torikago::host {

namespace {

constexpr std::string_view kPictureFile = pc98::kPictureFile;
constexpr std::string_view kRecordsFile = pc98::kBestMovesFile;

std::string key_of(std::string_view name) {
  return "torikago/" + std::string(name);
}

// A file of the page's own, up to `limit` bytes.
pc98::StoredFile read_page_file(std::string_view name, std::size_t limit) {
  pc98::StoredFile out;
  const std::optional<std::span<const std::uint8_t>> bytes = page_file(name);
  if (!bytes) {
    out.failure = pc98::ReadFailure::Missing;
    return out;
  }
  out.bytes.assign(bytes->begin(), bytes->begin() + std::min(limit, bytes->size()));
  return out;
}

std::string as_text(std::span<const std::uint8_t> bytes) {
  return std::string(bytes.begin(), bytes.end());
}

// An entry's lock across every tab of the page while it lives: one tab at a time reads,
// merges and writes that entry, so that two tabs saving at once lose nothing. Where the
// browser gives no such lock, the read-merge-write is one synchronous step of this tab,
// which no other tab's step can split within this tab, but another tab's can overlap.
class EntryLock {
 public:
  explicit EntryLock(const std::string& key) : held_(page::lock_storage(key)) {}
  ~EntryLock() {
    if (held_) page::unlock_storage();
  }
  EntryLock(const EntryLock&) = delete;
  EntryLock& operator=(const EntryLock&) = delete;

 private:
  bool held_;
};

}  // namespace

WebStorage::WebStorage() {
  std::string records;
  const page::StoredEntry entry = page::storage_get(key_of(kRecordsFile), records);
  if (entry == page::StoredEntry::Present) return;
  const pc98::StoredFile fresh = read_page_file(kRecordsFile, 64);
  if (entry == page::StoredEntry::Missing) {
    // Another tab on its first visit too may save a record between the look and the
    // write: the fresh file goes in only while the entry is still missing under the lock.
    const EntryLock lock(key_of(kRecordsFile));
    if (page::storage_get(key_of(kRecordsFile), records) == page::StoredEntry::Present ||
        page::storage_set(key_of(kRecordsFile), as_text(fresh.bytes))) {
      return;
    }
  }
  persistent_ = false;
  if (fresh.ok()) memory_[std::string(kRecordsFile)] = as_text(fresh.bytes);
}

pc98::StoredFile WebStorage::read(std::string_view name, std::size_t limit) {
  if (name == kPictureFile) return read_page_file(name, limit);
  pc98::StoredFile out;
  std::string text;
  if (!persistent_) {
    const auto kept = memory_.find(name);
    if (kept == memory_.end()) {
      out.failure = pc98::ReadFailure::Missing;
      return out;
    }
    text = kept->second;
  } else if (page::storage_get(key_of(name), text) != page::StoredEntry::Present) {
    // An entry that is gone, or storage the browser has since taken away: the file is
    // not there, as on the desktop when it was deleted.
    out.failure = pc98::ReadFailure::Missing;
    return out;
  }
  // Each character of the entry holds one byte.
  const std::size_t n = std::min(limit, text.size());
  out.bytes.assign(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(n));
  return out;
}

bool WebStorage::update(std::string_view name, std::size_t limit, const Merge& merge) {
  if (!persistent_ || name == kPictureFile) return Storage::update(name, limit, merge);
  const EntryLock lock(key_of(name));
  return Storage::update(name, limit, merge);
}

bool WebStorage::replace(std::string_view name, std::span<const std::uint8_t> bytes) {
  if (name == kPictureFile) return false;  // the page's own files are read-only
  if (!persistent_) {
    memory_[std::string(name)] = as_text(bytes);
    return true;
  }
  return page::storage_set(key_of(name), as_text(bytes));
}

}  // namespace torikago::host
