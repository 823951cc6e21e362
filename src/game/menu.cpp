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

void print_headings(const draw::Texts& texts, const StageRecords& records) {
  pc98::Machine& m = texts.machine();
  if (!records.pack) {
    texts.say_at<Text::kStagesHeading>();
    texts.say_at<Text::kChooseHeading>();
  } else if (records.count == 1) {
    texts.say_at<Text::kStagesHeadingOne>();
    texts.say_at<Text::kChooseHeadingOne>();
  } else {
    const std::string last = last_digit(records.count, texts.lang());
    texts.say_at<Text::kStagesHeadingPack>(last.c_str());
    texts.say_at<Text::kChooseHeadingPack>(last.c_str());
  }
  texts.say_at<Text::kQuitHeading>();
  if (records.count == board::kStages) {
    texts.say_at<Text::kStageNumbers>();
  } else {
    // Only the pack's digits, each where the full row has it.
    texts.say_at<Text::kStageNumbersLabel>();
    for (int i = 0; i < records.count; ++i) {
      draw::locate(m, i * 4 + 23, draw::text_line(Text::kStageNumbers).row);
      m.printf("%d", i);
    }
  }
  texts.say_at<Text::kBestCounts>("");  // blanks the row out to column 62
}

// The target option's row: each stage's target under its best count and score.
void print_targets(const draw::Texts& texts, const StageRecords& records,
                   const board::Catalogue& catalogue) {
  texts.say_at<Text::kTargets>();
  for (int i = 0; i < records.count; ++i) {
    const draw::TextLine& row = draw::text_line(Text::kTargets);
    draw::locate(texts.machine(), i * 4 + 22, row.row);
    texts.machine().printf("%2d", catalogue.mokuhyo[i]);
  }
}

// The large picture at the lower right and its green speech bubble.
void draw_bubble(draw::DisplayDevice& device, const draw::Pictures& pictures) {
  draw::menu_picture(device, pictures);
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
std::optional<std::int16_t> show_menu(const MenuView& view, StageRecords& records,
                                      const board::Catalogue& catalogue, bool show_targets) {
  const draw::Texts& texts = view.texts;
  pc98::Machine& m = texts.machine();
  draw::clear_text(m);
  view.screen.device.cleardevice();
  print_headings(texts, records);

  // A missing or unreadable records file leaves the headings and the warning standing for the
  // farewell.
  if (const pc98::ReadFailure failure =
          read_best_moves(m.host().storage(), records.file, records.tesu);
      failure != pc98::ReadFailure::None) {
    draw::warn_unreadable(texts, records.file.c_str(), failure);
    return 'q';
  }
  std::int16_t goukei = 0;
  for (int i = 0; i < records.count; ++i) {
    draw::locate(m, i * 4 + 22, 19);
    if (records.tesu[i] != 0) {
      m.printf("%2d", records.tesu[i]);
      records.score[i] = stage_score(catalogue.mokuhyo[i], records.tesu[i]);
      goukei = static_cast<std::int16_t>(goukei + records.score[i]);
      draw::locate(m, i * 4 + 21, 20);
      m.printf("%3d", records.score[i]);
    } else {
      m.printf("**");
      records.score[i] = 0;
      print_at(m, i * 4 + 21, 20, "  0");
    }
  }
  texts.say_at<Text::kScore>();
  texts.say_at<Text::kTotal>(goukei);
  if (show_targets) print_targets(texts, records, catalogue);
  // The table's digits, marks and columns, from the stage numbers to the targets, in words.
  view.around.board_spoken("");
  view.around.rows_spoken(draw::text_line(Text::kStageNumbers).row,
                          draw::text_line(show_targets ? Text::kTargets : Text::kScore).row,
                          menu_words(records.count, records.tesu, records.score,
                                     show_targets ? catalogue.mokuhyo : nullptr, goukei, texts));

  draw_bubble(view.screen.device, view.screen.pictures);
  draw::locate(m, 62, 22);
  // A pack's total is rated as its share of the full score, as ten stages' 1000 would be.
  const auto rated = static_cast<std::int16_t>(
      records.count == board::kStages ? goukei : goukei * board::kStages / records.count);
  if (const char* text = rating(rated, texts.lang())) m.printf("%s", text);

  const std::optional<std::int16_t> key = accepted_key(m, records.count);
  if (!key) return std::nullopt;
  view.screen.device.setfillstyle(1, 0);
  view.screen.device.bar(421, 331, 610, 391);
  draw::clear_text(m);
  return key;
}

}  // namespace

std::int16_t menu(const MenuView& view, StageRecords& records, const board::Catalogue& catalogue,
                  bool show_targets) {
  // Another copy of the game that saved a record while this one waits here (a second tab)
  // has the menu drawn again with what the records file holds now.
  for (;;) {
    const std::optional<std::int16_t> key = show_menu(view, records, catalogue, show_targets);
    if (key) return *key;
  }
}

}  // namespace torikago::game
