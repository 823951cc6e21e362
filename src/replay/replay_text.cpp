/*
 * Turns a replay into the text of a replay file and reads such text back into a replay. Key times
 * are absolute microseconds in memory but differences in the text, so the writer subtracts
 * neighbours and the reader adds them up again. Reading checks the size, heading and format
 * version before the other lines, since the version decides whether fractions and a wait line are
 * allowed. The first fault ends the reading with an empty replay and a message, so a half-filled
 * one is never handed back.
 */
#include "replay/replay_text.h"

#include <charconv>
#include <cstdio>
#include <set>

#include "stages/share_code.h"
#include "stages/text_lines.h"

namespace torikago::replay {
namespace {

constexpr std::string_view kHeading = "torikago replay ";
// One day, 86400000 ms: the limit for a single key's delta and for the wait.
constexpr std::int64_t kMaxDeltaMs = 24LL * 3600 * 1000;

// Space and the separator '/' cannot stand for themselves, so they go out as x20 and x2F, as do
// control and non-ASCII bytes. The letter x stays a plain "x"; parse_key tells it from a hex word
// by length.
std::string key_word(std::uint8_t byte) {
  if (byte > 0x20 && byte < 0x7F && byte != '/') return std::string(1, static_cast<char>(byte));
  char hex[4];
  std::snprintf(hex, sizeof hex, "x%02X", byte);
  return hex;
}

// The whole text must be the number: an empty text, a plus sign, a space or trailing characters
// fail. v may already be overwritten when the range check refuses it.
bool parse_number(std::string_view text, std::int64_t low, std::int64_t high, std::int64_t& v) {
  const char* end = text.data() + text.size();
  const auto [at, ec] = std::from_chars(text.data(), end, v);
  return ec == std::errc() && at == end && v >= low && v <= high;
}

// Milliseconds to the microsecond: whole ones as they are, else with three decimals.
std::string ms_word(std::int64_t us) {
  std::string out = std::to_string(us / 1000);
  if (const std::int64_t part = us % 1000; part != 0) {
    char decimals[8];
    std::snprintf(decimals, sizeof decimals, ".%03d", static_cast<int>(part));
    out += decimals;
  }
  return out;
}

// The same read back into microseconds; a format-1 file has whole milliseconds only.
bool parse_ms(std::string_view text, std::int64_t high_ms, bool fraction, std::int64_t& us) {
  const std::size_t point = text.find('.');
  std::int64_t whole = 0, part = 0;
  if (!parse_number(text.substr(0, point), 0, high_ms, whole)) return false;
  if (point != std::string_view::npos) {
    const std::string_view decimals = text.substr(point + 1);
    // Exactly three digits, and not "000": ms_word writes 2000 us as "2" and 1500 us as "1.500",
    // so 2.000 is refused.
    if (!fraction || decimals.size() != 3 || decimals == "000" ||
        !parse_number(decimals, 0, 999, part)) {
      return false;
    }
  }
  us = whole * 1000 + part;
  return true;
}

bool parse_key(std::string_view word, std::uint8_t& byte) {
  if (word.size() == 1 && word[0] > 0x20 && word[0] < 0x7F && word[0] != '/') {
    byte = static_cast<std::uint8_t>(word[0]);
    return true;
  }
  if (word.size() != 3 || word[0] != 'x') return false;
  unsigned v = 0;
  const auto [at, ec] = std::from_chars(word.data() + 1, word.data() + 3, v, 16);
  if (ec != std::errc() || at != word.data() + 3) return false;
  byte = static_cast<std::uint8_t>(v);
  return true;
}

// The result line's words, as people read them: "1 move", "16 moves".
std::string result_words(bool solved, int moves) {
  return (solved ? "solved in " : "left after ") + std::to_string(moves) +
         (moves == 1 ? " move" : " moves");
}

// Returns "" when every word was read, else what is wrong with the first bad one; keys read before
// it stay in the vector.
std::string parse_keys(std::string_view text, bool fraction, std::vector<ReplayKey>& keys) {
  std::int64_t at = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] == ' ') {
      ++i;
      continue;
    }
    std::size_t end = text.find(' ', i);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view word = text.substr(i, end - i);
    const std::size_t slash = word.find('/');
    std::int64_t delta = 0;
    std::uint8_t byte = 0;
    if (slash == std::string_view::npos ||
        !parse_ms(word.substr(0, slash), kMaxDeltaMs, fraction, delta) ||
        !parse_key(word.substr(slash + 1), byte)) {
      return "key " + std::to_string(keys.size() + 1) + " \"" + std::string(word.substr(0, 16)) +
             "\" is not DELTA/KEY";
    }
    // Deltas are never negative, so the times never fall. Even a file of the greatest size, about
    // a million keys a day apart, sums to some 9e16 us, well inside 64 bits.
    at += delta;
    keys.push_back({at, byte});
    i = end;
  }
  return "";
}

