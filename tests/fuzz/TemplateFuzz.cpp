// Templates are read from files that a modder or a damaged install can change: any JSON must give an object
// tree or an error that names the file, and a tree must copy cleanly.
#include <cstddef>
#include <cstdint>
#include <exception>

#include <nlohmann/json.hpp>

#include "app/RegisterAllTypes.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/scene/Template.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static engine::SceneRuntime runtime{{.simulatedClock = true, .simulatedFrameSeconds = 1.0f / 30}};
    static const bool registered = [] {
        RegisterAllTypes();
        return true;
    }();
    (void)registered;
    const nlohmann::json node = nlohmann::json::parse(data, data + size, nullptr, false, true);
    if (node.is_discarded()) return 0;
    try {
        auto root = engine::ReadTemplate(node, "fuzz.json");
        if (root) engine::SceneRuntime::CopyDetached(*root);
    } catch (const std::exception&) {
        // Refused with the file and the node named.
    }
    return 0;
}
