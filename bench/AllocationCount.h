// The number of allocations the whole benchmark program has made through operator new, for the
// benchmarks whose goal includes "no allocation in an update".
#pragma once

long AllocationCount();
