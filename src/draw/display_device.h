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

class DisplayDevice {
 public:
  explicit DisplayDevice(pc98::Machine& m) : m_(m) {}

  pc98::Machine& machine() { return m_; }

  int registerbgidriver(const DisplayDriver* driver);  // negative: an error code
  void initgraph(std::int16_t* gdriver, std::int16_t* gmode, const char* path);
  int graphresult();  // 0 = success; reading it resets it
  const char* grapherrormsg(int code);
  void closegraph();
  void cleardevice();
  void setcolor(int c);
  void moveto(int x, int y);
  void lineto(int x, int y);
  void setfillstyle(int pattern, int color);
  void bar(int left, int top, int right, int bottom);
  void floodfill(int x, int y, int border);
  void getimage(int left, int top, int right, int bottom, std::uint8_t* buf);
  void putimage(int x, int y, const std::uint8_t* pic, int op);

 private:
  pc98::Machine& m_;
  int result_ = 0;
  std::string host_reason_;  // the host's reason when the display did not open
  int color_ = 15;
  int fill_pattern_ = 1;
  int fill_color_ = 15;
  int pen_x_ = 0;
  int pen_y_ = 0;
  bool open_ = false;
};

}  // namespace torikago::draw
