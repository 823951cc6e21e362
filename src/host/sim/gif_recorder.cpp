/*
 * Records screens as a looping GIF, always one frame behind. present turns the screen into colour
 * indices, compares them with the last recorded ones and queues the changed rectangle; the queued
 * frame is written by write_pending once the next one arrives, as only then is its delay known.
 * open must succeed first, and close adds the final screen, writes the queued frame and ends the
 * file. A failed frame write is kept in error_, stops further recording and is reported by close.
 */
#include "host/sim/gif_recorder.h"

#include <fcntl.h>
#include <gif_lib.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>

#include "pc98/graphics_memory.h"

namespace torikago::sim {
namespace {

constexpr int kWidth = pc98::kScreenWidth;
constexpr int kHeight = pc98::kScreenHeight;
constexpr int kTextIndex = 16;         // the text plane's white
constexpr int kTransparentIndex = 17;  // a pixel the frame leaves as it was
// Indices 0 to 17 are in use, 18 in all, so 16 entries would be too few and 32 is the next power
// of two.
constexpr int kMapSize = 32;           // a colour map has a power of two entries
constexpr int kMaxDelay = 65535;       // hundredths, the most a frame can hold

// The position in the array is the pixel index in the file. It ends at the text plane's white, so
// a colour lookup cannot yield the transparent index.
std::array<std::uint32_t, kTextIndex + 1> colours() {
  std::array<std::uint32_t, kTextIndex + 1> c{};
  for (int i = 0; i < 16; ++i) c[static_cast<std::size_t>(i)] = pc98::palette_rgb(i);
  c[kTextIndex] = 0xFFFFFF;
  return c;
}

}  // namespace

struct GifRecorder::File {
  GifFileType* gif = nullptr;
};

// A frame waiting for its delay. The pixels cover only its rectangle, and may hold
// kTransparentIndex only when `transparent` is set.
struct GifRecorder::Pending {
  pc98::Micros t = 0;
  int left = 0, top = 0, width = 0, height = 0;
  bool transparent = false;
  std::vector<GifPixelType> pixels;  // width x height, row by row
};

GifRecorder::GifRecorder() : file_(std::make_unique<File>()) {}

GifRecorder::~GifRecorder() {
  // Reached with an open file when close was not called: the file is ended, but the queued frame
  // is not written.
  if (file_->gif != nullptr) {
    int ignored = 0;
    EGifCloseFile(file_->gif, &ignored);
  }
}

std::string GifRecorder::open(const std::string& path) {
  // Created as any other output is, under the umask (giflib's own open makes it private).
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return "cannot write " + path + ": " + std::strerror(errno);
  int error = 0;
  file_->gif = EGifOpenFileHandle(fd, &error);
  if (file_->gif == nullptr) {
    ::close(fd);
    return "cannot write " + path + ": " + GifErrorString(error);
  }
  // The loop and delay extensions belong to GIF89a, so the version is set before the header goes
  // out.
  EGifSetGifVersion(file_->gif, true);
  std::array<GifColorType, kMapSize> map{};
  const auto c = colours();
  for (std::size_t i = 0; i < c.size(); ++i) {
    map[i] = GifColorType{static_cast<GifByteType>(c[i] >> 16), static_cast<GifByteType>(c[i] >> 8),
                          static_cast<GifByteType>(c[i])};
  }
  ColorMapObject* colour_map = GifMakeMapObject(kMapSize, map.data());
  const bool ok = EGifPutScreenDesc(file_->gif, kWidth, kHeight, 8, 0, colour_map) == GIF_OK;
  GifFreeMapObject(colour_map);
  // Played over and over, as a picture on a page should be.
  static const GifByteType kLoopName[] = "NETSCAPE2.0";
  // A sub-block id of 1, then the loop count in two bytes, where 0 means without end.
  static const GifByteType kForever[] = {1, 0, 0};
  if (!ok || EGifPutExtensionLeader(file_->gif, APPLICATION_EXT_FUNC_CODE) != GIF_OK ||
      EGifPutExtensionBlock(file_->gif, 11, kLoopName) != GIF_OK ||
      EGifPutExtensionBlock(file_->gif, 3, kForever) != GIF_OK ||
      EGifPutExtensionTrailer(file_->gif) != GIF_OK) {
    return "cannot write " + path + ": " + GifErrorString(file_->gif->Error);
  }
  // An empty shown_ makes the next present record the full screen instead of a difference.
  shown_.clear();
  rgb_.assign(static_cast<std::size_t>(kWidth) * kHeight, 0);
  return {};
}

void GifRecorder::present(pc98::Micros t, const pc98::Machine& m) {
  if (file_->gif == nullptr || !error_.empty()) return;
  m.compose(rgb_.data());
  static const auto kColours = colours();
  std::vector<std::uint8_t> now(rgb_.size());
  // A run of equal pixels reuses the last lookup, so the table is searched only where the colour
  // changes. The start values agree with each other: kColours[0] has index 0.
  std::uint32_t last_rgb = kColours[0];
  std::uint8_t last_index = 0;
  for (std::size_t i = 0; i < rgb_.size(); ++i) {
    if (rgb_[i] != last_rgb) {
      last_rgb = rgb_[i];
      const auto* at = std::find(kColours.begin(), kColours.end(), last_rgb);
      last_index = static_cast<std::uint8_t>(at == kColours.end() ? 0 : at - kColours.begin());
    }
    now[i] = last_index;
  }
  auto frame = std::make_unique<Pending>();
  frame->t = t;
  if (shown_.empty()) {
    frame->width = kWidth;
    frame->height = kHeight;
    frame->pixels.assign(now.begin(), now.end());
  } else {
    // The bounds start inside out, so the first differing pixel sets all four. Changes at (10, 5)
    // and (12, 9) give left 10, top 5, width 3, height 5.
    int left = kWidth, right = -1, top = kHeight, bottom = -1;
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        const std::size_t i = static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x);
        if (now[i] == shown_[i]) continue;
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
    }
    // Leaves pending_ and its time alone, so the queued frame simply stands longer.
    if (right < 0) return;  // changed and changed back: nothing new to show
    frame->left = left;
    frame->top = top;
    frame->width = right - left + 1;
    frame->height = bottom - top + 1;
    frame->transparent = true;
    frame->pixels.reserve(static_cast<std::size_t>(frame->width) * frame->height);
    for (int y = top; y <= bottom; ++y) {
      for (int x = left; x <= right; ++x) {
        const std::size_t i = static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x);
        frame->pixels.push_back(now[i] == shown_[i] ? kTransparentIndex : now[i]);
      }
    }
  }
  // Must come before pending_ is replaced: the queued frame stood from its own time until t.
  if (pending_) error_ = write_pending(t - pending_->t);
  pending_ = std::move(frame);
  shown_ = std::move(now);
  last_ = t;
}

