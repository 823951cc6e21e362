// hitaru1: the 21 pictures from the picture file.

#include "draw/load_pictures.h"

#include <cstdio>

#include "draw/file_warnings.h"
#include "draw/picture_file.h"
#include "draw/texts.h"
#include "pc98/machine.h"

namespace torikago::draw {

int hitaru1(DisplayDevice& d, Pictures& p, const Texts& t) {
  const pc98::StoredFile stored = d.machine().host().storage().read(kPictureFile, kPictureFileSize);
  if (!stored.ok()) {
    warn_unreadable(t, kPictureFile, stored.failure);
    return -1;
  }
  // The whole file is read and checked before any buffer changes; bytes past the last
  // record are never read.
  const int fault = picture_file_fault(stored.bytes);
  if (fault == kPictureFileShort) {
    warn_damaged(t, kPictureFile, say(t.lang(), Text::kTooShort));
    return -1;
  }
  if (fault != 0) {
    warn_damaged(t, kPictureFile, t.format<Text::kPictureSize>(fault).c_str());
    return -1;
  }
  load_picture_records(stored.bytes, p);
  return 1;
}

}  // namespace torikago::draw
