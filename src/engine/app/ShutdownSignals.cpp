#include "engine/app/ShutdownSignals.h"

#include <atomic>
#include <csignal>

namespace engine {
namespace {

// Written from a signal handler, so only lock-free atomics may be touched.
std::atomic<bool> requested{false};
std::atomic<int> signalNumber{0};
static_assert(std::atomic<bool>::is_always_lock_free && std::atomic<int>::is_always_lock_free);

extern "C" void OnShutdownSignal(int number) {
    signalNumber.store(number, std::memory_order_relaxed);
    requested.store(true, std::memory_order_release);
}

}  // namespace

void InstallShutdownSignals() {
    struct sigaction action{};
    action.sa_handler = OnShutdownSignal;
    sigemptyset(&action.sa_mask);
    // Restart interrupted system calls, so that a read in progress does not fail because of the request.
    action.sa_flags = SA_RESTART;
    for (const int number : {SIGTERM, SIGINT}) sigaction(number, &action, nullptr);
}

bool ShutdownRequested() {
    return requested.load(std::memory_order_acquire);
}

int ShutdownSignal() {
    return signalNumber.load(std::memory_order_relaxed);
}

void RequestShutdown() {
    requested.store(true, std::memory_order_release);
}

}  // namespace engine
