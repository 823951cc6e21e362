#pragma once
// Every text the game shows, in one table: the Japanese original and an English line
// written for this game, short enough to stand in the same place. A text with a place
// is printed there by Texts::say_at; the others go where the cursor stands.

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

// The table entry of a text.
const TextLine& text_line(Text id);

// The text (a printf format where the table says so) in a language.
const char* say(Lang lang, Text id);

// The texts in the player's language on one machine's console, bound once where the
// program starts: every routine that shows a text asks this, so none can leave the
// language out.
class Texts {
 public:
  Texts(pc98::Machine& m, Lang lang) : m_(m), lang_(lang) {}

  pc98::Machine& machine() const { return m_; }
  Lang lang() const { return lang_; }
  // The text itself (a printf format where the table says so).
  const char* operator[](Text id) const { return say(lang_, id); }

  // Places the cursor at the text's place and prints it, formatted with the arguments.
  // A text without a place is printed where the cursor stands.
  void say_at(Text id, ...) const;
  // The same at another place: the menu's per-stage figures and the like.
  void say_at_place(Text id, int column, int row, ...) const;

 private:
  pc98::Machine& m_;
  Lang lang_;
};

}  // namespace torikago::draw
