// Counts every allocation of the benchmark program (operator new is replaced
// for the whole binary), so a benchmark can show that a steady frame or
// step makes none.
#pragma once

/// Allocations made by the program so far.
long long AllocationCount();
