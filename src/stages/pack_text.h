#pragma once
// The stage-pack text format, version 1 (docs/stage-format.md): optional first line
// "torikago stages 1"; ';' comment lines; per stage optional "name: TEXT" and "target: N"
// lines, then its map rows; a blank line or the end ends a stage.

#include <cstdint>
#include <span>
#include <string>

#include "stages/pack.h"

namespace torikago::stages {

// Reads a whole pack file's bytes; nothing of a pack with a problem is kept.
ReadPack read_pack_text(std::span<const std::uint8_t> bytes);
ReadPack read_pack_text(std::string_view text);

// A catalogue: the same format without the limits of a pack on stages and size, for the
// generator's batch output (thousands of stages, never played as one pack).
ReadPack read_catalogue_text(std::string_view text);

// The text of a pack, which read_pack_text reads back as the same pack.
std::string write_pack_text(const Pack& pack);

}  // namespace torikago::stages
