// The page's side of the web host, as small JavaScript bodies that call into the page
// script (web/page.js, which defines Module.page).

#include "host/web/page_calls.h"

#include <emscripten.h>

namespace {

// clang-format off
EM_JS(double, js_now_ms, (), { return performance.now(); });

EM_ASYNC_JS(void, js_sleep_ms, (double ms), { await Module.page.sleep(ms); });

EM_JS(void, js_present, (const std::uint8_t* rgba, int x, int y, int w, int h),
      { Module.page.present(rgba, x, y, w, h); });

EM_JS(int, js_hidden, (), { return document.hidden ? 1 : 0; });

EM_JS(int, js_audio_rate, (), { return Module.page.audioRate(); });

EM_JS(void, js_audio_start, (double latency_ms), { Module.page.audioStart(latency_ms); });

EM_JS(double, js_audio_queue, (const float* samples, int n, double at),
      { return Module.page.audioQueue(samples, n, at); });

EM_JS(void, js_audio_stop, (), { Module.page.audioStop(); });

EM_JS(void, js_console, (const char* text, int n),
      { Module.page.console(UTF8ToString(text, n)); });

EM_JS(void, js_ended, (int status), { Module.page.ended(status); });
// clang-format on

}  // namespace

namespace torikago::host::page {

double now_ms() {
  return js_now_ms();
}

void sleep_ms(double ms) {
  js_sleep_ms(ms);
}

void present(const std::uint8_t* rgba, int x, int y, int w, int h) {
  js_present(rgba, x, y, w, h);
}

bool hidden() {
  return js_hidden() != 0;
}

int audio_rate() {
  return js_audio_rate();
}

void audio_start(double latency_ms) {
  js_audio_start(latency_ms);
}

double audio_queue(const float* samples, int n, std::int64_t at) {
  return js_audio_queue(samples, n, static_cast<double>(at));
}

void audio_stop() {
  js_audio_stop();
}

void console(std::string_view utf8) {
  js_console(utf8.data(), static_cast<int>(utf8.size()));
}

void ended(int status) {
  js_ended(status);
}

}  // namespace torikago::host::page
