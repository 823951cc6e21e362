/*
 * Packs a picture's colour numbers into the bytes putimage reads, and unpacks them by drawing.
 * append_record adds to the end of a shared byte vector, so the order of calls is the order of
 * records. read_record takes an offset and returns the next one, which the caller passes back in.
 */
#include "record.h"

#include <memory>

#include "draw/display_device.h"
#include "draw/picture_format.h"
#include "host/sim/sim_host.h"
#include "pc98/machine.h"

namespace torikago::pictures {

void append_record(const Picture& p, std::vector<std::uint8_t>& out) {
  const auto word = [&](int v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
  };
  word(p.w - 1);
  word(p.h - 1);
  const int row_bytes = draw::plane_row_bytes(p.w);
  for (int y = 0; y < p.h; ++y) {
    for (int bit = 3; bit >= 0; --bit) {
      for (int b = 0; b < row_bytes; ++b) {
        std::uint8_t byte = 0;
        for (int i = 0; i < 8; ++i) {
          const int x = b * 8 + i;
          // The width test keeps x inside the row and leaves padding bits 0: at w = 29 a plane row
          // has 4 bytes, and x = 29..31 add nothing.
          if (x < p.w && ((p.at(x, y) >> bit) & 1)) byte |= static_cast<std::uint8_t>(0x80 >> i);
        }
        out.push_back(byte);
      }
    }
  }
  for (int i = 0; i < draw::kPictureSpare; ++i) out.push_back(0);
}

// The game's own putimage draws the record on a screen of the machine model, and the
// picture is read off that screen.
size_t read_record(const std::vector<std::uint8_t>& file, size_t at, Picture& p) {
  // Built on the first call and reused; each object refers to the one before it.
  static sim::SimHost host;
  static const auto machine = std::make_unique<pc98::Machine>(host);
  static draw::DisplayDevice device = [] {
    draw::DisplayDevice d(*machine);
    std::int16_t gdriver = 0, gmode = 0;
    d.initgraph(&gdriver, &gmode, "");
    return d;
  }();
  const std::uint8_t* record = &file[at];
  p.w = draw::picture_width(record);
  p.h = draw::picture_height(record);
  device.cleardevice();
  device.putimage(0, 0, record, draw::kCopyPut);
  p.pixels.assign(static_cast<size_t>(p.w * p.h), 0);
  for (int y = 0; y < p.h; ++y) {
    for (int x = 0; x < p.w; ++x)
      p.pixels[static_cast<size_t>(y * p.w + x)] = machine->vram.px[y][x];
  }
  return at + static_cast<size_t>(draw::record_bytes(p.w, p.h));
}

}  // namespace torikago::pictures
