#pragma once

#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/scene/Script.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

/// Shows the blocks below its object at dusk when it appears, although their light was baked for the late
/// afternoon. A picture named in `pictures` is swapped for its dusk twin "<picture>_dusk", painted dim with
/// its windows lit; every other baked surface is dimmed by `tint`. The rest, lit as it is drawn, keeps its
/// materials, since the scene's own sun and ambient light already set the hour. The renderers get copies of
/// their own, so the same blocks in a mission keep their afternoon.
class CityAtDusk : public engine::Script {
public:
    std::vector<std::string> pictures;
    engine::Color tint = engine::Color::Hex(0x6C6E94);

    static void Reflect(engine::TypeBuilder<CityAtDusk>& type);

    void OnCreate() override;
};
