#pragma once

#include "engine/base/Math.h"

#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

/// The vector text of the content tables, in which positions, rotations and angle limits are stored as
/// "x_y_z" or "x_y" with '.' as the decimal separator whatever the language, and small vector and layer-mask
/// utilities.
class OrrinHelper {
public:
    static constexpr char SPLIT_UNDERLINE = '_';
    static constexpr char SPLIT_COMMA = ',';

    /// Each component with exactly two decimals, halves away from zero: "12.50_-3.00_0.25".
    static std::string Vector3ToStr(const engine::Vec3& v);
    static std::string Vector2ToStr(const engine::Vec2& v);
    /// Reads "x_y_z" with any number of decimals; parts after the third are ignored and an empty text is the zero
    /// vector. Throws `std::invalid_argument` for fewer parts or a part that is no number.
    static engine::Vec3 StrToVector3(std::string_view text);
    /// Reads "x_y" likewise; an empty text is an error too.
    static engine::Vec2 StrToVector2(std::string_view text);

    /// The mask of the named layers. A name that is no layer counts as layer -1, which is bit 31.
    static int Layers(std::initializer_list<std::string_view> names);
    /// Every bit but those of the named layers.
    static int IgnoreLayers(std::initializer_list<std::string_view> names) { return ~Layers(names); }
    /// Puts the transform's object and all its descendants on the layer.
    static void SetLayer(engine::Transform* transform, int layer);
    static void SetLayer(engine::Transform* transform, std::string_view layerName);
    static bool IsLayer(const engine::GameObject* object, int layer);
    static bool IsLayer(const engine::GameObject* object, std::string_view layerName);
    /// Whether the mask has the bit of the layer (its number modulo 32).
    static bool ContainsLayer(int mask, int layer);
    static bool ContaisLayer(int mask, std::string_view layerName) { return ContainsLayer(mask, LayerOf(layerName)); }
    /// The number of the named layer; -1 for a name that is no layer.
    static int LayerOf(std::string_view layerName);

    static engine::Vec4 Clone(const engine::Vec4& v) { return v; }
    static engine::Vec3 Clone(const engine::Vec3& v) { return v; }
    static engine::Vec2 Clone(const engine::Vec2& v) { return v; }
    /// Whether any component is not a number.
    static bool IsNaN(const engine::Vec3& v);
};
