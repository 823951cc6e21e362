#include "game/best_moves.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>

namespace torikago::game {
namespace {

constexpr int kBytes = 20;

bool write_all(int fd, const unsigned char* bytes, int count) {
  while (count > 0) {
    const ssize_t n = ::write(fd, bytes, static_cast<std::size_t>(count));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes += n;
    count -= static_cast<int>(n);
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

int read_best_moves(const char* path, std::int16_t tesu[10]) {
  std::FILE* fp = std::fopen(path, "rb");
  if (fp == nullptr) return -1;
  struct stat info;
  if (::fstat(::fileno(fp), &info) != 0 || S_ISDIR(info.st_mode)) {
    std::fclose(fp);
    return -1;
  }
  // A byte past the end reads as -1 and goes through the same formula: a short file
  // gives negative counts rather than an error. Bytes after the twentieth are not read.
  for (int i = 0; i < 10; ++i) {
    const int a = std::fgetc(fp);
    const int b = std::fgetc(fp);
    tesu[i] = static_cast<std::int16_t>((a - 48) * 10 + (b - 48));
  }
  std::fclose(fp);
  return 1;
}

int write_best_moves(const char* path, const std::int16_t tesu[10]) {
  unsigned char bytes[kBytes];
  for (int i = 0; i < 10; ++i) {
    // Truncating division; a value outside 0..99 gives non-digits, kept as low 8 bits.
    bytes[2 * i] = static_cast<unsigned char>(tesu[i] / 10 + 48);
    bytes[2 * i + 1] = static_cast<unsigned char>(tesu[i] % 10 + 48);
  }
  char temporary[PATH_MAX];
  const int fd = create_temporary(path, temporary);
  if (fd < 0) return -1;
  bool ok = write_all(fd, bytes, kBytes);
  // The new file keeps the permissions of the one it replaces.
  struct stat old_file;
  if (ok && ::stat(path, &old_file) == 0) ok = ::fchmod(fd, old_file.st_mode & 07777) == 0;
  ok = ok && ::fsync(fd) == 0;
  ok = ::close(fd) == 0 && ok;
  ok = ok && std::rename(temporary, path) == 0;
  if (!ok) {
    ::unlink(temporary);
    return -1;
  }
  sync_folder(path);
  return 1;
}

}  // namespace torikago::game
