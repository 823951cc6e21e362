/*
 * Turns stage-pack text into stages and writes stages back as text. A Reader cuts the text into
 * lines and hands each to take(), which gathers a name, a target and map rows until a blank line
 * or the end of the text makes a stage of them. The maps go through check_stage only after the
 * reading loop has stopped, and finish() then empties the pack if even one problem was noted. A
 * Reader serves a single text, because its result is moved out at the end.
 */
#include "stages/pack_text.h"

#include <charconv>
#include <climits>
#include <cstdio>
#include <optional>

#include "pc98/utf8.h"

namespace torikago::stages {
namespace {

constexpr std::string_view kFormatLine = "torikago stages";
constexpr std::string_view kName = "name:";
constexpr std::string_view kTarget = "target:";
constexpr std::size_t kMaxProblems = 50;  // enough to mend by; a binary file gives thousands

std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// The number must fill the whole of s: "12" gives 12, while "12x", "+12", an empty text or a value
// too large for int gives nothing. A minus sign is accepted, so callers check the range
// themselves.
std::optional<int> whole_number(std::string_view s) {
  int n = 0;
  const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), n);
  if (s.empty() || error != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return n;
}

// Only spaces count, so a line of tabs is not blank. An empty line is.
bool blank(std::string_view line) {
  return line.find_first_not_of(' ') == std::string_view::npos;
}

std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

// "torikago WORD ..." in any case: the format line, perhaps mistyped.
bool is_format_line(std::string_view line) {
  // The head keeps its space, "torikago ", and the line must go on after it.
  const std::string_view head = kFormatLine.substr(0, kFormatLine.find(' ') + 1);
  return line.size() > head.size() && lower(line.substr(0, head.size())) == head;
}

// "key:" of a line that begins with letters and a colon: no map row does.
std::optional<std::string_view> key_of(std::string_view line) {
  // The colon must follow the letters directly: "Name: x" gives "Name:", but "name : x" gives
  // nothing because of the space.
  const std::size_t colon = line.find(':');
  if (colon == std::string_view::npos || colon == 0) return std::nullopt;
  for (const char c : line.substr(0, colon)) {
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return std::nullopt;
  }
  return line.substr(0, colon + 1);
}

std::string code_point(char32_t ch) {
  // Sixteen bytes hold even eight hex digits: "U+", the digits and the closing NUL take eleven.
  char code[16];
  std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(ch));
  return code;
}

