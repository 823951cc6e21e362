// hitaru1: the 21 pictures from the picture file.

#include "draw/pictures.h"

#include <cstdio>
#include <cstring>

#include "draw/picture_file.h"
#include "draw/text_output.h"
#include "draw/texts.h"
#include "pc98/machine.h"

namespace torikago::draw {

int hitaru1(DisplayDevice& d, Pictures& p, Lang lang) {
  const pc98::StoredFile stored = d.machine().host().storage().read(kPictureFile, kPictureFileSize);
  if (!stored.ok()) {
    warn_unreadable(d.machine(), kPictureFile, stored.failure, lang);
    return -1;
  }
  // The whole file is read and checked before any buffer changes; bytes past the last
  // record are never read.
  if (stored.bytes.size() < kPictureFileSize) {
    keikoku_damaged(d.machine(), kPictureFile, say(lang, Text::kTooShort), lang);
    return -1;
  }
  const std::uint8_t* file = stored.bytes.data();
  std::size_t offset = 0;
  for (int i = 0; i < kPictureRecords; ++i) {
    if (!header_fits(&file[offset], kRecordBytes[i])) {
      char what[64];
      std::snprintf(what, sizeof what, say(lang, Text::kPictureSize), i + 1);
      keikoku_damaged(d.machine(), kPictureFile, what, lang);
      return -1;
    }
    offset += static_cast<std::size_t>(kRecordBytes[i]);
  }
  const auto buffers = record_buffers(p);
  offset = 0;
  for (int i = 0; i < kPictureRecords; ++i) {
    std::memcpy(buffers[i], &file[offset], static_cast<std::size_t>(kRecordBytes[i]));
    offset += static_cast<std::size_t>(kRecordBytes[i]);
  }
  return 1;
}

}  // namespace torikago::draw
