#pragma once
// The page's own files, built into its program as bytes of its own (web/page_files.cmake
// writes them): the picture file, the fresh records file and the ready packs, by their
// names there (pc98::kPictureFile, "stages/easy.stages"). The program needs no file system
// for them, nor its loader the code of one.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace torikago::host {

// The bytes of the page's file `name`, or none when the page has no such file.
std::optional<std::span<const std::uint8_t>> page_file(std::string_view name);

}  // namespace torikago::host
