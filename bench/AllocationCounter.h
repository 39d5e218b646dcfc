// Counts every heap allocation of the benchmark program: malloc, calloc,
// realloc and the aligned forms are replaced for the whole binary and counted
// before they go on to the C library's own, so operator new (which calls
// malloc) and the libraries' allocations (Bullet, OpenAL, SDL) are all seen.
// A benchmark reads the count before and after its loop to show that a
// steady frame or step makes none.
#pragma once

/// Heap allocations made by the program so far.
long long AllocationCount();