// The options line's words into r: "" or what is wrong.
std::string read_options(const std::string& value, Replay& r) {
  // Words apart by white space, as a stream reads them.
  constexpr std::string_view kSpace = " \t\n\v\f\r";
  for (std::size_t at = value.find_first_not_of(kSpace); at != std::string::npos;
       at = value.find_first_not_of(kSpace, at)) {
    // For the last word end is npos: substr then takes the rest, and the next search from npos
    // finds nothing and ends the loop.
    const std::size_t end = value.find_first_of(kSpace, at);
    const std::string w = value.substr(at, end - at);
    at = end;
    if (w == "hints")
      r.hints = true;
    else if (w == "redo")
      r.redo = true;
    else if (w == "target")
      r.target = true;
    else
      return "unknown option \"" + w + "\"";
  }
  return "";
}

// The result line into r, read back exactly as written: no sign, no leading zero, nothing
// after; "1 moves" as the builds before the singular wrote it.
bool read_result(const std::string& value, Replay& r) {
  int moves = 0;
  // sscanf returns 1 as soon as the number is read, whatever follows it. The comparison with
  // result_words below does the strict part: "solved in 016 moves" gives 16, whose own wording
  // differs, so it is refused.
  const bool solved = std::sscanf(value.c_str(), "solved in %d move", &moves) == 1;
  const bool left = !solved && std::sscanf(value.c_str(), "left after %d move", &moves) == 1;
  const bool as_written = value == result_words(solved, moves) ||
                          (moves == 1 && value == result_words(solved, 1) + "s");
  if ((!solved && !left) || moves < 0 || moves > 9999 || !as_written) return false;
  r.solved = solved;
  r.moves = moves;
  return true;
}

}  // namespace

std::string write_replay(const Replay& r) {
  std::string out = std::string(kHeading) + std::to_string(kReplayVersion) + "\n";
  out += "stage: " + r.stage + "\n";
  out += std::string("lang: ") + (r.english ? "en" : "ja") + "\n";
  out += "speed: " + std::to_string(r.speed) + "\n";
  std::string options;
  if (r.hints) options += " hints";
  if (r.redo) options += " redo";
  if (r.target) options += " target";
  if (!options.empty()) out += "options:" + options + "\n";
  if (r.hinted) out += "hinted: yes\n";
  // A wait of zero is expressed by leaving the line out; read_replay refuses one that says 0.
  if (r.chosen_after_us != 0) out += "wait: " + ms_word(r.chosen_after_us) + "\n";
  out += "result: " + result_words(r.solved, r.moves) + "\n";
  // Written even when there are no keys, because the reader insists on this line.
  out += "keys:";
  std::int64_t before = 0;
  for (const ReplayKey& k : r.keys) {
    // Keys at 1500 and 4000 us become 1.500 and 2.500, which parse_keys adds back to 1500 and
    // 4000.
    out += ' ' + ms_word(k.us - before) + '/' + key_word(k.byte);
    before = k.us;
  }
  out += "\n";
  return out;
}

