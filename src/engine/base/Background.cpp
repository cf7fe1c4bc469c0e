#include "engine/base/Background.h"

#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {
namespace {

class Pool {
public:
    explicit Pool(unsigned threads) {
        for (unsigned i = 0; i < threads; ++i) std::thread([this] { Serve(); }).detach();
    }

    void Add(std::function<void()> work) {
        {
            const std::lock_guard lock(mutex);
            queue.push_back(std::move(work));
        }
        ready.notify_one();
    }

private:
    void Serve() {
        for (;;) {
            std::function<void()> work;
            {
                std::unique_lock lock(mutex);
                ready.wait(lock, [this] { return !queue.empty(); });
                work = std::move(queue.front());
                queue.pop_front();
            }
            work();
        }
    }

    std::mutex mutex;
    std::condition_variable ready;
    std::deque<std::function<void()>> queue;
};

}  // namespace

void RunInBackground(std::function<void()> work) {
    // The threads wait for work until the process ends, so the pools are never taken down (not even by static
    // destruction, while their threads still wait on them). A child made by fork has none of its parent's threads
    // and gets a pool of its own.
    static std::mutex creating;
    static auto* const pools = new std::vector<std::unique_ptr<Pool>>();
    static pid_t owner = 0;
    Pool* pool = nullptr;
    {
        const std::lock_guard lock(creating);
        if (pools->empty() || owner != getpid()) {
            // Leave the GPU driver's threads and the main thread most of the machine.
            pools->push_back(std::make_unique<Pool>(std::clamp(std::thread::hardware_concurrency() / 4, 2u, 4u)));
            owner = getpid();
        }
        pool = pools->back().get();
    }
    pool->Add(std::move(work));
}

}  // namespace engine
