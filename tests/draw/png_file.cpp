/*
 * Converts between 0xRRGGBB numbers and 8-bit RGB PNG files through libpng's simplified png_image
 * interface. Both directions use red, green, blue order with rows packed end to end. Failure shows
 * only in the result: false from the writer, an empty vector from the reader.
 */
#include "draw/png_file.h"

#include <png.h>

namespace torikago::draw::testing {

bool write_png(const std::string& path, const std::vector<std::uint32_t>& rgb, int w, int h) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(w);
  image.height = static_cast<png_uint_32>(h);
  image.format = PNG_FORMAT_RGB;
  std::vector<std::uint8_t> bytes;
  bytes.reserve(rgb.size() * 3);
  for (std::uint32_t p : rgb) {
    // The cast keeps the low eight bits after each shift: 0x123456 gives 0x12, 0x34, 0x56, and
    // bits above 23 are dropped.
    bytes.push_back(static_cast<std::uint8_t>(p >> 16));
    bytes.push_back(static_cast<std::uint8_t>(p >> 8));
    bytes.push_back(static_cast<std::uint8_t>(p));
  }
  // libpng takes the size from width and height alone, so rgb must hold at least w * h pixels.
  return png_image_write_to_file(&image, path.c_str(), 0, bytes.data(), 0, nullptr) != 0;
}

std::vector<std::uint32_t> read_png(const std::string& path, int w, int h) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&image, path.c_str()) == 0) return {};
  if (image.width != static_cast<png_uint_32>(w) || image.height != static_cast<png_uint_32>(h)) {
    // png_image_finish_read, which otherwise releases the reader's state, is not reached on this
    // path.
    png_image_free(&image);
    return {};
  }
  image.format = PNG_FORMAT_RGB;
  // The size macro depends on the format, so the format has to be set first.
  std::vector<std::uint8_t> bytes(PNG_IMAGE_SIZE(image));
  if (png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr) == 0) return {};
  std::vector<std::uint32_t> rgb(static_cast<size_t>(w) * static_cast<size_t>(h));
  for (size_t i = 0; i < rgb.size(); ++i) {
    rgb[i] = static_cast<std::uint32_t>(bytes[3 * i]) << 16 |
             static_cast<std::uint32_t>(bytes[3 * i + 1]) << 8 | bytes[3 * i + 2];
  }
  return rgb;
}

}  // namespace torikago::draw::testing
