/*
 * Checks a picture file held in memory and copies its records into the picture buffers. Checking
 * and copying walk the same size table with a running offset, and record_buffers must list its
 * buffers in that same order. The copy checks nothing itself, so picture_file_fault must have
 * returned 0 first.
 */
#include "draw/picture_file.h"

#include <cstring>

#include "draw/picture_format.h"

namespace torikago::draw {

std::array<std::uint8_t*, kPictureRecords> record_buffers(Pictures& p) {
  return {p.arrow3,  p.arrow4,  p.arrow7,  p.arrow8,  p.arrow9,  p.arrow5,  p.arrow6,
          p.arrow2,  p.arrow10, p.arrow11, p.arrow12, p.arrow13, p.arrow14, p.arrow15,
          p.arrow16, p.arrow17, p.arrow18, p.arrow19, p.arrow20, p.arrow21, p.arrow22};
}

bool header_fits(const std::uint8_t* record, int bytes) {
  const int w = picture_width(record);
  const int h = picture_height(record);
  switch (bytes) {
    case gazobit:
      return w == 29 && h == 29;
    case daigazobit:
      return w == 30 && h == 30;
    // Both shapes fill 1862 bytes: 4 x 8 x 58 + 6 and 4 x 16 x 29 + 6.
    case kyodaigazobit:
      return ((w >= 57 && w <= 64 && h == 58) || (w >= 121 && w <= 128 && h == 29)) &&
             record_bytes(w, h) == kyodaigazobit;
    default:
      return false;
  }
}

int picture_file_fault(std::span<const std::uint8_t> file) {
  // The 21 sizes add up to 11294, so this one test keeps every later offset inside the file.
  if (file.size() < static_cast<std::size_t>(kPictureFileSize)) return kPictureFileShort;
  std::size_t offset = 0;
  for (int i = 0; i < kPictureRecords; ++i) {
    if (!header_fits(&file[offset], kRecordBytes[i])) return i + 1;
    offset += static_cast<std::size_t>(kRecordBytes[i]);
  }
  return 0;
}

void load_picture_records(std::span<const std::uint8_t> file, Pictures& p) {
  const auto buffers = record_buffers(p);
  std::size_t offset = 0;
  for (int i = 0; i < kPictureRecords; ++i) {
    std::memcpy(buffers[i], &file[offset], static_cast<std::size_t>(kRecordBytes[i]));
    offset += static_cast<std::size_t>(kRecordBytes[i]);
  }
}

}  // namespace torikago::draw
