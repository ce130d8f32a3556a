// The memcpy baseline of the benchmarks.
#include "Baseline.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <map>
#include <vector>

// Copies one heap buffer to another over and over until 100 ms have passed and returns the mean
// time of a copy. The result goes into a function-local map keyed by byte count, so later requests
// for that size return without timing anything.
double MemcpyNanoseconds(std::size_t bytes) {
    static std::map<std::size_t, double> measured;
    if (auto found = measured.find(bytes); found != measured.end())
        return found->second;
    using Clock = std::chrono::steady_clock;
    std::vector<std::uint8_t> from(bytes, 0x5A), to(bytes);
    std::memcpy(to.data(), from.data(), bytes);  // both buffers are touched before timing starts
    long copies = 0;
    const auto start = Clock::now();
    auto now = start;
    do {
        std::memcpy(to.data(), from.data(), bytes);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
        ++copies;
        // The clock is read after every copy, so its cost is part of the mean.
        now = Clock::now();
    } while (now - start < std::chrono::milliseconds(100));
    const double ns = std::chrono::duration<double, std::nano>(now - start).count() / static_cast<double>(copies);
    measured[bytes] = ns;
    return ns;
}
