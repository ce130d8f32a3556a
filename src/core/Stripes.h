// A frame's layers drawn in horizontal stripes side by side on several processor cores. Every stripe gets
// the same layers in the same order over rows of its own, so the frame is the same pixels as drawn in
// one pass; the caller's thread draws a stripe too and returns when every stripe is done.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace tolvi {

// At most this many stripes; fewer on a machine with fewer cores.
constexpr int MaxStripes = 4;

// How many stripes a frame is drawn in: the cores the program may use, at most MaxStripes.
int StripeCount();

// The threads that draw every stripe but the first: started on the first frame worth sharing, kept
// for the owner's life and stopped when it ends.
class StripeWorkers {
public:
    StripeWorkers() = default;
    ~StripeWorkers();
    StripeWorkers(const StripeWorkers&) = delete;
    StripeWorkers& operator=(const StripeWorkers&) = delete;

    // See DrawInStripes.
    void Run(int rows, const std::function<void(int, int)>& draw);

private:
    // The end of stripe `index` of rows shared out evenly.
    int StripeEnd(int index, int rows) const {
        return static_cast<int>(static_cast<long long>(rows) * (index + 1) / stripes);
    }
    void Start();
    void Work(int index);

    int stripes = 0;  // 0 until the threads are started
    std::vector<std::thread> threads;
    std::mutex mutex;
    std::condition_variable start, done;
    // Set before the generation moves on, read after a thread sees it move.
    const std::function<void(int, int)>* job = nullptr;
    int height = 0;
    std::atomic<int> pending{0};
    std::atomic<std::uint64_t> generation{0};
    std::atomic<bool> stopping{false};
};

// Calls draw(rowFrom, rowTo) for stripes that together cover the rows [0, height) once, at the same time
// on the workers' threads and the caller's; without workers in one pass on the caller's thread. draw must
// only read what other stripes read and write only its own rows.
void DrawInStripes(StripeWorkers* workers, int height, const std::function<void(int rowFrom, int rowTo)>& draw);

}  // namespace tolvi
