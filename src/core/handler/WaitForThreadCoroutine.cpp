#include "core/handler/WaitForThreadCoroutine.h"

#include <atomic>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core/logging/LogShim.h"
#include "engine/scene/Time.h"

namespace {

/// The workers still at work, and those whose wait was abandoned: they finish on their own, and the game waits
/// for them before it ends, so that none is still at work while what it uses is torn down.
struct Abandoned {
    std::mutex mutex;
    std::condition_variable idle;
    int running = 0;
    std::vector<std::thread> threads;
};

Abandoned& AbandonedWorkers() {
    static Abandoned abandoned;
    return abandoned;
}

/// Joins the worker once it is done; a wait abandoned before then hands it to the abandoned ones.
struct Worker {
    std::thread thread;
    std::shared_ptr<std::atomic<bool>> done;
    ~Worker() {
        if (!thread.joinable()) return;
        if (done->load(std::memory_order_acquire)) {
            thread.join();  // Finished already: only the thread's last steps are left.
            return;
        }
        auto& abandoned = AbandonedWorkers();
        std::lock_guard lock(abandoned.mutex);
        abandoned.threads.push_back(std::move(thread));
    }
};

}  // namespace

void WaitForThreadCoroutine::WaitForWorkers() {
    std::vector<std::thread> threads;
    {
        auto& abandoned = AbandonedWorkers();
        std::unique_lock lock(abandoned.mutex);
        abandoned.idle.wait(lock, [&] { return abandoned.running == 0; });
        threads.swap(abandoned.threads);
    }
    for (auto& thread : threads) thread.join();
}

engine::Routine WaitForThreadCoroutine::CoroutineMethod() {
    return RunC(actionInThread);
}

engine::Routine WaitForThreadCoroutine::RunC(std::function<void()> action) {
    auto done = std::make_shared<std::atomic<bool>>(false);
    {
        auto& abandoned = AbandonedWorkers();
        std::lock_guard lock(abandoned.mutex);
        ++abandoned.running;
    }
    Worker worker{std::thread([action = std::move(action), done] {
                      try {
                          if (action) action();
                      } catch (const std::exception& error) {
                          LogShim::E(std::string("ThreadHandler:") + error.what());
                      } catch (...) {
                          LogShim::E("ThreadHandler:unknown error");
                      }
                      done->store(true, std::memory_order_release);
                      auto& abandoned = AbandonedWorkers();
                      {
                          std::lock_guard lock(abandoned.mutex);
                          --abandoned.running;
                      }
                      abandoned.idle.notify_all();
                  }),
                  done};
    // When threads take no game time the frame that starts the work has it, however long the thread took, so
    // that the frames after it come out the same on every run.
    if (!engine::Time::ThreadsTakeNoTime()) {
        while (!done->load(std::memory_order_acquire)) co_yield nullptr;
    }
    worker.thread.join();
}
