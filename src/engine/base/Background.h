#pragma once

#include <functional>
#include <future>
#include <memory>
#include <type_traits>
#include <utility>

namespace engine {

/// Hands `work` to one of a few threads kept for slow, self-contained jobs (decoding a picture), first come first
/// served. The work must not touch the scene, the log or anything else the main thread owns.
void RunInBackground(std::function<void()> work);

/// The same, with the work's result (or what it threw) waiting in the future.
template <class F>
auto InBackground(F work) -> std::future<std::invoke_result_t<F>> {
    auto task = std::make_shared<std::packaged_task<std::invoke_result_t<F>()>>(std::move(work));
    auto result = task->get_future();
    RunInBackground([task] { (*task)(); });
    return result;
}

}  // namespace engine
