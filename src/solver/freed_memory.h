#pragma once
// Memory the hints have let go of, handed back to the system at once: the allocator keeps
// freed blocks for reuse, and after a table's build or a stage's searches that would leave
// tens of megabytes held by a game that no longer needs them.

namespace torikago::solver {

// Returns the free memory of every allocator arena to the system where the C library can
// (a few milliseconds); elsewhere does nothing.
void return_freed_memory();

}  // namespace torikago::solver
