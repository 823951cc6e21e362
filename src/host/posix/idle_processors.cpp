/*
 * Estimates the free processors by subtracting the kernel's count of runnable tasks from the
 * number this process may use. Reading the system and parsing its text are separate, so the
 * parsing depends on its arguments alone.
 */
#include "host/posix/idle_processors.h"

#include <sched.h>

#include <algorithm>
#include <charconv>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

namespace torikago::host {

int idle_processors_of(std::string_view loadavg, int processors) {
  processors = std::max(1, processors);
  // The fourth field: runnable tasks now, then the tasks there are.
  std::size_t at = 0;
  for (int field = 0; field < 3; ++field) {
    at = loadavg.find(' ', at);
    if (at == std::string_view::npos) return processors;
    ++at;
  }
  int running = 0;
  const auto [end, ec] =
      std::from_chars(loadavg.data() + at, loadavg.data() + loadavg.size(), running);
  // The slash must follow the number directly, so text cut off after the digits counts as
  // unreadable.
  if (ec != std::errc() || end == loadavg.data() + loadavg.size() || *end != '/' || running < 1) {
    return processors;
  }
  // With 8 processors, "3/200" gives 8 - 2 = 6, while "12/200" gives -3, which is raised to 1.
  return std::clamp(processors - (running - 1), 1, processors);
}

int idle_processors() {
  int processors = static_cast<int>(std::thread::hardware_concurrency());
  cpu_set_t allowed;
  // The affinity count replaces hardware_concurrency, which may be 0 when unknown.
  if (sched_getaffinity(0, sizeof allowed, &allowed) == 0) processors = CPU_COUNT(&allowed);
  std::ifstream in("/proc/loadavg");
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return idle_processors_of(text, processors);
}

}  // namespace torikago::host
