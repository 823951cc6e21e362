#pragma once
// Runs a test in a fresh temporary folder, since the picture file is read from the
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

// A new empty folder under the system's temporary folder.
inline std::filesystem::path fresh_folder(const std::string& name) {
  auto dir = std::filesystem::temp_directory_path() /
             ("torikago-draw-" + name + "-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

}  // namespace torikago::draw::testing
