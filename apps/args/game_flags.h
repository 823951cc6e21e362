#pragma once
// The game's options (the table in game/option_flags) as entries of a program's
// getopt_long table, so that one pass of one parser reads a program's whole command line:
// a value option as --NAME VALUE or --NAME=VALUE, a switch as --NAME, --NAME=VALUE
// (joined only) or its off form --no-NAME. The flags are kept in order, to be set over a
// settings file's options as well as alone.

#include <getopt.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/options.h"

namespace torikago::apps {

class GameFlags {
 public:
  // getopt_long's codes for them, clear of the programs' own and the shared ones.
  static constexpr int kFirstCode = 3000;

  GameFlags();
  GameFlags(const GameFlags&) = delete;
  GameFlags& operator=(const GameFlags&) = delete;

  // The entries, to be listed in a program's table (they point into this object).
  const std::vector<option>& entries() const { return entries_; }

  // Takes getopt_long's code and argument if they are a game flag: "" when it is taken,
  // or why it is refused; nothing when the code is none of theirs.
  std::optional<std::string> take(int code, const char* argument);

  // What to say when getopt_long refuses a game flag (its ':' for a value missing, its '?'
  // for a value given to an off form, with optopt the flag's code); nothing when optopt is
  // none of theirs.
  std::optional<std::string> refused(int code, int optopt) const;

  // Sets the flags taken, in order, over the options.
  void set_over(game::Options& options) const;
  // The options the flags alone give.
  game::Options alone() const;

 private:
  struct Flag {
    std::string name;  // as the option table names it
    bool takes_value;
    bool off_form;  // --no-NAME
  };
  const Flag* flag_of(int code) const;

  std::vector<Flag> flags_;  // by code - kFirstCode
  std::vector<std::string> names_;
  std::vector<option> entries_;
  std::vector<std::pair<std::string, std::string>> given_;  // name and value, in order
};

}  // namespace torikago::apps