// Whether every byte is part of well-formed UTF-8 and none is NUL; `bad_line` gets the
// first line that is not.
bool is_utf8_text(std::string_view text, int& bad_line, std::string& why) {
  int line = 1;
  for (std::size_t i = 0; i < text.size();) {
    const auto b = static_cast<unsigned char>(text[i]);
    if (b == '\n') ++line;
    if (b == 0) {
      bad_line = line;
      why = "this is not a text file (it holds a NUL byte)";
      return false;
    }
    // The lead byte tells how many bytes follow. The value 4 marks a byte that cannot start a
    // character, such as a stray continuation byte.
    std::size_t more = b < 0x80           ? 0
                       : (b >> 5) == 0x6  ? 1
                       : (b >> 4) == 0xE  ? 2
                       : (b >> 3) == 0x1E ? 3
                                          : 4;
    // The last byte of the character must still lie inside the text; this also guards the reads at
    // i + k below.
    bool ok = more < 4 && i + more < text.size();
    for (std::size_t k = 1; ok && k <= more; ++k) {
      ok = (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80;
    }
    if (!ok) {
      bad_line = line;
      why = "this is not UTF-8 text";
      return false;
    }
    i += more + 1;
  }
  return true;
}

class Reader {
 public:
  explicit Reader(int most_stages) : most_stages_(most_stages) {}

  ReadPack read(std::string_view text) {
    if (text.empty()) return fail("the file is empty");
    // The size limit holds for packs only; a catalogue is read with INT_MAX as its stage limit and
    // may be larger.
    if (most_stages_ == kMaxStages && text.size() > kMaxPackBytes) {
      return fail("the file is larger than " + std::to_string(kMaxPackBytes / 1024) +
                  " KiB; a pack of ten stages takes a few hundred bytes");
    }
    int bad_line = 0;
    std::string why;
    if (!is_utf8_text(text, bad_line, why)) {
      out_.problems.push_back({-1, bad_line, 0, -1, -1, why});
      return finish();
    }
    // Left in place, the mark would keep the first line from matching the format line or a key.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);  // a byte-order mark
    int number = 0;
    while (!text.empty() && out_.problems.size() < kMaxProblems) {
      const std::size_t end = text.find('\n');
      // Without a newline, end is npos and substr takes the rest, so a last line needs no line
      // end.
      std::string_view line = text.substr(0, end);
      text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
      if (line.ends_with('\r')) line.remove_suffix(1);
      take(line, ++number);
    }
    // The last map may end with the text instead of a blank line. Where no rows are held this does
    // nothing, so a name or target still waiting shows up in pending_line_ just below.
    end_stage();
    if (pending_line_ > 0) {
      problem(-1, pending_line_, 0, "name: or target: with no map after it");
    }
    if (out_.pack.stages.empty() && out_.problems.empty()) return fail("the file holds no stage");
    const int count = static_cast<int>(out_.pack.stages.size());
    if (count > most_stages_) {
      // Counted from 0, this is the first stage too many: with a limit of ten, index 10, the
      // eleventh.
      const Stage& extra = out_.pack.stages[static_cast<std::size_t>(most_stages_)];
      problem(most_stages_, extra.first_line, 0,
              "the pack has " + std::to_string(count) + " stages; at most " +
                  std::to_string(most_stages_) + " fit the menu");
    }
    // A stage with a foreign character is skipped, since that was already reported and its map
    // holds a substitute wall.
    for (int s = 0; s < count && s < most_stages_; ++s) {
      if (!broken_[static_cast<std::size_t>(s)]) {
        check_stage(out_.pack.stages[static_cast<std::size_t>(s)], s, out_.problems);
      }
    }
    return finish();
  }

 private:
  void take(std::string_view line, int number) {
    if (number == 1 && is_format_line(line)) {
      const std::string_view rest = trim(line.substr(line.find(' ') + 1));
      // For "torikago stages 1", rest is "stages 1", word is "stages" and the version is parsed
      // from what follows.
      const std::string_view word = rest.substr(0, rest.find(' '));
      const std::optional<int> version = whole_number(trim(rest.substr(word.size())));
      if (word != "stages") {
        std::string what = lower(word) == "stages" ? "\"" : "unknown word \"";
        what += word;
        what += lower(word) == "stages" ? "\" is in the wrong case" : "\"";
        problem(-1, 1, 0, what + " in the first line: it reads \"torikago stages 1\"");
      } else if (!version || *version < 1) {
        problem(-1, 1, 0, "the first line should read \"torikago stages 1\"");
      } else if (*version > kFormatVersion) {
        problem(-1, 1, 0,
                "this pack is in format " + std::to_string(*version) +
                    ", made by a later torikago; this one reads format " +
                    std::to_string(kFormatVersion));
      }
      return;
    }
    // This comes before the test for blank lines and rows, so a comment inside a map neither ends
    // it nor joins it.
    if (line.starts_with(';')) return;
    // The number of finished stages is also the index, from 0, of the stage now being read.
    const int stage = static_cast<int>(out_.pack.stages.size());
    // Keys are looked for only before the first row. Until then blank lines are skipped, so they
    // may stand between name, target and map.
    if (rows_.empty()) {
      if (blank(line)) return;
      if (line.starts_with(kName)) return set_name(trim(line.substr(kName.size())), number, stage);
      if (line.starts_with(kTarget)) {
        return set_target(trim(line.substr(kTarget.size())), number, stage);
      }
      if (const std::optional<std::string_view> key = key_of(line)) {
        const std::string known = lower(*key);
        if (known == kName || known == kTarget) {
          std::string what = "\"";
          what += *key;
          return problem(stage, number, 1,
                         what + "\" is in the wrong case: write \"" + known + "\"");
        }
        return problem(stage, number, 1,
                       "unknown line \"" + std::string(*key) +
                           "\" (a stage takes name: and target: before its map)");
      }
      first_line_ = number;
    } else if (blank(line)) {
      return end_stage();
    }
    rows_.push_back(map_row(line, number, stage));
  }

  // The row's characters, one byte a cell; a character beyond ASCII is told here, where its
  // column is known, and stands as a wall so that nothing else is told about it.
  std::string map_row(std::string_view line, int number, int stage) {
    // Columns count characters, not bytes: in "##é#" the é takes two bytes but is reported at
    // column 3, and the row becomes "####".
    std::string row;
    pc98::Utf8Decoder decoder;
    for (const char byte : line) {
      char32_t ch = 0;
      if (!decoder.feed(static_cast<std::uint8_t>(byte), ch)) continue;
      if (ch >= 0x80) {
        problem(stage, number, static_cast<int>(row.size()) + 1,
                code_point(ch) + " is no map character (a map has '#', ' ', '+', '*')");
        broken_stage_ = true;
        ch = '#';
      }
      row.push_back(static_cast<char>(ch));
    }
    return row;
  }

  void set_name(std::string_view name, int number, int stage) {
    if (pending_name_) return problem(stage, number, 0, "a second name: for the same stage");
    // Set before the name is checked, so a second name is reported even if the first was refused
    // or empty.
    pending_name_ = true;
    note_pending(number);
    if (name.size() > kMaxNameBytes) {
      return problem(stage, number, 0,
                     "the name is longer than " + std::to_string(kMaxNameBytes) + " bytes");
    }
    // The name is decoded first because a C1 control takes two bytes in UTF-8 (U+0085 is C2 85),
    // which a test of single bytes could not tell from part of a letter.
    pc98::Utf8Decoder decoder;
    for (const char byte : name) {
      char32_t ch = 0;
      if (!decoder.feed(static_cast<std::uint8_t>(byte), ch)) continue;
      // C0, DEL and C1: none is shown as a character, and a list would break at some.
      if (ch < 0x20 || (ch >= 0x7F && ch < 0xA0)) {
        return problem(stage, number, 0,
                       "the name holds a control character (" + code_point(ch) + ")");
      }
    }
    name_ = std::string(name);
  }

  void set_target(std::string_view value, int number, int stage) {
    if (pending_target_) return problem(stage, number, 0, "a second target: for the same stage");
    pending_target_ = true;
    note_pending(number);
    const std::optional<int> n = whole_number(value);
    // Zero is refused because a target of 0 in a Stage means that none was given.
    if (!n || *n < 1 || *n > kMaxTarget) {
      return problem(stage, number, 0,
                     "target: takes a whole number of moves from 1 to " +
                         std::to_string(kMaxTarget) + ", not \"" + std::string(value) + "\"");
    }
    target_ = *n;
  }

  void note_pending(int number) {
    // Keeps the earlier of the name and target lines, the place to point at if no map follows.
    if (pending_line_ == 0) pending_line_ = number;
  }

  void end_stage() {
    // Without rows the pending name and target must survive, as they belong to the next map.
    if (rows_.empty()) return;
    Stage s;
    s.name = std::move(name_);
    s.target = target_;
    s.rows = std::move(rows_);
    s.first_line = first_line_;
    out_.pack.stages.push_back(std::move(s));
    // Pushed together with the stage, so that broken_ and the stages share their indices.
    broken_.push_back(broken_stage_);
    // A moved-from string or vector has no promised content, and take() relies on rows_ being
    // empty between stages.
    name_.clear();
    rows_.clear();
    target_ = 0;
    pending_name_ = pending_target_ = broken_stage_ = false;
    pending_line_ = 0;
  }

  void problem(int stage, int line, int column, std::string what) {
    out_.problems.push_back({stage, line, column, -1, -1, std::move(what)});
  }

  ReadPack fail(std::string what) {
    problem(-1, 0, 0, std::move(what));
    return finish();
  }

  ReadPack finish() {
    // One line can add a problem after the loop's last count, and the final checks add more, so
    // the limit is applied again here.
    if (out_.problems.size() > kMaxProblems) out_.problems.resize(kMaxProblems);
    if (!out_.problems.empty()) out_.pack = {};
    return std::move(out_);
  }

  const int most_stages_;
  ReadPack out_;
  std::vector<bool> broken_;
  // Not empty means that a map is being read; take() chooses its branch by this.
  std::vector<std::string> rows_;
  std::string name_;
  int target_ = 0;
  int first_line_ = 0;
  // The line of the first name or target still waiting for a map, 0 for none.
  int pending_line_ = 0;
  bool pending_name_ = false, pending_target_ = false, broken_stage_ = false;
};

}  // namespace

ReadPack read_pack_text(std::string_view text) {
  return Reader(kMaxStages).read(text);
}

ReadPack read_catalogue_text(std::string_view text) {
  // INT_MAX lifts both the stage limit and, through the test in read(), the size limit.
  return Reader(INT_MAX).read(text);
}

ReadPack read_pack_text(std::span<const std::uint8_t> bytes) {
  return read_pack_text(
      std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

std::string write_pack_text(const Pack& pack) {
  std::string out = std::string(kFormatLine) + " " + std::to_string(kFormatVersion) + "\n";
  for (std::size_t i = 0; i < pack.stages.size(); ++i) {
    const Stage& s = pack.stages[i];
    // The empty line ends the map before it; without it the next stage's lines would be read as
    // more rows.
    out += "\n";
    if (!s.name.empty()) out += "name: " + s.name + "\n";
    // A target of 0 is left out, since the reader would refuse it.
    if (s.target != 0) out += "target: " + std::to_string(s.target) + "\n";
    for (const std::string& row : s.rows) out += row + "\n";
  }
  return out;
}

}  // namespace torikago::stages
