#include "core/handler/WaitForThreadCoroutine.h"

#include <atomic>
#include <exception>
#include <memory>
#include <string>
#include <thread>

#include "core/logging/LogShim.h"

namespace {

/// Joins the worker once it is done; a wait abandoned before then lets it finish on its own.
struct Worker {
    std::thread thread;
    ~Worker() {
        if (thread.joinable()) thread.detach();
    }
};

}  // namespace

engine::Routine WaitForThreadCoroutine::CoroutineMethod() {
    return RunC(actionInThread);
}

engine::Routine WaitForThreadCoroutine::RunC(std::function<void()> action) {
    auto done = std::make_shared<std::atomic<bool>>(false);
    Worker worker{std::thread([action = std::move(action), done] {
        try {
            if (action) action();
        } catch (const std::exception& error) {
            LogShim::E(std::string("ThreadHandler:") + error.what());
        } catch (...) {
            LogShim::E("ThreadHandler:unknown error");
        }
        done->store(true, std::memory_order_release);
    })};
    while (!done->load(std::memory_order_acquire)) co_yield nullptr;
    worker.thread.join();
}
