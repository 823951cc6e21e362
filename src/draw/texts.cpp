/*
 * Keeps the wording, screen place and both languages of each text in one constant table indexed by
 * the text's id, and turns an id plus arguments into a string or console output. The templates in
 * the header check the argument kinds and hand over to format_line, which picks the language's
 * format through say and text_line; put then moves the cursor and writes the result. Because the
 * arguments travel through a C variadic call, compile-time checks here compare the formats of both
 * languages with what text_arguments declares. The table is constant, so the functions share no
 * changing state beyond the console.
 */
#include "draw/texts.h"

#include <cstdarg>
#include <cstdio>
#include <string>

#include "draw/cursor.h"

namespace torikago::draw {
namespace {

// In the order of enum Text; a test checks that every entry stands at its own id.
constexpr TextLine kTexts[] = {
    {Text::kKeypadHelp, 58, 2, "ﾃﾝｷｰでｾﾑとﾋﾄが動く", "Keypad tilts the board"},
    {Text::kBackHelp, 58, 4, "B..1手前に戻る", "B..one move back"},
    {Text::kRestartHelp, 58, 6, "R..最初からやりなおす", "R..start again"},
    {Text::kMenuHelp, 58, 8, "M..ﾒﾆｭｰに戻る", "M..back to the menu"},
    {Text::kLimitHelp, 58, 10, "61手以上はだめ", "60 moves at most"},
    {Text::kStageNumber, 58, 12, "画面Ｎｏ.%d", "Stage No.%d"},
    {Text::kTargetHelp, 58, 20, "目標 %2d手", "Target %2d moves"},
    {Text::kMoveCounter, 58, 14, "第%2d手", "Move %2d"},
    {Text::kTooManyMoves, 58, 13, "手数が多すぎます", "Too many moves"},
    {Text::kPressBRM, 58, 14, "B,R,M のどれか押してね", "Press B, R or M"},
    {Text::kTooManyBlank, 58, 13, "                ", "                "},
    // 22 columns: ASCII and ideographic spaces as wide as the request they cover.
    {Text::kPressBRMBlank, 58, 14, "               　　 　", "                      "},
    {Text::kHint, 58, 22, "ヒント %s", "Hint %s"},
    {Text::kDeadEnd, 52, 22, "この局面からはもう解けません", "Dead end: press B or R"},
    {Text::kHintBlank, 52, 22, "                             ", "                            "},
    {Text::kOverTarget, 55, 14, "もっと少ない手数でできる！", "Fewer moves would do!"},
    {Text::kWithinTarget, 55, 14, "やったね,上出来だ！", "You did it, well done!"},
    {Text::kNotSaved, 55, 17, "記録を保存できませんでした", "Could not save records"},
    {Text::kHintedNoRecord, 55, 18, "ヒントを使ったので記録なし", "Hint used: not recorded"},
    {Text::kBackToMenu, 62, 15, "ﾒﾆｭｰに戻ります", "Back to the menu"},
    {Text::kPressAnyKey, 62, 16, "何かキーを押してね", "Press any key"},
    {Text::kStagesHeading, 0, 10, "０番から９番までの画面があります", "There are stages 0 to 9"},
    {Text::kChooseHeading, 0, 12, "０から９までのどれかのキーを押して下さい",
     "Press one of the keys 0 to 9"},
    {Text::kQuitHeading, 0, 14, "(Qを押すと、ﾌﾟﾛｸﾞﾗﾑが終了します)\n", "(Q ends the program)\n"},
    // The digit of stage i lands in column 23 + 4i: four ideographic spaces in Japanese.
    {Text::kStageNumbers, 0, 18, "画面Ｎｏ.  　　　　   0   1   2   3   4   5   6   7   8   9",
     "Stage                 0   1   2   3   4   5   6   7   8   9"},
    {Text::kBestCounts, 0, 19, "あなたの最短手数%46s", "Your fewest moves%45s"},
    {Text::kTargets, 0, 21, "目標手数", "Target moves"},
    {Text::kScore, 0, 20, "ＳＣＯＲＥ", "SCORE"},
    {Text::kTotal, 61, 20, "合計 %4d点", "Total %4d"},
    // The ratings stand in the speech bubble: 14 columns at most.
    {Text::kRatingNone, 62, 22, "がんばって!!", "Go for it!!"},
    {Text::kRatingLow, 62, 22, "まだまだだね", "Long way to go"},
    {Text::kRatingMid, 62, 22, "なかなかやるね", "Not bad at all"},
    {Text::kRatingFull, 62, 22, "みっ、見事だ!!", "S-splendid!!"},
    {Text::kStagesHeadingPack, 0, 10, "０番から%s番までの画面があります",
     "There are stages 0 to %s"},
    {Text::kChooseHeadingPack, 0, 12, "０から%sまでのどれかのキーを押して下さい",
     "Press one of the keys 0 to %s"},
    {Text::kStagesHeadingOne, 0, 10, "０番の画面があります", "There is stage 0"},
    {Text::kChooseHeadingOne, 0, 12, "０のキーを押して下さい", "Press the key 0"},
    {Text::kStageNumbersLabel, 0, 18, "画面Ｎｏ.", "Stage"},
    {Text::kFileMissing, -1, 0, "\nファイル：%sが見つかりません\n", "\nFile %s not found\n"},
    {Text::kFileDamaged, -1, 0, "\nファイル：%sが壊れています（%s）\n",
     "\nFile %s is damaged (%s)\n"},
    {Text::kPressAnyKeyWarning, -1, 0, "何かキーを押して下さい。", "Press any key."},
    {Text::kTooShort, -1, 0, "短すぎます", "too short"},
    {Text::kPictureSize, -1, 0, "%d番目の絵の大きさが違います", "picture %d has the wrong size"},
    // A file that is there but cannot be read; "not found" is only for a missing one.
    {Text::kFileUnreadable, -1, 0, "\nファイル：%sが読めません（%s）\n",
     "\nFile %s cannot be read (%s)\n"},
    {Text::kCauseFolder, -1, 0, "フォルダです", "it is a folder"},
    {Text::kCauseNotRegular, -1, 0, "普通のファイルではありません", "not a regular file"},
    {Text::kCauseNoPermission, -1, 0, "読む許可がありません", "no permission to read it"},
    {Text::kCauseLinkLoop, -1, 0, "リンクが循環しています", "its symbolic links form a loop"},
    {Text::kCauseReadError, -1, 0, "読み込みに失敗しました", "a read error"},
    {Text::kGraphicsFailed, -1, 0, "グラフィックの初期化ができませんでした。\n",
     "The graphics could not be opened.\n"},
    {Text::kBirdsSpoken, -1, 0, "捕まえた鳥 %d羽、残り %d羽", "Birds caught: %d, left: %d"},
    {Text::kRowSpoken, -1, 0, "%d行目：%s", "Row %d: %s"},
    {Text::kCellSeparator, -1, 0, "、", ", "},
    {Text::kWallSpoken, -1, 0, "壁", "wall"},
    {Text::kEmptySpoken, -1, 0, "空き", "empty"},
    {Text::kPersonSpoken, -1, 0, "人", "person"},
    {Text::kBirdSpoken, -1, 0, "鳥", "bird"},
    {Text::kCaughtBirdSpoken, -1, 0, "捕まえた鳥", "caught bird"},
    {Text::kRestSpoken, -1, 0, "%s：%d行目 %d列目", "%s: row %d, column %d"},
    {Text::kCaughtNowSpoken, -1, 0, "%d羽捕まえた", "Caught %d"},
    {Text::kMenuPlayedSpoken, -1, 0, "画面%d：最短%d手、%d点", "Stage %d: %d moves, score %d"},
    {Text::kMenuUnplayedSpoken, -1, 0, "画面%d：まだ遊んでいません", "Stage %d: not played yet"},
    {Text::kMenuTargetSpoken, -1, 0, "、目標%d手", ", target %d"},
    {Text::kMenuTotalSpoken, -1, 0, "合計%d点", "Total %d"},
};
// This compares only the number of entries: a new id without a line stops the build, but two
// swapped lines would pass, and text_line would then return the wrong text.
static_assert(sizeof kTexts / sizeof kTexts[0] == static_cast<int>(Text::kCount),
              "one line for every text");

// Whether a printf format's conversions are, in order, the kinds text_arguments spells
// ('d' a number, 's' a string) and no others.
constexpr bool format_takes(std::string_view format, std::string_view kinds) {
  // Counts the conversions matched so far and so is also the index of the kind expected next.
  std::size_t taken = 0;
  for (std::size_t i = 0; i < format.size(); ++i) {
    if (format[i] != '%') continue;
    // Steps past the percent sign; the loop below then skips a minus sign and width digits, so
    // "%46s" and "%45s" both count as 's' and the two languages may pad differently.
    ++i;
    while (i < format.size() && (format[i] == '-' || (format[i] >= '0' && format[i] <= '9'))) ++i;
    // A format that ends inside a conversion is rejected, which also keeps the reads below within
    // the string.
    if (i == format.size()) return false;
    // "%%" prints a percent sign and consumes no argument.
    if (format[i] == '%') continue;
    // The count is tested first so that kinds is never indexed past its end. For "Target %2d
    // moves" with kinds "d", the 'd' matches and taken becomes 1; a second conversion would fail
    // here, as would a length modifier such as the 'l' of "%ld".
    if (taken == kinds.size() || format[i] != kinds[taken]) return false;
    ++taken;
  }
  // Too few conversions fail as well: a declared argument that the format never prints is an
  // error.
  return taken == kinds.size();
}

// Looks up the kinds by the line's own id, not by its position, so it says nothing about the order
// of the table.
constexpr bool formats_match_arguments() {
  for (const TextLine& line : kTexts) {
    if (!format_takes(line.ja, text_arguments(line.id))) return false;
    if (!format_takes(line.en, text_arguments(line.id))) return false;
  }
  return true;
}
static_assert(formats_match_arguments(), "each text's formats take what text_arguments says");

}  // namespace

// The id's numeric value is the index, without a range check: kCount is not a valid argument.
const TextLine& text_line(Text id) {
  return kTexts[static_cast<int>(id)];
}

// Returns the table's string untouched, so a text with arguments comes back with its conversions
// still in it; format_line relies on this to fetch its format. Any language but en gives Japanese.
const char* say(Lang lang, Text id) {
  const TextLine& line = text_line(id);
  return lang == Lang::en ? line.en : line.ja;
}

// Formats in two passes, the first to measure and the second to write, so no text is cut to a
// fixed buffer. The callers have already converted each argument to int or const char*, the types
// that %d and %s read from a variadic list.
std::string Texts::format_line(Text id, ...) const {
  const char* format = say(lang_, id);
  std::va_list args;
  va_start(args, id);
  std::va_list again;
  // The measuring pass uses up args, so the writing pass needs a copy taken beforehand.
  va_copy(again, args);
  const int n = std::vsnprintf(nullptr, 0, format, args);
  std::string out;
  // An empty result (0) or a formatting error (negative) leaves the string empty.
  if (n > 0) {
    // vsnprintf also writes a terminating zero, so the buffer gets one extra byte that is dropped
    // afterwards: "Move %2d" with 7 gives n = 7, a buffer of 8 and a final string of 7.
    out.resize(static_cast<std::size_t>(n) + 1);
    std::vsnprintf(out.data(), out.size(), format, again);
    out.resize(static_cast<std::size_t>(n));
  }
  // Both lists must be ended before returning, the copy as well as the original.
  va_end(again);
  va_end(args);
  return out;
}

void Texts::put(Text id, const std::string& text) const {
  const TextLine& line = text_line(id);
  // Column 0 is a real place; only a negative column leaves the cursor alone, and the row is then
  // ignored.
  if (line.column >= 0) locate(m_, line.column, line.row);
  // The text is already formatted, so it goes out as plain text; an empty one writes nothing,
  // though the cursor has still been placed.
  if (!text.empty()) m_.write_text(text);
}

}  // namespace torikago::draw
