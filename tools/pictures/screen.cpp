#include "screen.h"

#include <cstring>

#include "draw/picture_file.h"

namespace torikago::pictures {

Screen::Screen(const std::vector<std::uint8_t>& file)
    : machine_(std::make_unique<pc98::Machine>(host_)),
      device_(*machine_),
      pictures_(std::make_unique<draw::Pictures>()) {
  std::int16_t gdriver = 0, gmode = 0;
  device_.initgraph(&gdriver, &gmode, "");
  // The records in the game's file order, as its loader copies them.
  std::size_t at = 0;
  const auto buffers = draw::record_buffers(*pictures_);
  for (std::size_t i = 0; i < buffers.size(); ++i) {
    const auto bytes = static_cast<std::size_t>(draw::kRecordBytes[i]);
    std::memcpy(buffers[i], &file[at], bytes);
    at += bytes;
  }
}

}  // namespace torikago::pictures
