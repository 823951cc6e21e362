#include "host/posix/posix_storage.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>

namespace torikago::host {
namespace {

using pc98::ReadFailure;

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

// Creates a file of our own next to path, named path.tmp.<pid>.<n>; returns its handle or
// -1. Created like any new file (0666 less the umask), it never takes over someone else's.
int create_temporary(const char* path, char (&name)[PATH_MAX]) {
  for (int n = 0; n < 100; ++n) {
    const int length =
        std::snprintf(name, sizeof name, "%s.tmp.%ld.%d", path, static_cast<long>(::getpid()), n);
    if (length < 0 || length >= static_cast<int>(sizeof name)) return -1;
    const int fd = ::open(name, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

// Makes the rename itself survive a crash. Only durability depends on it, so a folder
// that cannot be synced does not fail the write.
void sync_folder(const char* path) {
  char folder[PATH_MAX];
  const char* slash = std::strrchr(path, '/');
  if (slash == nullptr) {
    std::strcpy(folder, ".");
  } else {
    const std::size_t length = slash == path ? 1 : static_cast<std::size_t>(slash - path);
    if (length >= sizeof folder) return;
    std::memcpy(folder, path, length);
    folder[length] = '\0';
  }
  const int fd = ::open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

std::string PosixStorage::path_of(std::string_view name) const {
  if (folder_ == ".") return std::string(name);
  return folder_ + "/" + std::string(name);
}

pc98::StoredFile PosixStorage::read(std::string_view name, std::size_t limit) {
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
  const std::string path = path_of(name);
  char temporary[PATH_MAX];
  const int fd = create_temporary(path.c_str(), temporary);
  if (fd < 0) return false;
  bool ok = write_all(fd, bytes.data(), bytes.size());
  // The new file keeps the permissions of the one it replaces.
  struct stat old_file;
  if (ok && ::stat(path.c_str(), &old_file) == 0) ok = ::fchmod(fd, old_file.st_mode & 07777) == 0;
  ok = ok && ::fsync(fd) == 0;
  ok = ::close(fd) == 0 && ok;
  ok = ok && std::rename(temporary, path.c_str()) == 0;
  if (!ok) {
    ::unlink(temporary);
    return false;
  }
  sync_folder(path.c_str());
  return true;
}

}  // namespace torikago::host
