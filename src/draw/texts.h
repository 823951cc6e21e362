#pragma once
// Every text the game shows, in one table: the Japanese original and an English line
// written for this game, short enough to stand in the same place. A text with a place
// is printed there by Texts::say_at; the others go where the cursor stands. Each text's
// arguments are declared once (text_arguments): a call with others does not compile, and
// neither does a table line whose formats ask for others.

#include <string>
#include <string_view>
#include <type_traits>

#include "draw/lang.h"
#include "pc98/machine.h"

namespace torikago::draw {

enum class Text {
  // The help column beside the board.
  kKeypadHelp,
  kBackHelp,
  kRestartHelp,
  kMenuHelp,
  kLimitHelp,
  kStageNumber,  // %d: the stage
  kTargetHelp,   // %2d: the target (shown with the target option)
  // The play loop.
  kMoveCounter,  // %2d: the move number
  kTooManyMoves,
  kPressBRM,
  kTooManyBlank,   // clears kTooManyMoves
  kPressBRMBlank,  // clears kPressBRM
  kHint,           // %s: the arrow of the next move
  kDeadEnd,
  kHintBlank,  // clears kHint and kDeadEnd
  // Completion.
  kOverTarget,
  kWithinTarget,
  kNotSaved,
  kHintedNoRecord,
  kBackToMenu,
  kPressAnyKey,
  // The menu.
  kStagesHeading,
  kChooseHeading,
  kQuitHeading,
  kStageNumbers,
  kBestCounts,  // %46s (Japanese) or %45s: blanks the row out to column 62
  kTargets,     // the targets row's heading (with the target option)
  kScore,
  kTotal,  // %4d: the total
  kRatingNone,
  kRatingLow,
  kRatingMid,
  kRatingFull,
  // The menu of a stage pack of fewer than ten stages, or of its own ten.
  kStagesHeadingPack,  // %s: the last stage's digit (full width in Japanese)
  kChooseHeadingPack,  // %s: the same
  kStagesHeadingOne,   // a pack of one stage
  kChooseHeadingOne,
  kStageNumbersLabel,  // the digits row's heading; the digits follow at 23 + 4i
  // Warnings, where the cursor stands.
  kFileMissing,  // %s: the file
  kFileDamaged,  // %s: the file, %s: what is wrong
  kPressAnyKeyWarning,
  kTooShort,
  kPictureSize,     // %d: the picture's number from 1
  kFileUnreadable,  // %s: the file, %s: the cause, one of the five below
  kCauseFolder,
  kCauseNotRegular,
  kCauseNoPermission,
  kCauseLinkLoop,
  kCauseReadError,
  kGraphicsFailed,
  // Said by a screen reader on the page, never printed.
  kBirdsSpoken,  // %d: birds caught, %d: birds left
  kRowSpoken,    // %d: the board's row from 1, %s: its cells
  kCellSeparator,
  kWallSpoken,
  kEmptySpoken,
  kPersonSpoken,
  kBirdSpoken,
  kCaughtBirdSpoken,
  kRestSpoken,          // %s: the piece, %d: its row from 1, %d: its column from 1
  kCaughtNowSpoken,     // %d: the birds this move caught
  kMenuPlayedSpoken,    // %d: the stage, %d: its fewest moves, %d: its score
  kMenuUnplayedSpoken,  // %d: the stage
  kMenuTargetSpoken,    // %d: the stage's target moves
  kMenuTotalSpoken,     // %d: the total score
  kCount
};

struct TextLine {
  Text id;
  int column;  // as locate counts; -1: where the cursor stands
  int row;
  const char* ja;
  const char* en;
};

// What a text is formatted with, one letter an argument in order: 'd' a number, 's' a
// string; "" for a text printed as it is.
constexpr std::string_view text_arguments(Text id) {
  switch (id) {
    case Text::kStageNumber:
    case Text::kTargetHelp:
    case Text::kMoveCounter:
    case Text::kTotal:
    case Text::kPictureSize:
    case Text::kCaughtNowSpoken:
    case Text::kMenuUnplayedSpoken:
    case Text::kMenuTargetSpoken:
    case Text::kMenuTotalSpoken:
      return "d";
    case Text::kHint:
    case Text::kBestCounts:
    case Text::kStagesHeadingPack:
    case Text::kChooseHeadingPack:
    case Text::kFileMissing:
      return "s";
    case Text::kFileDamaged:
    case Text::kFileUnreadable:
      return "ss";
    case Text::kBirdsSpoken:
      return "dd";
    case Text::kRowSpoken:
      return "ds";
    case Text::kRestSpoken:
      return "sdd";
    case Text::kMenuPlayedSpoken:
      return "ddd";
    default:
      return "";
  }
}

// The table entry of a text.
const TextLine& text_line(Text id);

// A text without arguments in a language.
const char* say(Lang lang, Text id);

namespace text_detail {

// Whether the arguments A... are the kinds a text declares: a number for 'd' (no
// character, no bool), a string for 's'.
template <typename A>
constexpr bool is_number =
    std::is_integral_v<std::remove_cvref_t<A>> && !std::is_same_v<std::remove_cvref_t<A>, bool> &&
    !std::is_same_v<std::remove_cvref_t<A>, char>;
template <typename A>
constexpr bool is_string = std::is_convertible_v<const A&, const char*>;

template <Text id, typename... A>
consteval bool takes() {
  constexpr std::string_view kinds = text_arguments(id);
  if (kinds.size() != sizeof...(A)) return false;
  std::size_t i = 0;
  return ((kinds[i++] == 'd' ? is_number<A> : is_string<A>)&&...);
}

// One argument as the format's conversion reads it.
template <typename A>
auto as_format_argument(const A& a) {
  if constexpr (is_number<A>) {
    return static_cast<int>(a);
  } else {
    return static_cast<const char*>(a);
  }
}

}  // namespace text_detail

// The texts in the player's language on one machine's console, bound once where the
// program starts: every routine that shows a text asks this, so none can leave the
// language out.
class Texts {
 public:
  Texts(pc98::Machine& m, Lang lang) : m_(m), lang_(lang) {}

  pc98::Machine& machine() const { return m_; }
  Lang lang() const { return lang_; }
  // A text without arguments, as it is.
  const char* operator[](Text id) const { return say(lang_, id); }

  // Places the cursor at the text's place and prints it, formatted with the arguments it
  // declares. A text without a place is printed where the cursor stands.
  template <Text id, typename... A>
  void say_at(const A&... args) const {
    static_assert(text_detail::takes<id, A...>(), "the arguments text_arguments declares");
    put(id, format_line(id, text_detail::as_format_argument(args)...));
  }

  // The text formatted with the arguments it declares, to be shown elsewhere (a warning's
  // part, the words a screen reader says).
  template <Text id, typename... A>
  std::string format(const A&... args) const {
    static_assert(text_detail::takes<id, A...>(), "the arguments text_arguments declares");
    return format_line(id, text_detail::as_format_argument(args)...);
  }

 private:
  // The text's format in the language with its arguments, checked by the two above.
  std::string format_line(Text id, ...) const;
  void put(Text id, const std::string& text) const;

  pc98::Machine& m_;
  Lang lang_;
};

}  // namespace torikago::draw
