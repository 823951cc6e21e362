/*
 * Turns a machine's screen and a beeper's record into pictures, text and sound. Screens pass
 * through Image as 0xRRGGBB pixels, which write_png packs into bytes and read_png unpacks again;
 * beeper events become log lines or rendered 16-bit samples behind a hand-built WAV header. The
 * functions share no state, and those that touch files report failure as a text, with "" for
 * success.
 */
#include "host/sim/captures.h"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>

#include "pc98/beeper_render.h"

namespace torikago::sim {

namespace {

// The stream is closed before it is tested, because buffered bytes may reach the disk only then
// and a full disk would otherwise go unreported.
std::string write_bytes(const void* data, std::size_t size, const std::string& path) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return "cannot create " + path;
  out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
  out.close();
  return out ? std::string() : "cannot write " + path;
}

// Little-endian fields written in place.
void put_le(std::uint8_t* at, std::uint32_t v, int bytes) {
  // 0x12345678 in 4 bytes becomes 78 56 34 12 whatever the host's byte order; with 2 bytes only 78
  // 56 is written.
  for (int i = 0; i < bytes; ++i) at[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// Copies four characters and no terminator, so a tag must have at least four: hence the blank in
// "fmt ".
void put_tag(std::uint8_t* at, const char* tag) {
  std::copy(tag, tag + 4, at);
}

}  // namespace

Image compose_screen(const pc98::Machine& m) {
  Image image{pc98::kScreenWidth, pc98::kScreenHeight, {}};
  // compose gets a bare pointer, so the buffer must have its full size beforehand.
  image.rgb.resize(static_cast<std::size_t>(image.width) * image.height);
  m.compose(image.rgb.data());
  return image;
}

// The image must hold width x height pixels, since libpng judges the buffer by those two numbers
// alone.
std::string write_png(const Image& image, const std::string& path) {
  std::vector<std::uint8_t> bytes(image.rgb.size() * 3);
  for (std::size_t i = 0; i < image.rgb.size(); ++i) {
    // 0x336699 is stored as 33 66 99, the byte order PNG_FORMAT_RGB stands for.
    bytes[3 * i] = static_cast<std::uint8_t>(image.rgb[i] >> 16);
    bytes[3 * i + 1] = static_cast<std::uint8_t>(image.rgb[i] >> 8);
    bytes[3 * i + 2] = static_cast<std::uint8_t>(image.rgb[i]);
  }
  // The simplified writer stores no time or other varying chunk: same pixels, same file.
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(image.width);
  png.height = static_cast<png_uint_32>(image.height);
  png.format = PNG_FORMAT_RGB;
  // A row stride of 0 means rows packed without padding, as `bytes` is filled.
  if (!png_image_write_to_file(&png, path.c_str(), 0, bytes.data(), 0, nullptr)) {
    return "cannot write " + path + ": " + png.message;
  }
  return {};
}

// `image` is changed only after decoding has succeeded, so a failed read leaves the caller's
// picture as it was.
std::string read_png(const std::string& path, Image& image) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&png, path.c_str())) {
    return "cannot read " + path + ": " + png.message;
  }
  // Set after the header is read, which fills in the file's own format, and before the size is
  // computed from it. libpng then converts grey or palette files to three bytes a pixel.
  png.format = PNG_FORMAT_RGB;
  std::vector<std::uint8_t> bytes(PNG_IMAGE_SIZE(png));
  if (!png_image_finish_read(&png, nullptr, bytes.data(), 0, nullptr)) {
    return "cannot decode " + path + ": " + png.message;
  }
  image.width = static_cast<int>(png.width);
  image.height = static_cast<int>(png.height);
  image.rgb.resize(static_cast<std::size_t>(image.width) * image.height);
  for (std::size_t i = 0; i < image.rgb.size(); ++i) {
    image.rgb[i] = static_cast<std::uint32_t>(bytes[3 * i]) << 16 |
                   static_cast<std::uint32_t>(bytes[3 * i + 1]) << 8 | bytes[3 * i + 2];
  }
  return {};
}

std::string write_screen_png(const pc98::Machine& m, const std::string& path) {
  return write_png(compose_screen(m), path);
}

std::string write_text_file(const std::string& text, const std::string& path) {
  return write_bytes(text.data(), text.size(), path);
}

std::string beeper_log(const pc98::Beeper& beeper) {
  std::string log;
  char line[64];
  for (const pc98::Beeper::Event& e : beeper.events()) {
    // An event at 1260 microseconds gives 1310 / 100 = 13 tenths, printed as 1.3; one at 1249
    // gives 12, printed as 1.2.
    const long long tenths = (e.t + 50) / 100;  // of a millisecond, rounded
    if (e.on) {
      std::snprintf(line, sizeof line, "%lld.%lld sound %u\n", tenths / 10, tenths % 10,
                    static_cast<unsigned>(e.hz));
    } else {
      std::snprintf(line, sizeof line, "%lld.%lld nosound\n", tenths / 10, tenths % 10);
    }
    log += line;
  }
  return log;
}

std::vector<std::uint8_t> beeper_wav(const pc98::Beeper& beeper, pc98::Micros end,
                                     int sample_rate) {
  // A negative end is treated as 0, so that no negative count is asked for.
  const std::int64_t n =
      pc98::BeeperRenderer::samples_until(std::max<pc98::Micros>(end, 0), sample_rate);
  std::vector<float> samples(static_cast<std::size_t>(n));
  pc98::BeeperRenderer renderer(beeper, sample_rate);
  renderer.render(samples.data(), samples.size());

  const auto data_bytes = static_cast<std::uint32_t>(samples.size() * 2);
  const auto rate = static_cast<std::uint32_t>(sample_rate);
  std::vector<std::uint8_t> wav(44 + data_bytes);
  std::uint8_t* h = wav.data();
  put_tag(h, "RIFF");
  // The RIFF size leaves out the tag and the size field itself: 44 - 8 = 36 header bytes plus the
  // data. For 44100 samples that is 36 + 88200 = 88236.
  put_le(h + 4, 36 + data_bytes, 4);
  put_tag(h + 8, "WAVE");
  put_tag(h + 12, "fmt ");
  put_le(h + 16, 16, 4);        // format chunk size
  put_le(h + 20, 1, 2);         // PCM
  put_le(h + 22, 1, 2);         // mono
  put_le(h + 24, rate, 4);      // samples per second
  put_le(h + 28, rate * 2, 4);  // bytes per second
  put_le(h + 32, 2, 2);         // block align
  put_le(h + 34, 16, 2);        // bits per sample
  put_tag(h + 36, "data");
  put_le(h + 40, data_bytes, 4);
  for (std::size_t i = 0; i < samples.size(); ++i) {
    // Clamping comes first, so a sample of 1.5 becomes 32767 instead of wrapping round. Full scale
    // is symmetric: -1.0 gives -32767.
    const long v = std::lround(std::clamp(samples[i], -1.0f, 1.0f) * 32767.0f);
    // The casts keep the two's complement bits: -2 becomes 0xFFFE, stored as FE FF.
    put_le(h + 44 + 2 * i, static_cast<std::uint16_t>(static_cast<std::int16_t>(v)), 2);
  }
  return wav;
}

std::string write_wav(const pc98::Beeper& beeper, pc98::Micros end, int sample_rate,
                      const std::string& path) {
  const std::vector<std::uint8_t> wav = beeper_wav(beeper, end, sample_rate);
  return write_bytes(wav.data(), wav.size(), path);
}

}  // namespace torikago::sim