ReadReplay read_replay(std::string_view text) {
  ReadReplay out;
  Replay& r = out.replay;
  if (text.size() > kMaxReplayBytes) return {{}, "larger than a replay can be"};
  if (text.substr(0, kHeading.size()) != kHeading)
    return {{}, "not a replay (no \"torikago replay\" line)"};
  stages::TextLines in(text);
  std::string line;
  in.next(line);
  if (!line.empty() && line.back() == '\r') line.pop_back();
  std::int64_t version = 0;
  if (!parse_number(std::string_view(line).substr(kHeading.size()), 1, 999999, version)) {
    return {{}, "line 1: no format version"};
  }
  // Refused before any other line is looked at, so a later format is reported as such and not as
  // an unknown line.
  if (version > kReplayVersion) {
    return {{},
            "a later replay format (" + std::to_string(version) + "); this torikago reads format " +
                std::to_string(kReplayVersion)};
  }
  bool stage = false, keys = false;
  std::set<std::string> seen;
  for (int number = 2; in.next(line); ++number) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    const std::string where = "line " + std::to_string(number) + ": ";
    const std::size_t colon = line.find(": ");
    const std::string name = colon == std::string::npos ? line : line.substr(0, colon);
    const std::string value = colon == std::string::npos ? "" : line.substr(colon + 2);
    // Cut at the bare colon, unlike name: a "keys:" line without keys has no ": " and would have
    // the whole line as its name. Both forms thus count as "keys" when looking for a second one.
    const std::string key = line.substr(0, line.find(':'));
    if (!seen.insert(key).second) return {{}, where + "a second " + key + ": line"};
    std::int64_t n = 0;
    if (name == "stage") {
      r.stage = value;
      stage = true;
      // r.stage is set above because builtin_stage() is asked of r. Any other value must decode to
      // a pack of exactly one stage.
      if (!r.builtin_stage() && stages::decode_share_code(value).pack.stages.size() != 1) {
        return {{}, where + "the stage is neither 0 to 9 nor the code of one stage"};
      }
    } else if (name == "lang" && (value == "ja" || value == "en")) {
      r.english = value == "en";
    } else if (name == "speed" && parse_number(value, 1, 8, n) && (n & (n - 1)) == 0) {
      // n & (n - 1) is zero only for powers of two here, so 1, 2, 4 and 8 pass, while 6 (6 & 5 =
      // 4) falls through to the unknown line message.
      r.speed = static_cast<int>(n);
    } else if (line.rfind("keys:", 0) == 0) {
      // Takes what follows the five characters of "keys:", possibly nothing; fractions of a
      // millisecond are allowed from version 2 on.
      if (std::string why = parse_keys(std::string_view(line).substr(5), version > 1, r.keys);
          !why.empty()) {
        return {{}, where + why};
      }
      keys = true;
    } else if (name == "options") {
      if (std::string why = read_options(value, r); !why.empty()) return {{}, where + why};
    } else if (name == "wait" && version > 1) {
      if (!parse_ms(value, kMaxDeltaMs, true, r.chosen_after_us) || r.chosen_after_us == 0) {
        return {{}, where + "bad wait \"" + value.substr(0, 40) + "\""};
      }
    } else if (name == "hinted" && value == "yes") {
      r.hinted = true;
    } else if (name == "result") {
      if (!read_result(value, r)) return {{}, where + "bad result \"" + value + "\""};
    } else {
      // Also reached by a known name with a value its branch does not take, such as another lang,
      // and by a wait line in version 1.
      return {{}, where + "unknown line \"" + line.substr(0, 40) + "\""};
    }
  }
  // Only the stage and the keys are required; a missing line of another kind leaves the default in
  // Replay.
  if (!stage) return {{}, "no stage: line"};
  if (!keys) return {{}, "no keys: line"};
  return out;
}

}  // namespace torikago::replay
