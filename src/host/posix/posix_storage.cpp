#include "host/posix/posix_storage.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>

namespace torikago::host {
namespace {

using pc98::ReadFailure;

constexpr int kMostLinks = 40;  // as many links as the kernel follows in one path

ReadFailure failure_of_open(int error) {
  switch (error) {
    case ENOENT:
    case ENOTDIR:
      return ReadFailure::Missing;
    case EACCES:
    case EPERM:
      return ReadFailure::NoPermission;
    case ELOOP:
      return ReadFailure::LinkLoop;
    case EISDIR:
      return ReadFailure::Folder;
    case ENXIO:  // a socket, or a device with nothing behind it
    case ENODEV:
      return ReadFailure::NotRegular;
    default:
      return ReadFailure::ReadError;
  }
}

std::string folder_of(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string base_of(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The file a path finally names, following symbolic links one by one (a link may name a
// file that is not there yet). Empty, with errno set, for a loop or an unreadable link.
std::string follow_links(std::string path) {
  for (int hop = 0; hop < kMostLinks; ++hop) {
    char target[PATH_MAX];
    const ssize_t n = ::readlink(path.c_str(), target, sizeof target - 1);
    if (n < 0) return errno == EINVAL || errno == ENOENT ? path : std::string();
    target[n] = '\0';
    if (target[0] == '/' || path.find('/') == std::string::npos) {
      path = target;
    } else {
      path = folder_of(path) + "/" + target;
    }
  }
  errno = ELOOP;
  return {};
}

bool write_all(int fd, const std::uint8_t* bytes, std::size_t count) {
  while (count > 0) {
    const ssize_t n = ::write(fd, bytes, count);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes += n;
    count -= static_cast<std::size_t>(n);
  }
  return true;
}

bool same_file(const struct stat& a, const struct stat& b) {
  return a.st_ino == b.st_ino && a.st_dev == b.st_dev;
}

// Our temporary files are named <file>.tmp.<pid>.<n>.
std::string temporary_name(const std::string& path, long pid, int n) {
  return path + ".tmp." + std::to_string(pid) + "." + std::to_string(n);
}

// Creates a file of our own next to path and holds its lock until the handle closes, which
// tells a tidying run that somebody is writing it; returns the handle or -1 (errno set).
// Created like any new file (0666 less the umask), it never takes over someone else's.
int create_temporary(const std::string& path, std::string& name) {
  for (int n = 0; n < 100; ++n) {
    name = temporary_name(path, static_cast<long>(::getpid()), n);
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno == EEXIST) continue;
    if (fd < 0) return fd;
    struct stat made;
    struct stat named;
    // Between the open and the lock a tidying run may have taken the file for a dead
    // writer's: then the name is gone or another's, and the next name is tried.
    if (::flock(fd, LOCK_EX) == 0 && ::fstat(fd, &made) == 0 && ::stat(name.c_str(), &named) == 0 &&
        same_file(made, named)) {
      return fd;
    }
    ::close(fd);
  }
  errno = EEXIST;
  return -1;
}

// Makes the rename itself survive a crash. Only durability depends on it, so a folder
// that cannot be synced does not fail the write.
void sync_folder(const std::string& path) {
  const int fd = ::open(folder_of(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// The pid in a name <base>.tmp.<pid>.<n>, or 0 if the name is not one of ours.
long pid_of_temporary(const std::string& name, const std::string& base) {
  const std::string prefix = base + ".tmp.";
  if (name.compare(0, prefix.size(), prefix) != 0) return 0;
  const char* digits = name.c_str() + prefix.size();
  char* end = nullptr;
  const long pid = std::strtol(digits, &end, 10);
  if (end == digits || pid <= 0 || *end != '.') return 0;
  const char* n = end + 1;
  std::strtol(n, &end, 10);
  return end != n && *end == '\0' ? pid : 0;
}

// Removes the temporary file at path unless somebody is writing it: its writer holds its
// lock until it has renamed it or given up, so a free lock means the writer is gone
// (killed, or a machine that went down), whatever process now has its number. True once
// removed.
bool remove_if_abandoned(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat locked;
  struct stat named;
  const bool abandoned = ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &locked) == 0 &&
                         S_ISREG(locked.st_mode) && ::lstat(path.c_str(), &named) == 0 &&
                         same_file(locked, named) && ::unlink(path.c_str()) == 0;
  ::close(fd);
  return abandoned;
}

// When the folder cannot take a temporary file, the file itself is rewritten: one write
// of all the bytes from the start, the old tail cut off, and an fsync.
bool rewrite_in_place(const std::string& path, std::span<const std::uint8_t> bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat info;
  bool ok = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
  ok = ok && write_all(fd, bytes.data(), bytes.size());
  ok = ok && ::ftruncate(fd, static_cast<off_t>(bytes.size())) == 0;
  ok = ok && ::fsync(fd) == 0;
  ok = ::close(fd) == 0 && ok;
  return ok;
}

}  // namespace

std::string PosixStorage::path_of(std::string_view name) const {
  if (folder_ == ".") return std::string(name);
  return folder_ + "/" + std::string(name);
}

int remove_stale_temporaries_in(const std::string& folder,
                                const std::function<bool(std::string_view)>& ours) {
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return 0;
  int removed = 0;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    const std::size_t tmp = name.rfind(".tmp.");
    if (tmp == std::string::npos || tmp == 0) continue;
    const std::string base = name.substr(0, tmp);
    if (pid_of_temporary(name, base) == 0 || !ours(base)) continue;
    if (remove_if_abandoned(folder + "/" + name)) ++removed;
  }
  ::closedir(dir);
  return removed;
}

int PosixStorage::remove_stale_temporaries(std::string_view name) {
  const std::string target = follow_links(path_of(name));
  if (target.empty()) return 0;
  const std::string base = base_of(target);
  return remove_stale_temporaries_in(folder_of(target),
                                     [&base](std::string_view of) { return of == base; });
}

void PosixStorage::first_use(std::string_view name) {
  // A write killed half-way leaves its temporary file behind; the next run tidies it up.
  if (cleaned_.insert(std::string(name)).second) remove_stale_temporaries(name);
}

pc98::StoredFile PosixStorage::read(std::string_view name, std::size_t limit) {
  first_use(name);
  const std::string path = path_of(name);
  // Without O_NONBLOCK, opening a FIFO waits for a writer that never comes; what is not a
  // regular file is refused before any read.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return {failure_of_open(errno), {}};
  struct stat info;
  pc98::StoredFile file;
  if (::fstat(fd, &info) != 0) {
    file.failure = ReadFailure::ReadError;
  } else if (S_ISDIR(info.st_mode)) {
    file.failure = ReadFailure::Folder;
  } else if (!S_ISREG(info.st_mode)) {
    file.failure = ReadFailure::NotRegular;
  } else {
    file.bytes.resize(limit);
    std::size_t got = 0;
    while (got < limit) {
      const ssize_t n = ::read(fd, file.bytes.data() + got, limit - got);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) file.failure = ReadFailure::ReadError;
      if (n <= 0) break;
      got += static_cast<std::size_t>(n);
    }
    file.bytes.resize(file.ok() ? got : 0);
  }
  ::close(fd);
  return file;
}

bool PosixStorage::replace(std::string_view name, std::span<const std::uint8_t> bytes) {
  first_use(name);
  // A link is followed: its target is the file replaced, and the link stays a link.
  const std::string path = follow_links(path_of(name));
  if (path.empty()) return false;
  struct stat old_file;
  const bool exists = ::stat(path.c_str(), &old_file) == 0;
  if (exists) {
    if (!S_ISREG(old_file.st_mode)) return false;
    // A file the player made read-only stays as it is, even for root, who could rename
    // over it.
    if ((old_file.st_mode & 0222) == 0 ||
        ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0) {
      return false;
    }
  }
  std::string temporary;
  const int fd = create_temporary(path, temporary);
  if (fd < 0) {
    const bool folder_refuses = errno == EACCES || errno == EPERM || errno == EROFS;
    return exists && folder_refuses && rewrite_in_place(path, bytes);
  }
  bool ok = write_all(fd, bytes.data(), bytes.size());
  // The new file keeps the permissions of the one it replaces.
  if (ok && exists) ok = ::fchmod(fd, old_file.st_mode & 07777) == 0;
  ok = ok && ::fsync(fd) == 0;
  // Renamed while still locked, so that no tidying run takes it for abandoned.
  ok = ok && std::rename(temporary.c_str(), path.c_str()) == 0;
  if (!ok) ::unlink(temporary.c_str());
  ::close(fd);
  if (!ok) return false;
  sync_folder(path);
  return true;
}

namespace {

// Waits for the advisory lock on fd; false if it cannot be had.
bool lock_whole(int fd) {
  int held;
  do {
    held = ::flock(fd, LOCK_EX);
  } while (held != 0 && errno == EINTR);
  return held == 0;
}

}  // namespace

bool PosixStorage::update(std::string_view name, std::size_t limit, const Merge& merge) {
  first_use(name);
  // The lock is on the file itself, so nothing new appears beside it; a file not there
  // yet is locked through its folder, which every writer about to create a file in it
  // takes. A replace renames a new file over the locked one (or makes the missing one):
  // whoever waited finds, once it holds the lock, that the name leads elsewhere, and locks
  // again. Each such turn means another writer finished, so the loop ends; the bound is
  // only against a file system gone mad.
  for (int attempt = 0; attempt < 1'000'000; ++attempt) {
    const std::string path = follow_links(path_of(name));
    if (path.empty()) return Storage::update(name, limit, merge);
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    const bool missing = fd < 0 && errno == ENOENT;
    if (missing) fd = ::open(folder_of(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    struct stat locked;
    if (fd < 0 || ::fstat(fd, &locked) != 0 || !(missing || S_ISREG(locked.st_mode))) {
      // Nothing a read would take, or a folder that cannot be opened: a plain read and
      // replace, which fails or finds the file unreadable as it would under a lock.
      if (fd >= 0) ::close(fd);
      return Storage::update(name, limit, merge);
    }
    const bool held = lock_whole(fd);
    struct stat now;
    const bool moved = missing ? ::stat(path.c_str(), &now) == 0
                               : ::stat(path.c_str(), &now) != 0 || !same_file(now, locked);
    if (held && moved) {
      ::close(fd);
      continue;
    }
    const bool ok = Storage::update(name, limit, merge);
    ::close(fd);  // lets the next writer in
    return ok;
  }
  return false;
}

}  // namespace torikago::host
