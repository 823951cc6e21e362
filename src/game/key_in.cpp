/*
 * Turns keys into play commands through one table, which key_in searches by key and
 * direction_digit searches the other way, by command. H and F stay out of the table because they
 * count only when the caller turns them on.
 */
#include "game/key_in.h"

#include <optional>

#include "pc98/key_codes.h"

namespace torikago::game {
namespace {

struct KeyCommand {
  std::int16_t key;
  Command command;
};

// The cursor keys and the numeric keypad's 4, 8, 6, 2 steer; b, r, m are the commands.
constexpr KeyCommand kKeyTable[] = {
    {pc98::kKeyLeft, Command::kLeft},
    {pc98::kKeyUp, Command::kUp},
    {pc98::kKeyRight, Command::kRight},
    {pc98::kKeyDown, Command::kDown},
    {pc98::kDigitLeft, Command::kLeft},
    {pc98::kDigitUp, Command::kUp},
    {pc98::kDigitRight, Command::kRight},
    {pc98::kDigitDown, Command::kDown},
    {'b', Command::kBack},
    {'r', Command::kRestart},
    {'m', Command::kMenu},
};

}  // namespace

Command command_of(std::int16_t key) {
  for (const KeyCommand& entry : kKeyTable) {
    if (entry.key == key) return entry.command;
  }
  return Command::kNone;
}

char direction_digit(int direction) {
  // The table's keypad entries, the same keys that steer.
  for (const KeyCommand& entry : kKeyTable) {
    // An arrow entry with the same command stands earlier in the table, and the digit test passes
    // over it. Direction 5 matches kBack, whose 'b' is no digit, so it ends as '?'.
    if (entry.command == direction_command(direction) && entry.key >= '0' && entry.key <= '9') {
      return static_cast<char>(entry.key);
    }
  }
  return '?';
}

Command key_in(pc98::Machine& m, KeyIn& k, bool hint_key, bool redo_key,
               const std::function<bool()>& answer_in) {
  for (;;) {
    if (answer_in) {
      const std::optional<std::uint8_t> key = m.read_key_or(answer_in);
      // k.hoko also keeps its previous command here; only the return value tells of the answer.
      if (!key) return Command::kAnswerIn;
      k.c = *key;
    } else {
      k.c = m.read_key();
    }
    // The table holds lower-case letters only: 'B' (66) becomes 'b' (98).
    if (k.c >= 'A' && k.c <= 'Z') k.c = static_cast<std::int16_t>(k.c + 32);
    k.hoko = hint_key && k.c == 'h'   ? Command::kHint
             : redo_key && k.c == 'f' ? Command::kRedo
                                      : command_of(k.c);
    if (k.hoko != Command::kNone) return k.hoko;
  }
}

}  // namespace torikago::game
