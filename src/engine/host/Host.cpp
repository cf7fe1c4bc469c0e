/*
 * Keeps the current host in one atomic pointer and passes calls to it by method name. The pointer
 * owns nothing, so a host must stay alive while it is set.
 */
#include "engine/host/Host.h"

#include <atomic>

namespace engine {

namespace {
std::atomic<Host*> currentHost{nullptr};
}  // namespace

Host* CurrentHost() {
    return currentHost.load();
}

void SetHost(Host* host) {
    currentHost.store(host);
}

Value CallHost(std::string_view method, std::span<const Value> arguments) {
    Host* host = CurrentHost();
    if (!host) throw HostError("there is no host to call \"" + std::string(method) + "\"");
    return host->Call(method, arguments);
}

}  // namespace engine
