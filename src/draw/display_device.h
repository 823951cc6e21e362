#pragma once
// The graphics library the game draws with, on the machine's graphics memory.

#include <cstdint>
#include <string>

#include "pc98/machine.h"

namespace torikago::draw {

// The linked-in display driver, handed to registerbgidriver.
struct DisplayDriver {
  const char* name;
};
extern const DisplayDriver PC98_driver;

// Result codes of graphresult; grapherrormsg gives their texts.
inline constexpr int kGraphOk = 0;
inline constexpr int kGraphNoDisplay = -2;      // the host could not open its display
inline constexpr int kGraphInvalidDriver = -4;  // registerbgidriver got no known driver

// Putimage operations; the game draws only in copy mode.
inline constexpr int kCopyPut = 0;
inline constexpr int kXorPut = 1;
inline constexpr int kOrPut = 2;
inline constexpr int kAndPut = 3;
inline constexpr int kNotPut = 4;

// Every drawing operation marks the machine's screen changed and charges its modelled
// cost (draw/draw_cost.h); once the debt passes one display frame it is settled by a
// wait, so a host presents long stretches of drawing as they happen.
class DisplayDevice {
 public:
  explicit DisplayDevice(pc98::Machine& m) : m_(m) {}

  pc98::Machine& machine() { return m_; }

  int registerbgidriver(const DisplayDriver* driver);  // negative: an error code
  // Opens the host's display in 640 x 400, 16 colours; then colour 15, solid fill 15,
  // the pen at (0, 0) and a black screen. A failure is left for graphresult.
  void initgraph(std::int16_t* gdriver, std::int16_t* gmode, const char* path);
  int graphresult();  // 0 = success; reading it resets it
  const char* grapherrormsg(int code);
  void closegraph();
  void cleardevice();  // graphics only: the text plane stays
  void setcolor(int c);
  void moveto(int x, int y);
  void lineto(int x, int y);  // both end points; the pen moves to (x, y)
  // Pattern 0 fills with colour 0 whatever c is; every other pattern fills solid in c
  // (the game uses only pattern 1).
  void setfillstyle(int pattern, int color);
  void bar(int left, int top, int right, int bottom);  // inclusive, clipped
  // Fills the 4-connected region around the seed up to the border colour; nothing when
  // the seed is off the screen or of the border colour.
  void floodfill(int x, int y, int border);
  void getimage(int left, int top, int right, int bottom, std::uint8_t* buf);
  // Not drawn at all when x or y is negative or the right column would pass x = 639;
  // rows below y = 399 are cut off.
  void putimage(int x, int y, const std::uint8_t* pic, int op);  // unknown op: copy

  // Drawing costs this many times less from now on (1: the modelled cost), for slides
  // run faster by choice.
  void set_cost_divisor(int divisor) { cost_divisor_ = divisor < 1 ? 1 : divisor; }
  int cost_divisor() const { return cost_divisor_; }

 private:
  // Charges the cost of an operation that changed the pixels inside `changed`.
  void spend(pc98::Micros cost, const pc98::ScreenBox& changed = pc98::ScreenBox::whole());
  int fill_colour() const { return fill_pattern_ == 0 ? 0 : fill_color_; }

  pc98::Machine& m_;
  int result_ = 0;
  std::string host_reason_;  // the host's reason when the display did not open
  int color_ = 15;
  int fill_pattern_ = 1;
  int fill_color_ = 15;
  int pen_x_ = 0;
  int pen_y_ = 0;
  bool open_ = false;
  int cost_divisor_ = 1;
};

}  // namespace torikago::draw
