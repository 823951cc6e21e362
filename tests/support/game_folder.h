#pragma once
// Running the programs from a test: a game folder with the pictures and the fresh
// original records file, and a program run in it with its output caught.

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "pc98/game_files.h"
#include "support/files.h"
#include "support/temp_folder.h"

namespace torikago::testing {

namespace fs = std::filesystem;

inline fs::path program(const char* name) {
  return fs::path(std::getenv("TORIKAGO_BUILD")) / "apps" / name;
}

inline std::string quoted(const std::string& s) {
  std::string out = "'";
  for (const char c : s) {
    if (c == '\'') {
      out.append("'\\''");
    } else {
      out.push_back(c);
    }
  }
  out.push_back('\'');
  return out;
}

struct Ran {
  int status = -1;
  std::string out, err;
};

// Runs a program in `dir` with its standard output and error caught in files.
inline Ran run_in(const fs::path& dir, const char* name, const std::vector<std::string>& args) {
  std::string command = "cd ";
  command.append(quoted(dir.string())).append(" && ").append(quoted(program(name).string()));
  for (const std::string& a : args) command.append(" ").append(quoted(a));
  command.append(" >out.txt 2>err.txt");
  Ran r;
  const int status = std::system(command.c_str());
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  r.out = read_file(dir / "out.txt");
  r.err = read_file(dir / "err.txt");
  return r;
}

// A game folder with the pictures and the fresh original records file.
struct GameFolder {
  GameFolder() {
    fs::copy_file(fs::path(std::getenv("TORIKAGO_BUILD")) / "data" / pc98::kPictureFile,
                  dir() / pc98::kPictureFile);
    write_file(dir() / pc98::kBestMovesFile, kFresh);
  }
  fs::path dir() const { return folder.path(); }
  Ran sim(std::vector<std::string> args) const {
    args.insert(args.begin(), {"--dir", dir().string()});
    return run_in(dir(), "torikago-sim", args);
  }
  // The one records file of a pack under stages/, "" when there is none.
  std::string pack_records() const {
    if (!fs::is_directory(dir() / "stages")) return "";
    std::string only;
    for (const auto& e : fs::directory_iterator(dir() / "stages")) {
      if (!only.empty()) return "more than one";
      only = read_file(e.path());
    }
    return only;
  }

  static constexpr const char* kFresh = "00000000000000000000";
  torikago::testing::TempFolder folder{"game"};
};

}  // namespace torikago::testing
