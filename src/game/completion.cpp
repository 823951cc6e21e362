#include "game/completion.h"

#include "draw/cursor.h"
#include "draw/texts.h"
#include "game/best_moves.h"
#include "sound/fanfare.h"
#include "sound/music.h"

namespace torikago::game {
namespace {

// The way back to the menu, after any key.
void finish(const draw::Texts& texts) {
  pc98::Machine& m = texts.machine();
  texts.say_at<draw::Text::kBackToMenu>();
  texts.say_at<draw::Text::kPressAnyKey>();
  m.read_key();
  draw::clear_text(m);
}

}  // namespace

bool dekita(const draw::Texts& texts, SoundState& sound, StageRecords& records,
            const board::Board& b, bool hinted, std::int16_t verdict) {
  pc98::Machine& m = texts.machine();
  // Both messages cover the move counter at (58, 14).
  if (verdict == 1) texts.say_at<draw::Text::kOverTarget>();
  if (verdict == 2) {
    texts.say_at<draw::Text::kWithinTarget>();
    // The music falls silent before the fanfare, and the play loop must not stop it again.
    sound::music_stop(sound.music);
    sound.joudekiflag = 1;
    sound::fanfare(sound.tone);
  }
  if (hinted) {
    // A play helped by a hint counts its moves but records nothing: the file stays as it is.
    texts.say_at<draw::Text::kHintedNoRecord>();
    finish(texts);
    return false;
  }
  // A first solve counts even over the target; later ones only when they are shorter. A
  // count below 1 is no count at all (a damaged file gave it), so any solve replaces it.
  std::int16_t& best = records.tesu[b.men];
  const bool record = best <= 0 || best > b.st;
  if (record) best = b.st;
  // The whole table goes out after every solve, merged with what another game may have
  // saved since the menu read the file. If it cannot, the player is told below the
  // completion texts; the new best then lasts until the menu reads the file again.
  if (!save_best_moves(m.host().storage(), records.file, records.tesu)) {
    texts.say_at<draw::Text::kNotSaved>();
  }
  finish(texts);
  return record;
}

}  // namespace torikago::game
