// loudness: the integrated loudness (LUFS, EBU R 128) and the true peak (dBTP) of a
// 16-bit PCM WAV, as torikago-sim --wav writes it.
//   loudness FILE.wav

#include <ebur128.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Builds the value from the lowest byte up, so the host's byte order doesn't matter: 44 AC 00 00
// gives 44100. Going through unsigned char keeps bytes of 0x80 and above from sign-extending over
// the higher ones. There is no bounds check: the caller must ensure that at + 3 is inside b.
std::uint32_t u32(const std::string& b, std::size_t at) {
  return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}

std::uint16_t u16(const std::string& b, std::size_t at) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) |
                                    static_cast<unsigned char>(b[at + 1]) << 8);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: loudness FILE.wav\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  // A file that can't be opened leaves this empty, so the size test below rejects it with the same
  // message.
  const std::string bytes{std::istreambuf_iterator<char>(in), {}};
  // The simulation host's plain header: RIFF, WAVE, a 16-byte fmt chunk, then data.
  if (bytes.size() < 44 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0 ||
      u16(bytes, 20) != 1 || u16(bytes, 34) != 16 || bytes.compare(36, 4, "data") != 0) {
    std::fprintf(stderr, "loudness: %s is not a 16-bit PCM WAV\n", argv[1]);
    return 1;
  }
  const unsigned channels = u16(bytes, 22);
  const unsigned long rate = u32(bytes, 24);
  // Counted from the file's length, not the header's data size: 400 bytes after the header in
  // stereo make 100 frames. A trailing partial frame is dropped.
  const std::size_t frames = (bytes.size() - 44) / 2 / channels;
  std::vector<std::int16_t> samples(frames * channels);
  for (std::size_t i = 0; i < samples.size(); ++i) {
    // The cast restores the sign: FF FF reads as 65535 and becomes -1.
    samples[i] = static_cast<std::int16_t>(u16(bytes, 44 + 2 * i));
  }
  // The mode flags must request both measurements before any frames are added.
  ebur128_state* st = ebur128_init(channels, rate, EBUR128_MODE_I | EBUR128_MODE_TRUE_PEAK);
  if (st == nullptr || ebur128_add_frames_short(st, samples.data(), frames) != EBUR128_SUCCESS) {
    std::fprintf(stderr, "loudness: the meter failed\n");
    return 1;
  }
  double lufs = 0, peak = 0;
  ebur128_loudness_global(st, &lufs);
  ebur128_true_peak(st, 0, &peak);
  // Frees the meter, so both results are read first.
  ebur128_destroy(&st);
  // The peak is a linear amplitude with full scale at 1.0, so 0.5 prints as -6.0 dBTP.
  std::printf("integrated %.1f LUFS, true peak %.1f dBTP, %.1f s\n", lufs, 20 * std::log10(peak),
              static_cast<double>(frames) / static_cast<double>(rate));
  return 0;
}
