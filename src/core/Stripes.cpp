// The stripe workers: threads that take the stripes of a frame, lingering between frames before they sleep.
#include "core/Stripes.h"

#include <sched.h>

#include <algorithm>
#include <chrono>
#include <thread>

namespace tolvi {

namespace {

// How long a thread keeps looking for more work before it sleeps: long enough to bridge the steps
// between the stripes of frames drawn back to back (waking a sleeping thread costs tens of
// microseconds), short enough that a game between frames keeps no core busy.
constexpr std::chrono::microseconds Linger{200};

// Waits until ready() holds, looking for a while before sleeping on the condition.
template <typename Ready>
void Await(std::mutex& mutex, std::condition_variable& condition, Ready ready) {
    const auto until = std::chrono::steady_clock::now() + Linger;
    while (!ready() && std::chrono::steady_clock::now() < until)
        std::this_thread::yield();
    std::unique_lock lock(mutex);
    condition.wait(lock, ready);
}

}  // namespace

int StripeCount() {
    // The cores this process may run on, not all the machine's: helpers that outnumber them would take
    // turns with the thread they are meant to help.
    int cores = static_cast<int>(std::thread::hardware_concurrency());
#ifdef __linux__
    cpu_set_t allowed;
    if (sched_getaffinity(0, sizeof allowed, &allowed) == 0)
        cores = CPU_COUNT(&allowed);
#endif
    return std::clamp(cores, 1, MaxStripes);
}

StripeWorkers::~StripeWorkers() {
    {
        std::lock_guard lock(mutex);
        stopping = true;
    }
    start.notify_all();
    for (std::thread& thread : threads)
        thread.join();
}

void StripeWorkers::Start() {
    stripes = StripeCount();
    threads.reserve(static_cast<std::size_t>(stripes - 1));
    for (int i = 1; i < stripes; ++i)
        threads.emplace_back([this, i] { Work(i); });
}

void StripeWorkers::Run(int rows, const std::function<void(int, int)>& draw) {
    if (stripes == 0)
        Start();
    // Too few rows to share: one stripe, no hand-over.
    if (stripes == 1 || rows < 2 * stripes) {
        draw(0, rows);
        return;
    }
    {
        std::lock_guard lock(mutex);
        job = &draw;
        height = rows;
        pending.store(stripes - 1);
        generation.fetch_add(1);
    }
    start.notify_all();
    draw(0, StripeEnd(0, rows));
    Await(mutex, done, [this] { return pending.load() == 0; });
}

void StripeWorkers::Work(int index) {
    std::uint64_t seen = 0;
    for (;;) {
        Await(mutex, start, [&] { return stopping.load() || generation.load() != seen; });
        if (stopping.load())
            return;
        seen = generation.load();
        (*job)(StripeEnd(index - 1, height), StripeEnd(index, height));
        if (pending.fetch_sub(1) == 1) {
            std::lock_guard lock(mutex);
            done.notify_one();
        }
    }
}

void DrawInStripes(StripeWorkers* workers, int height, const std::function<void(int rowFrom, int rowTo)>& draw) {
    if (height <= 0)
        return;
    if (workers == nullptr)
        draw(0, height);
    else
        workers->Run(height, draw);
}

}  // namespace tolvi
