#pragma once
// The host's storage service: the game's files by name (game_files.h names the two of the
// original; a stage pack's records have names of their own).
// Each host gives it for its own world (POSIX files on the desktop and in the simulation,
// the browser's storage on the web, memory in tests), so it has two operations only:
//  - read(name, limit): the first `limit` bytes of the file, or why there are none. Bytes
//    past the limit are never read.
//  - replace(name, bytes): afterwards the file holds exactly `bytes`, or - on failure -
//    still holds what it held before; never a mix. It is durable when it returns, so a
//    host that must persist (a browser) persists inside replace.
//  - update(name, limit, merge): replace with what `merge` makes of the file as it is now,
//    with no other writer between that read and the replace where the host can promise it
//    (the desktop locks the file), so that two games saving at once lose nothing.
// Where the names live is the host's choice. Nothing is ever created by a read.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string_view>
#include <vector>

namespace torikago::pc98 {

// Why a read gave no bytes. Missing is the only "not there"; the others name a file that
// is there but cannot be read.
enum class ReadFailure : std::uint8_t {
  None,          // the bytes were read
  Missing,       // no file of that name
  Folder,        // the name is a folder
  NotRegular,    // a FIFO, a device or a socket: never opened for reading
  NoPermission,  // there, but the player may not read it
  LinkLoop,      // a symbolic link that leads round in a circle
  ReadError,     // the read itself failed
};

struct StoredFile {
  ReadFailure failure = ReadFailure::None;
  std::vector<std::uint8_t> bytes;  // at most the limit asked for; empty on failure

  bool ok() const { return failure == ReadFailure::None; }
};

class Storage {
 public:
  virtual ~Storage() = default;

  virtual StoredFile read(std::string_view name, std::size_t limit) = 0;
  // True once the file holds the bytes; false if it still holds what it held.
  virtual bool replace(std::string_view name, std::span<const std::uint8_t> bytes) = 0;

  using Merge = std::function<std::vector<std::uint8_t>(const StoredFile& now)>;
  // By default a read, then a replace: a host with no other writer needs no more.
  virtual bool update(std::string_view name, std::size_t limit, const Merge& merge) {
    const std::vector<std::uint8_t> bytes = merge(read(name, limit));
    return replace(name, bytes);
  }
};

}  // namespace torikago::pc98
