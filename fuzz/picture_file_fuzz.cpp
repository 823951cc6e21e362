// The picture file loaded and drawn: whatever the bytes, loading either refuses them with
// its warning or takes all 21 pictures, and every picture taken draws anywhere on the
// screen without touching memory outside its buffer.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "draw/display_device.h"
#include "draw/load_pictures.h"
#include "draw/picture_file.h"
#include "draw/pictures.h"
#include "host/sim/sim_host.h"
#include "pc98/machine.h"
#include "pc98/storage_memory.h"

using namespace torikago;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  pc98::MemoryStorage storage;
  storage.put(draw::kPictureFile, std::string_view(reinterpret_cast<const char*>(data), size));
  sim::SimOptions options;
  options.storage = &storage;
  sim::SimHost host(std::move(options));
  auto machine = std::make_unique<pc98::Machine>(host);
  draw::DisplayDevice d(*machine);
  std::int16_t gdriver = 0, gmode = 0;
  d.initgraph(&gdriver, &gmode, "");

  auto pictures = std::make_unique<draw::Pictures>();
  int loaded = 0;
  try {
    loaded = draw::hitaru1(d, *pictures, draw::Texts(*machine, draw::Lang::ja));
  } catch (const pc98::Quit&) {
    return 0;  // the warning waited for a key: the file was refused
  }
  if (loaded != 1) return 0;
  // Corners, edges and a spot past the right and bottom edges, where clipping decides.
  constexpr int kSpots[][2] = {{0, 0}, {611, 371}, {600, 390}, {630, 0}, {320, 200}, {0, 399}};
  for (std::uint8_t* record : draw::record_buffers(*pictures)) {
    for (const auto& spot : kSpots) d.putimage(spot[0], spot[1], record, draw::kCopyPut);
  }
  return 0;
}
