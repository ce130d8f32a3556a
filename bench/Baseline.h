// The baseline every benchmark reports against: one memcpy of the same number of bytes, in the same run.
#pragma once

#include <cstddef>

// Nanoseconds of one memcpy of `bytes` between two buffers, averaged over a tenth of a second and
// measured once per size for the whole run.
double MemcpyNanoseconds(std::size_t bytes);
