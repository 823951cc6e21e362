#pragma once
// How many processors a parallel search should take: those this process may run on,
// less those already busy with other work. A pool that waits at every layer for its
// slowest lane loses to one thread when other programs hold the processors, so the
// solver's default takes only the idle ones.

#include <string_view>

namespace torikago::host {

// From the text of /proc/loadavg ("0.50 0.40 0.30 R/T LAST"): `processors` less the R
// running tasks other than this one, at least 1; `processors` when the text says nothing.
int idle_processors_of(std::string_view loadavg, int processors);

// The processors this process may run on (its affinity), less the busy ones.
int idle_processors();

}  // namespace torikago::host
