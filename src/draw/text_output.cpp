// The console helpers: escape sequences and the file warning.

#include "draw/text_output.h"

namespace torikago::draw {
namespace {

// What keeps a file that is there from being read, as the player is told.
constexpr const char* kCauseFolder = "フォルダです";
constexpr const char* kCauseNotRegular = "普通のファイルではありません";
constexpr const char* kCauseNoPermission = "読む許可がありません";
constexpr const char* kCauseLinkLoop = "リンクが循環しています";
constexpr const char* kCauseReadError = "読み込みに失敗しました";

}  // namespace

int locate(pc98::Machine& m, int x, int y) {
  return m.printf("\x1b[%d;%dH", y, x);
}

void clear_text(pc98::Machine& m) {
  m.write_text("\x1b[2J");
}

void keikoku(pc98::Machine& m, const char* name) {
  m.printf("\nファイル：%sが見つかりません\n", name);
  m.printf("何かキーを押して下さい。");
  m.read_key();
}

void keikoku_damaged(pc98::Machine& m, const char* name, const char* what) {
  m.printf("\nファイル：%sが壊れています（%s）\n", name, what);
  m.printf("何かキーを押して下さい。");
  m.read_key();
}

const char* unreadable_cause(pc98::ReadFailure why) {
  switch (why) {
    case pc98::ReadFailure::Folder:
      return kCauseFolder;
    case pc98::ReadFailure::NotRegular:
      return kCauseNotRegular;
    case pc98::ReadFailure::NoPermission:
      return kCauseNoPermission;
    case pc98::ReadFailure::LinkLoop:
      return kCauseLinkLoop;
    case pc98::ReadFailure::ReadError:
      return kCauseReadError;
    case pc98::ReadFailure::None:
    case pc98::ReadFailure::Missing:
      break;
  }
  return "";
}

void warn_unreadable(pc98::Machine& m, const char* name, pc98::ReadFailure why) {
  // "Not found" is kept for a file that is not there; one that is there is named as such.
  if (why == pc98::ReadFailure::Missing) {
    keikoku(m, name);
    return;
  }
  m.printf("\nファイル：%sが読めません（%s）\n", name, unreadable_cause(why));
  m.printf("何かキーを押して下さい。");
  m.read_key();
}

}  // namespace torikago::draw