// Needs a queued frame; both callers test pending_ first.
std::string GifRecorder::write_pending(pc98::Micros delay) {
  const Pending& f = *pending_;
  GraphicsControlBlock gcb{};
  // The frame stays on the canvas, which the next one relies on: it brings only its rectangle and
  // lets unchanged pixels show through.
  gcb.DisposalMode = DISPOSE_DO_NOT;
  gcb.UserInputFlag = false;
  // Microseconds to hundredths of a second, rounded down: 20 ms is 20000 / 10000 = 2. A screen
  // that stood 700 s would give 70000 and is held to 65535.
  gcb.DelayTime = static_cast<int>(std::min<pc98::Micros>(delay / 10000, kMaxDelay));
  gcb.TransparentColor = f.transparent ? kTransparentIndex : NO_TRANSPARENT_COLOR;
  GifByteType extension[4];
  const std::size_t n = EGifGCBToExtension(&gcb, extension);
  GifFileType* gif = file_->gif;
  if (EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(n), extension) != GIF_OK ||
      EGifPutImageDesc(gif, f.left, f.top, f.width, f.height, false, nullptr) != GIF_OK) {
    return GifErrorString(gif->Error);
  }
  // giflib takes a pointer to non-const pixels, so each row is copied out of the const frame.
  std::vector<GifPixelType> row(static_cast<std::size_t>(f.width));
  for (int y = 0; y < f.height; ++y) {
    const auto begin = f.pixels.begin() + static_cast<std::ptrdiff_t>(y) * f.width;
    std::copy(begin, begin + f.width, row.begin());
    if (EGifPutLine(gif, row.data(), f.width) != GIF_OK) return GifErrorString(gif->Error);
  }
  // Reached only when the whole frame was written, so frames() leaves out failed ones.
  ++frames_;
  return {};
}

std::string GifRecorder::close(pc98::Micros end, const pc98::Machine& m) {
  if (file_->gif == nullptr) return "no picture open";
  // The end of the run shows at the next frame of the display, after the last one.
  pc98::Micros tick = (end + kGifFramePeriod - 1) / kGifFramePeriod * kGifFramePeriod;
  // An end at 50 ms is rounded up to 60 ms. If a frame was already recorded at 60 ms, 80 ms is
  // used, since the time must be later than that frame's or its delay would be 0.
  if (tick <= last_) tick = last_ + kGifFramePeriod;
  present(tick, m);
  // The queued frame is the last one whether or not present added a new one, so it takes the final
  // hold of 3 s.
  if (error_.empty() && pending_) error_ = write_pending(kGifLastFrameHold);
  pending_.reset();
  int error = 0;
  const int closed = EGifCloseFile(file_->gif, &error);
  // Cleared even after a failure, so the destructor does not close the file again and a second
  // close answers "no picture open".
  file_->gif = nullptr;
  // An earlier write error goes before one from closing, as it came first.
  if (!error_.empty()) return "cannot write the picture: " + error_;
  if (closed != GIF_OK) return std::string("cannot write the picture: ") + GifErrorString(error);
  return {};
}

}  // namespace torikago::sim
