#include "game/menu.h"

#include <optional>
#include <string>

#include "draw/cursor.h"
#include "draw/file_warnings.h"
#include "draw/menu_picture.h"
#include "draw/texts.h"
#include "game/best_moves.h"
#include "game/print_at.h"
#include "game/reader_words.h"

namespace torikago::game {
namespace {

using draw::Text;

// The digit of the pack's last stage as the headings write it: full width in Japanese.
std::string last_digit(int count, draw::Lang lang) {
  static constexpr const char* kFullWidthDigits[] = {"０", "１", "２", "３", "４",
                                                     "５", "６", "７", "８", "９"};
  const int last = count - 1;
  return lang == draw::Lang::ja ? kFullWidthDigits[last] : std::to_string(last);
}

void print_headings(Program& p) {
  pc98::Machine& m = p.m;
  if (!p.pack) {
    p.texts.say_at<Text::kStagesHeading>();
    p.texts.say_at<Text::kChooseHeading>();
  } else if (p.stage_count == 1) {
    p.texts.say_at<Text::kStagesHeadingOne>();
    p.texts.say_at<Text::kChooseHeadingOne>();
  } else {
    const std::string last = last_digit(p.stage_count, p.texts.lang());
    p.texts.say_at<Text::kStagesHeadingPack>(last.c_str());
    p.texts.say_at<Text::kChooseHeadingPack>(last.c_str());
  }
  p.texts.say_at<Text::kQuitHeading>();
  if (p.stage_count == board::kStages) {
    p.texts.say_at<Text::kStageNumbers>();
  } else {
    // Only the pack's digits, each where the full row has it.
    p.texts.say_at<Text::kStageNumbersLabel>();
    for (int i = 0; i < p.stage_count; ++i) {
      draw::locate(m, i * 4 + 23, draw::text_line(Text::kStageNumbers).row);
      m.printf("%d", i);
    }
  }
  p.texts.say_at<Text::kBestCounts>("");  // blanks the row out to column 62
}

// The target option's row: each stage's target under its best count and score.
void print_targets(Program& p) {
  p.texts.say_at<Text::kTargets>();
  for (int i = 0; i < p.stage_count; ++i) {
    const draw::TextLine& row = draw::text_line(Text::kTargets);
    draw::locate(p.m, i * 4 + 22, row.row);
    p.m.printf("%2d", p.catalogue.mokuhyo[i]);
  }
}

// The large picture at the lower right and its green speech bubble.
void draw_bubble(Program& p) {
  draw::menu_picture(p.device, p.pictures);
}

// Only q and the digits of the stages there are choose; a byte from 0x80 up is negative as
// a signed char. Nothing when the stored files were changed elsewhere meanwhile.
std::optional<std::int16_t> accepted_key(pc98::Machine& m, int stage_count) {
  for (;;) {
    const std::optional<std::uint8_t> key = m.read_key_or_stored_change();
    if (!key) return std::nullopt;
    signed char ch = static_cast<signed char>(*key);
    if (ch == 'Q') ch = 'q';
    if (ch == 'q' || (ch >= '0' && ch < '0' + stage_count)) return ch;
  }
}

}  // namespace

std::int16_t stage_score(std::int16_t mokuhyo, std::int16_t tesu) {
  if (tesu == 0) return 0;
  const auto hundredfold = static_cast<std::int16_t>(mokuhyo * 100);
  const auto score = static_cast<std::int16_t>(hundredfold / tesu);
  return score > 100 ? std::int16_t{100} : score;
}

const char* rating(std::int16_t total, draw::Lang lang) {
  if (total == 0) return draw::say(lang, Text::kRatingNone);
  if (total >= 1 && total <= 499) return draw::say(lang, Text::kRatingLow);
  if (total >= 500 && total <= 999) return draw::say(lang, Text::kRatingMid);
  if (total == 1000) return draw::say(lang, Text::kRatingFull);
  return nullptr;  // only a damaged records file gets here
}

namespace {

// The menu drawn whole, and the key chosen; nothing when the records changed meanwhile.
std::optional<std::int16_t> show_menu(Program& p) {
  pc98::Machine& m = p.m;
  draw::clear_text(m);
  p.device.cleardevice();
  print_headings(p);

  // A missing or unreadable records file leaves the headings and the warning standing for the
  // farewell.
  if (const pc98::ReadFailure failure = read_best_moves(m.host().storage(), p.records, p.tesu);
      failure != pc98::ReadFailure::None) {
    draw::warn_unreadable(p.texts, p.records.c_str(), failure);
    return 'q';
  }
  std::int16_t goukei = 0;
  for (int i = 0; i < p.stage_count; ++i) {
    draw::locate(m, i * 4 + 22, 19);
    if (p.tesu[i] != 0) {
      m.printf("%2d", p.tesu[i]);
      p.score[i] = stage_score(p.catalogue.mokuhyo[i], p.tesu[i]);
      goukei = static_cast<std::int16_t>(goukei + p.score[i]);
      draw::locate(m, i * 4 + 21, 20);
      m.printf("%3d", p.score[i]);
    } else {
      m.printf("**");
      p.score[i] = 0;
      print_at(m, i * 4 + 21, 20, "  0");
    }
  }
  p.texts.say_at<Text::kScore>();
  p.texts.say_at<Text::kTotal>(goukei);
  if (p.options.target) print_targets(p);
  // The table's digits, marks and columns, from the stage numbers to the targets, in words.
  p.around.board_spoken("");
  p.around.rows_spoken(
      draw::text_line(Text::kStageNumbers).row,
      draw::text_line(p.options.target ? Text::kTargets : Text::kScore).row,
      menu_words(p.stage_count, p.tesu, p.score, p.options.target ? p.catalogue.mokuhyo : nullptr,
                 goukei, p.texts));

  draw_bubble(p);
  draw::locate(m, 62, 22);
  // A pack's total is rated as its share of the full score, as ten stages' 1000 would be.
  const auto rated = static_cast<std::int16_t>(
      p.stage_count == board::kStages ? goukei : goukei * board::kStages / p.stage_count);
  if (const char* text = rating(rated, p.texts.lang())) m.printf("%s", text);

  const std::optional<std::int16_t> key = accepted_key(m, p.stage_count);
  if (!key) return std::nullopt;
  p.device.setfillstyle(1, 0);
  p.device.bar(421, 331, 610, 391);
  draw::clear_text(m);
  return key;
}

}  // namespace

std::int16_t menu(Program& p) {
  // Another copy of the game that saved a record while this one waits here (a second tab)
  // has the menu drawn again with what the records file holds now.
  for (;;) {
    if (const std::optional<std::int16_t> key = show_menu(p)) return *key;
  }
}

}  // namespace torikago::game
