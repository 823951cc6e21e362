#pragma once
// The layout of the picture file: 21 records back to back, and the check that every
// record's header fits its size, so that no picture is ever drawn past its buffer.

#include <array>
#include <cstdint>
#include <span>

#include "draw/pictures.h"

namespace torikago::draw {

inline constexpr int kPictureRecords = 21;

// The record sizes in file order.
inline constexpr std::array<int, kPictureRecords> kRecordBytes = {
    gazobit, gazobit, gazobit, gazobit, gazobit, daigazobit,    daigazobit,
    gazobit, gazobit, gazobit, gazobit, gazobit, gazobit,       gazobit,
    gazobit, gazobit, gazobit, gazobit, gazobit, kyodaigazobit, gazobit};

// The buffers of the records in file order.
std::array<std::uint8_t*, kPictureRecords> record_buffers(Pictures& p);

// Whether a record of that size may carry this header: 29 x 29 for a piece, 30 x 30 for a
// wall, and for the menu picture 57 to 64 x 58 or 121 to 128 x 29 (what the menu's
// erasing rectangle holds), filling the record exactly.
bool header_fits(const std::uint8_t* record, int record_bytes);

// What is wrong with a picture file's bytes: 0 when nothing, kPictureFileShort when it has
// fewer than kPictureFileSize bytes, else the number (from 1, in file order) of the first
// record whose header does not fit its size. Bytes past the last record are never looked at.
inline constexpr int kPictureFileShort = -1;
int picture_file_fault(std::span<const std::uint8_t> file);

// Copies the records of a file without fault into their buffers.
void load_picture_records(std::span<const std::uint8_t> file, Pictures& p);

}  // namespace torikago::draw
