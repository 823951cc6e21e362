/*
 * Packs a replay into bytes written as base64url text, and reads such text back. The bytes run:
 * version, flags, stage, menu wait, key count, keys and a two-byte check sum, so encoder and
 * decoder must keep the same order. Decoding tests the alphabet, the sum and the version before it
 * reads a field, then goes through Reader, whose ok flag stays false after a failed read. The
 * solved and moves fields are not carried and come back as their defaults.
 */
#include "replay/replay_code.h"

#include <cstdint>
#include <vector>

#include "pc98/key_codes.h"
#include "stages/code_text.h"
#include "stages/share_code.h"

namespace torikago::replay {
namespace {

// The keys a play is made of, one symbol each; any other byte is written out after 15.
constexpr std::uint8_t kSymbols[] = {pc98::kKeyLeft,
                                     pc98::kKeyUp,
                                     pc98::kKeyRight,
                                     pc98::kKeyDown,
                                     pc98::kDigitLeft,
                                     pc98::kDigitUp,
                                     pc98::kDigitRight,
                                     pc98::kDigitDown,
                                     'b',
                                     'r',
                                     'm',
                                     'h',
                                     'f',
                                     pc98::kKeySpace,
                                     pc98::kKeyEnter};
constexpr int kRawByte = 15;
// Marks a time of 15 steps or more, written out in full as a number; 0 to 14 fit in the key's own
// byte.
constexpr int kLongTime = 15;

// Bits 0 and 1 are left free for the speed, stored as its power of two.
enum Flag : std::uint8_t {
  kEnglish = 1 << 2,
  kHints = 1 << 3,
  kHinted = 1 << 4,
  kRedo = 1 << 5,
  kTarget = 1 << 6,
  kPackStage = 1 << 7,
};

// Seven bits a byte, lowest first, with the top bit set while more follow: 300 becomes 0xAC 0x02.
// Zero still takes one byte.
void put_number(std::vector<std::uint8_t>& out, std::uint64_t v) {
  do {
    const auto low = static_cast<std::uint8_t>(v & 0x7F);
    v >>= 7;
    out.push_back(v != 0 ? (low | 0x80) : low);
  } while (v != 0);
}

// Reads bytes in order; every read past the end fails the whole decode.
struct Reader {
  const std::vector<std::uint8_t>& bytes;
  std::size_t at = 0;
  // The check sum starts here, so no field can read into it.
  std::size_t end;
  bool ok = true;
  std::uint8_t byte() {
    if (at >= end) {
      ok = false;
      return 0;
    }
    return bytes[at++];
  }
  // Takes at most nine bytes, 63 bits, and fails if the ninth still asks for more. A number cut
  // short also returns a value, so callers must look at ok.
  std::uint64_t number() {
    std::uint64_t v = 0;
    for (int shift = 0; shift < 63 && ok; shift += 7) {
      const std::uint8_t b = byte();
      v |= static_cast<std::uint64_t>(b & 0x7F) << shift;
      if ((b & 0x80) == 0) return v;
    }
    ok = false;
    return 0;
  }
};

// Gives 0 to 3 for 1, 2, 4 and 8; a speed between two of these rounds up, and one above 8 counts
// as 8.
int log2_of(int speed) {
  int n = 0;
  while ((1 << n) < speed && n < 3) ++n;
  return n;
}

ReadReplay damaged(std::string what) {
  return {{}, std::move(what)};
}

}  // namespace

// Tests length and alphabet only; a text that passes may still fail to decode.
bool looks_like_replay_code(std::string_view text) {
  if (text.empty() || text.size() > kMaxReplayCodeChars) return false;
  for (const char c : text) {
    if (stages::alphabet_index(c) < 0) return false;
  }
  return true;
}

std::string encode_replay_code(const Replay& r) {
  std::vector<std::uint8_t> out;
  out.push_back(kReplayVersion);
  std::uint8_t flags = static_cast<std::uint8_t>(log2_of(r.speed));
  if (r.english) flags |= kEnglish;
  if (r.hints) flags |= kHints;
  if (r.hinted) flags |= kHinted;
  if (r.redo) flags |= kRedo;
  if (r.target) flags |= kTarget;
  std::vector<std::uint8_t> pack;
  if (!r.builtin_stage()) {
    flags |= kPackStage;
    // The pack's share code is already base64url text, so its raw bytes go in and are not encoded
    // twice.
    stages::from_base64url(r.stage, pack);
  }
  out.push_back(flags);
  if (r.builtin_stage()) {
    out.push_back(static_cast<std::uint8_t>(r.stage[0] - '0'));
  } else {
    put_number(out, pack.size());
    out.insert(out.end(), pack.begin(), pack.end());
  }
  put_number(out, static_cast<std::uint64_t>((r.chosen_after_us + kCodeStepUs / 2) / kCodeStepUs));
  put_number(out, r.keys.size());
  std::int64_t before = 0;
  for (const ReplayKey& k : r.keys) {
    int symbol = kRawByte;
    for (int i = 0; i < static_cast<int>(std::size(kSymbols)); ++i) {
      if (kSymbols[i] == k.byte) symbol = i;
    }
    // Rounded to the nearest step from where the coarse clock stands, so errors never add up.
    const std::int64_t steps = (k.us - before + kCodeStepUs / 2) / kCodeStepUs;
    // Moves on by the rounded time, not to k.us. If a step were 10, keys at 14 and 28 would get 1
    // and 2 steps and stand at 10 and 30, each within half a step.
    before += steps * kCodeStepUs;
    const int time = steps < kLongTime ? static_cast<int>(steps) : kLongTime;
    // Symbol in the high four bits, time in the low four: the second symbol after 3 steps is 0x13.
    // A raw byte comes next and a long time after it, the order the decoder reads them in.
    out.push_back(static_cast<std::uint8_t>(symbol << 4 | time));
    if (symbol == kRawByte) out.push_back(k.byte);
    if (time == kLongTime) put_number(out, static_cast<std::uint64_t>(steps));
  }
  // Covers every byte so far, version included, and is stored high byte first.
  const std::uint16_t sum = stages::fletcher16(out, out.size());
  out.push_back(static_cast<std::uint8_t>(sum >> 8));
  out.push_back(static_cast<std::uint8_t>(sum & 0xFF));
  return stages::base64url(out);
}

ReadReplay decode_replay_code(std::string_view code) {
  std::vector<std::uint8_t> bytes;
  // The minimum length also keeps the subtraction of the two sum bytes below from wrapping round.
  if (!looks_like_replay_code(code) || !stages::from_base64url(code, bytes) || bytes.size() < 5) {
    return damaged("not a replay code");
  }
  const std::size_t end = bytes.size() - 2;
  const std::uint16_t sum = stages::fletcher16(bytes, end);
  if (bytes[end] != (sum >> 8) || bytes[end + 1] != (sum & 0xFF)) {
    return damaged("the replay code is damaged (its check sum does not match)");
  }
  if (bytes[0] < 1 || bytes[0] > kReplayVersion) {
    return damaged("a replay code of a later format (" + std::to_string(bytes[0]) +
                   "); this torikago reads format " + std::to_string(kReplayVersion));
  }
  ReadReplay out;
  Replay& r = out.replay;
  Reader in{bytes, 1, end};
  const std::uint8_t flags = in.byte();
  r.speed = 1 << (flags & 3);
  r.english = (flags & kEnglish) != 0;
  r.hints = (flags & kHints) != 0;
  r.hinted = (flags & kHinted) != 0;
  r.redo = (flags & kRedo) != 0;
  r.target = (flags & kTarget) != 0;
  if ((flags & kPackStage) != 0) {
    const std::uint64_t n = in.number();
    // Compared with the bytes left rather than added to in.at, so a huge n cannot overflow the
    // test.
    if (!in.ok || n > end - in.at) return damaged("the replay code is cut short");
    r.stage = stages::base64url(std::vector<std::uint8_t>(
        bytes.begin() + static_cast<long>(in.at), bytes.begin() + static_cast<long>(in.at + n)));
    in.at += n;
    // A pack that decodes to no stage or to several is refused, since a replay is of one stage.
    if (stages::decode_share_code(r.stage).pack.stages.size() != 1) {
      return damaged("the replay code's stage is damaged");
    }
  } else {
    const std::uint8_t stage = in.byte();
    if (stage > 9) return damaged("the replay code names no stage");
    r.stage = std::string(1, static_cast<char>('0' + stage));
  }
  // Format 1 has no menu wait, so there chosen_after_us stays 0 and the key count follows the
  // stage directly.
  if (bytes[0] >= 2) {
    r.chosen_after_us = static_cast<std::int64_t>(in.number() & 0xFFFFFFFF) * kCodeStepUs;
  }
  const std::uint64_t count = in.number();
  // Each key takes at least one byte: a count beyond the bytes left is damage, not a size.
  if (!in.ok || count > end - in.at) return damaged("the replay code is cut short");
  std::int64_t at = 0;
  for (std::uint64_t i = 0; i < count && in.ok; ++i) {
    const std::uint8_t head = in.byte();
    const int symbol = head >> 4;
    std::int64_t steps = head & 15;
    // The table is indexed only by 0 to 14, its whole range, because 15 takes the raw byte
    // instead.
    const std::uint8_t byte = symbol == kRawByte ? in.byte() : kSymbols[symbol];
    if (steps == kLongTime) steps = static_cast<std::int64_t>(in.number() & 0xFFFFFFFF);
    // Times are stored as gaps, so each key's time is the sum of all steps up to it.
    at += steps * kCodeStepUs;
    r.keys.push_back({at, byte});
  }
  // Catches a read that failed inside the last key, and also bytes left over between the keys and
  // the sum.
  if (!in.ok || in.at != end) return damaged("the replay code is cut short");
  return out;
}

}  // namespace torikago::replay
