#pragma once
// The lines of a text one at a time, as std::getline takes them from a stream: split at
// each '\n', a last line without one kept, no empty line after a final '\n'. The readers
// of the players' texts take their lines this way rather than through a string stream,
// whose locale machinery the page's program would otherwise carry for them alone.

#include <string>
#include <string_view>

namespace torikago::stages {

class TextLines {
 public:
  explicit TextLines(std::string_view text) : rest_(text) {}

  // The next line into `line` (without its '\n'); false once the text is used up.
  bool next(std::string& line) {
    if (rest_.empty()) return false;
    const std::size_t end = rest_.find('\n');
    line.assign(rest_.substr(0, end));
    rest_.remove_prefix(end == std::string_view::npos ? rest_.size() : end + 1);
    return true;
  }

 private:
  std::string_view rest_;
};

}  // namespace torikago::stages
