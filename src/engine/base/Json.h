#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string_view>

#include "engine/base/Math.h"

// Only declares the JSON type. Source files that look inside one include <nlohmann/json.hpp> too.
namespace engine {

/// Objects keep the order in which their members were written.
using Json = nlohmann::ordered_json;

/// Parses JSON that may hold comments. Throws `std::runtime_error` naming `source` when it is malformed.
Json ParseJson(std::string_view text, std::string_view source);

/// A number as the arithmetic type T. One that T cannot hold throws `std::runtime_error` (a whole type takes the
/// whole part of a fraction), since converting it is left undefined by the language and a file from outside may
/// hold any number; anything but a number throws the library's own type error.
template <class T>
T ReadNumber(const Json& json);

// Each of these throws when the JSON has another shape.
Vec2 ReadVec2(const Json& json);
Vec3 ReadVec3(const Json& json);
Vec4 ReadVec4(const Json& json);
/// Three Euler angles, or a quaternion as [x, y, z, w].
Quat ReadRotation(const Json& json);
/// "#rrggbb", "#rrggbbaa", or three or four numbers.
Color ReadColor(const Json& json);

}  // namespace engine
