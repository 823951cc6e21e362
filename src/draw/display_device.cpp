// Opening and closing the device, its result codes, and the drawing state.

#include "draw/display_device.h"

#include "draw/draw_cost.h"

namespace torikago::draw {

const DisplayDriver PC98_driver{"PC98"};

namespace {
constexpr std::int16_t kDriverNumber = 1;
constexpr std::int16_t kMode640x400 = 0;
}  // namespace

// The driver is recognised by its address, not its name. Success leaves result_ alone, so an
// earlier error still waits for graphresult.
int DisplayDevice::registerbgidriver(const DisplayDriver* driver) {
  if (driver != &PC98_driver) {
    result_ = kGraphInvalidDriver;
    return kGraphInvalidDriver;
  }
  return kDriverNumber;
}

void DisplayDevice::initgraph(std::int16_t* gdriver, std::int16_t* gmode, const char*) {
  // An empty reason means the display opened; any other text is kept for grapherrormsg.
  host_reason_ = m_.host().open_display();
  if (!host_reason_.empty()) {
    result_ = kGraphNoDisplay;
    if (gdriver != nullptr) *gdriver = kGraphNoDisplay;
    return;
  }
  open_ = true;
  result_ = kGraphOk;
  if (gdriver != nullptr) *gdriver = kDriverNumber;
  if (gmode != nullptr) *gmode = kMode640x400;
  color_ = 15;
  fill_pattern_ = 1;
  fill_color_ = 15;
  // Also puts the pen at (0, 0) and charges one full clear.
  cleardevice();
}

int DisplayDevice::graphresult() {
  const int r = result_;
  result_ = kGraphOk;
  return r;
}

const char* DisplayDevice::grapherrormsg(int code) {
  switch (code) {
    case kGraphOk:
      return "No error";
    case kGraphNoDisplay:
      // Points into host_reason_, so the text lasts only until the next initgraph replaces it.
      return host_reason_.c_str();
    case kGraphInvalidDriver:
      return "Invalid display driver";
    default:
      return "Unknown graphics error";
  }
}

void DisplayDevice::closegraph() {
  // Guarded by open_, so a second call, or one after a failed initgraph, does not reach the host.
  if (open_) m_.host().close_display();
  open_ = false;
}

void DisplayDevice::setcolor(int c) {
  // Keeps the low four bits: 17 becomes 1.
  color_ = c & 15;
}

void DisplayDevice::moveto(int x, int y) {
  pen_x_ = x;
  pen_y_ = y;
}

void DisplayDevice::setfillstyle(int pattern, int color) {
  fill_pattern_ = pattern;
  fill_color_ = color & 15;
}

void DisplayDevice::spend(pc98::Micros c, const pc98::ScreenBox& changed) {
  m_.touch(changed);
  // Integer division drops the remainder: 161 pixels cost 2 us, and nothing at divisor 3.
  m_.charge(c / cost_divisor_);
  // Drawing never happens inside a timer callback, so now() - host time is the debt.
  if (m_.now() - m_.host().now() >= cost::kSettleDebt) m_.wait_until(m_.now());
}

}  // namespace torikago::draw
