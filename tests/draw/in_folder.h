#pragma once
// Runs a test in a temporary folder of its own, since the picture file is read from the
// current folder; the folder before is restored afterwards.

#include <unistd.h>

#include <filesystem>
#include <string>

namespace torikago::draw::testing {

class InFolder {
 public:
  explicit InFolder(const std::filesystem::path& dir) : before_(std::filesystem::current_path()) {
    std::filesystem::current_path(dir);
  }
  ~InFolder() { std::filesystem::current_path(before_); }
  InFolder(const InFolder&) = delete;
  InFolder& operator=(const InFolder&) = delete;

 private:
  std::filesystem::path before_;
};

// A new empty folder under the system's temporary folder, removed with its contents at
// the end.
class TempFolder {
 public:
  explicit TempFolder(const std::string& name)
      : dir_(std::filesystem::temp_directory_path() /
             ("torikago-draw-" + name + "-" + std::to_string(::getpid()))) {
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  ~TempFolder() { std::filesystem::remove_all(dir_); }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::filesystem::path& path() const { return dir_; }

 private:
  std::filesystem::path dir_;
};

}  // namespace torikago::draw::testing
