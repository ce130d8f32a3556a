// What every benchmark reports against: one memcpy of the same number of bytes in the same run, and the
// time per iteration of its own loop.
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstddef>

// Nanoseconds of one memcpy of `bytes` between two buffers, averaged over a tenth of a second and
// measured once per size for the whole run.
double MemcpyNanoseconds(std::size_t bytes);

// The same for one RGB565 frame of `width` x `height`.
inline double FrameMemcpyNanoseconds(int width, int height) {
    return MemcpyNanoseconds(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 2);
}

// Nanoseconds per iteration of the benchmark loop that began at `start`.
inline double NanosecondsPerIteration(const benchmark::State& state, std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count() /
           static_cast<double>(state.iterations());
}
