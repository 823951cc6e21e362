#include "host/sdl/run_folder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>

namespace torikago::host {

namespace fs = std::filesystem;

namespace {

std::string describe(const fs::path& p, const std::string& what) {
  return p.string() + ": " + what;
}

// Copies `from` to a private name beside `to`, flushed to the disk, and returns that
// name; empty after a failure, with the reason in `error`.
fs::path copy_beside(const fs::path& from, const fs::path& to, std::string& error) {
  std::ifstream in(from, std::ios::binary);
  if (!in) {
    error = describe(from, "cannot be read");
    return {};
  }
  const std::string bytes{std::istreambuf_iterator<char>(in), {}};
  if (in.bad()) {
    error = describe(from, "cannot be read");
    return {};
  }
  fs::path part = to;
  part += ".part." + std::to_string(::getpid());
  const int fd = ::open(part.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = describe(part, std::strerror(errno));
    return {};
  }
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  const bool ok = done == bytes.size() && ::fsync(fd) == 0;
  const int saved = errno;
  ::close(fd);
  if (!ok) {
    ::unlink(part.c_str());
    error = describe(part, std::strerror(saved));
    return {};
  }
  return part;
}

}  // namespace

std::vector<fs::path> data_folder_candidates(const fs::path& program) {
  const fs::path bin = program.parent_path();
  return {(bin / ".." / "share" / "torikago").lexically_normal(),
          (bin / ".." / "data").lexically_normal()};
}

fs::path find_data_folder(const std::vector<fs::path>& candidates) {
  for (const fs::path& dir : candidates) {
    std::error_code ec;
    if (fs::is_regular_file(dir / kPictureFile, ec)) return dir;
  }
  return {};
}

fs::path xdg_folder(const char* variable_value, const char* home, const char* fallback,
                    const char* leaf) {
  if (variable_value != nullptr && fs::path(variable_value).is_absolute()) {
    return fs::path(variable_value) / leaf;
  }
  if (home != nullptr && fs::path(home).is_absolute()) return fs::path(home) / fallback / leaf;
  return {};
}

std::string prepare_run_folder(const fs::path& data, const fs::path& run) {
  std::error_code ec;
  fs::create_directories(run, ec);
  if (ec) return describe(run, ec.message());

  std::string error;
  // The picture file is the build's, never the player's: it is replaced on every start.
  const fs::path pictures = run / kPictureFile;
  const fs::path part = copy_beside(data / kPictureFile, pictures, error);
  if (part.empty()) return error;
  if (::rename(part.c_str(), pictures.c_str()) != 0) {
    error = describe(pictures, std::strerror(errno));
    ::unlink(part.c_str());
    return error;
  }

  // The records are the player's: a fresh file goes in only where none is, and link()
  // refuses to replace one that appeared meanwhile.
  const fs::path best = run / kBestMovesFile;
  if (fs::exists(fs::symlink_status(best, ec))) return "";
  const fs::path fresh = copy_beside(data / kBestMovesFile, best, error);
  if (fresh.empty()) return error;
  if (::link(fresh.c_str(), best.c_str()) == 0 || errno == EEXIST) {
    ::unlink(fresh.c_str());
    return "";
  }
  // A file system without hard links (FAT on a stick): a rename, just after the look.
  if ((errno == EPERM || errno == ENOTSUP) && ::rename(fresh.c_str(), best.c_str()) == 0) return "";
  error = describe(best, std::strerror(errno));
  ::unlink(fresh.c_str());
  return error;
}

}  // namespace torikago::host
