/*
 * Turns vectors into underscore-separated text and back, and answers questions about layer numbers
 * and layer masks. Writing formats each component through `Component` and reading goes through
 * `ReadParts`, so a round trip keeps two decimals and no more. The overloads that take a layer
 * name resolve it with `LayerOf` and pass the number on.
 */
#include "core/utils/OrrinHelper.h"

#include "engine/base/Text.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Transform.h"

#include <fmt/format.h>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace {

std::string Component(float value) {
    return engine::FormatNumber(double(value), "F2");
}

// The first `count` parts of a vector text as numbers.
template <int count>
glm::vec<count, float> ReadParts(std::string_view text) {
    const std::vector<std::string> parts = engine::Split(text, OrrinHelper::SPLIT_UNDERLINE);
    if (int(parts.size()) < count) {
        throw std::invalid_argument(fmt::format("\"{}\" has fewer than {} parts", text, count));
    }
    glm::vec<count, float> v{};
    for (int i = 0; i < count; ++i) {
        const std::optional<float> value = engine::ParseFloat(parts[i]);
        if (!value) throw std::invalid_argument(fmt::format("part {} of \"{}\" is no number", i + 1, text));
        v[i] = *value;
    }
    return v;
}

}  // namespace

std::string OrrinHelper::Vector3ToStr(const engine::Vec3& v) {
    // Argument 0 is the separator and is used twice, so the components start at index 1: (1, 2, 3)
    // becomes "1.00_2.00_3.00".
    return fmt::format("{1}{0}{2}{0}{3}", SPLIT_UNDERLINE, Component(v.x), Component(v.y), Component(v.z));
}

std::string OrrinHelper::Vector2ToStr(const engine::Vec2& v) {
    return fmt::format("{1}{0}{2}", SPLIT_UNDERLINE, Component(v.x), Component(v.y));
}

engine::Vec3 OrrinHelper::StrToVector3(std::string_view text) {
    if (text.empty()) return engine::Vec3(0);
    return ReadParts<3>(text);
}

engine::Vec2 OrrinHelper::StrToVector2(std::string_view text) {
    return ReadParts<2>(text);
}

int OrrinHelper::LayerOf(std::string_view layerName) {
    return engine::Layers::FromName(layerName);
}

int OrrinHelper::Layers(std::initializer_list<std::string_view> names) {
    std::uint32_t mask = 0;
    // Masking with 31 keeps the shift below 32, beyond which it would be undefined. Layers 0 and 8
    // give 1 | 256 = 257.
    for (const std::string_view name : names) mask |= 1u << (unsigned(LayerOf(name)) & 31u);
    return int(mask);
}

void OrrinHelper::SetLayer(engine::Transform* transform, int layer) {
    transform->GetGameObject()->SetLayerRecursively(layer);
}

void OrrinHelper::SetLayer(engine::Transform* transform, std::string_view layerName) {
    SetLayer(transform, LayerOf(layerName));
}

bool OrrinHelper::IsLayer(const engine::GameObject* object, int layer) {
    return object->GetLayer() == layer;
}

bool OrrinHelper::IsLayer(const engine::GameObject* object, std::string_view layerName) {
    // Whole layer numbers are compared, without the modulo of `ContainsLayer`, so an unknown name
    // (-1) does not match an object on layer 31.
    return IsLayer(object, LayerOf(layerName));
}

bool OrrinHelper::ContainsLayer(int mask, int layer) {
    // The unsigned conversion makes the shift fill with zeros, so bit 31 reads like any other.
    // Mask 257 with layer 8 shifts down to 1, which is true.
    return (std::uint32_t(mask) >> (unsigned(layer) & 31u) & 1u) != 0;
}

bool OrrinHelper::IsNaN(const engine::Vec3& v) {
    return std::isnan(v.x) || std::isnan(v.y) || std::isnan(v.z);
}
