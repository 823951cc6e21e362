#pragma once
// A moving picture of a run: every frame the simulation host presents, at its display
// rate, with the real time each one stood as its delay. Each frame after the first holds
// only the rectangle that changed, with the unchanged pixels transparent, so a slide
// costs a few hundred bytes a frame.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "pc98/machine.h"
#include "pc98/time.h"

namespace torikago::sim {

// Players keep delays of 2/100 s and more (shorter ones are slowed down to 1/10 s), so
// the display rate of a recording is 50 frames a second.
inline constexpr pc98::Micros kGifFramePeriod = 20 * pc98::kMillisecond;
// The last screen stands this long before the picture starts over.
inline constexpr pc98::Micros kGifLastFrameHold = 3000 * pc98::kMillisecond;

class GifRecorder {
 public:
  GifRecorder();
  ~GifRecorder();
  GifRecorder(const GifRecorder&) = delete;
  GifRecorder& operator=(const GifRecorder&) = delete;

  // "" once the file is open for writing, else why not.
  std::string open(const std::string& path);

  // The screen as presented at time t (later than the frame before).
  void present(pc98::Micros t, const pc98::Machine& m);

  // Adds the screen as it stands at the end of the run if it changed since the last
  // frame, writes the last frame and closes the file: "" or why it failed.
  std::string close(pc98::Micros end, const pc98::Machine& m);

  int frames() const { return frames_; }

 private:
  struct Pending;
  std::string write_pending(pc98::Micros delay);

  struct File;
  std::unique_ptr<File> file_;
  std::unique_ptr<Pending> pending_;
  std::vector<std::uint8_t> shown_;  // colour indices of the screen as the file shows it
  std::vector<std::uint32_t> rgb_;
  pc98::Micros last_ = -1;
  int frames_ = 0;
  std::string error_;
};

}  // namespace torikago::sim
