// A background timer as the preferences store it: a damaged record must be refused, never misread.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/timers/TimeProvider.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (auto timer = TimeProvider::BgTimer::FromString(text)) {
        // What was read writes back to a record that reads the same.
        const auto again = TimeProvider::BgTimer::FromString(timer->ToString());
        if (!again || again->key != timer->key || again->tag != timer->tag) __builtin_trap();
    }
    return 0;
}
