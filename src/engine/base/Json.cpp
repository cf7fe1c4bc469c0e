/*
 * Parses JSON text and turns its values into checked numbers, vectors, rotations and colours. The
 * vector readers go through `ReadNumbers`, which demands an exact count and passes the elements to
 * `ReadNumber` for the range check. Rotations and colours pick their form by the value's size or
 * type and then use those same readers. Bad input ends in an exception, and `ParseJson` puts the
 * source's name in front of its message.
 */
#include "engine/base/Json.h"

#include <fmt/format.h>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <type_traits>

namespace engine {
namespace {

template <glm::length_t N>
glm::vec<N, float> ReadNumbers(const Json& json) {
    if (!json.is_array() || json.size() != N) throw std::runtime_error(fmt::format("expected {} numbers", N));
    glm::vec<N, float> numbers{};
    for (glm::length_t i = 0; i < N; ++i) numbers[i] = ReadNumber<float>(json[i]);
    return numbers;
}

Color ReadHexColor(const std::string& text) {
    unsigned bits = 0;
    const char* end = text.data() + text.size();
    const bool hasAlpha = text.size() == 9;
    // The length is tested first, so `text[0]` exists. Parsing must stop exactly at the end, which
    // refuses a stray character after valid digits.
    if ((text.size() != 7 && !hasAlpha) || text[0] != '#' || std::from_chars(&text[1], end, bits, 16).ptr != end) {
        throw std::runtime_error(fmt::format("\"{}\" is not a colour", text));
    }
    // With alpha, the lowest byte is split off: "#ff800080" gives the colour ff8000 and alpha 128
    // / 255, about 0.5.
    return hasAlpha ? Color::Hex(bits >> 8, float(bits & 255) / 255) : Color::Hex(bits);
}

}  // namespace

template <class T>
T ReadNumber(const Json& json) {
    static_assert(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>);
    // Values that are not numbers are left to the library, which throws its own type error for a
    // string or null.
    if (!json.is_number()) return json.get<T>();
    using Limits = std::numeric_limits<T>;
    if constexpr (std::is_integral_v<T>) {
        // Tested before the signed case because `is_number_integer` is also true for unsigned
        // values. Comparing in 64 bits before the cast keeps a large value from wrapping into
        // range.
        if (json.is_number_unsigned()) {
            if (const auto value = json.get<std::uint64_t>(); value <= std::uint64_t(Limits::max())) return T(value);
        } else if (json.is_number_integer()) {
            const auto value = json.get<std::int64_t>();
            if constexpr (std::is_signed_v<T>) {
                if (value >= std::int64_t(Limits::min()) && value <= std::int64_t(Limits::max())) return T(value);
            } else if (value >= 0 && std::uint64_t(value) <= std::uint64_t(Limits::max())) {
                // Negative values were refused before the conversion to unsigned, which would have
                // made -1 huge.
                return T(value);
            }
        } else if (const double value = json.get<double>();
                   value > double(Limits::min()) - 1 && value < double(Limits::max()) + 1) {
            // The cast drops the fraction, hence limits one wider than the type's. For `unsigned
            // char`, 255.9 gives 255 and -0.5 gives 0, but 256.0 is refused.
            return T(value);
        }
    } else if (const double value = json.get<double>(); !std::isfinite(value) || std::abs(value) <= Limits::max()) {
        // A finite value too big for the type, such as 1e39 for `float`, falls through to the
        // error; infinities and NaN pass.
        return T(value);
    }
    throw std::runtime_error(fmt::format("{} is out of range", json.dump()));
}

// The template's body is visible in this source alone, so a type used elsewhere needs a line here
// to link.
template signed char ReadNumber(const Json&);
template unsigned char ReadNumber(const Json&);
template short ReadNumber(const Json&);
template unsigned short ReadNumber(const Json&);
template int ReadNumber(const Json&);
template unsigned ReadNumber(const Json&);
template long ReadNumber(const Json&);
template unsigned long ReadNumber(const Json&);
template long long ReadNumber(const Json&);
template unsigned long long ReadNumber(const Json&);
template float ReadNumber(const Json&);
template double ReadNumber(const Json&);

Json ParseJson(std::string_view text, std::string_view source) {
    constexpr int kMaxDepth = 128;  // Copying and merging recurse, so depth must be bounded.
    const auto limitDepth = [](int depth, Json::parse_event_t, Json&) {
        // Thrown from inside the parse, so the handler below adds the source's name to this
        // message too.
        if (depth > kMaxDepth) throw std::runtime_error("nested too deeply");
        return true;
    };
    try {
        return Json::parse(text, limitDepth, /*allow_exceptions=*/true, /*ignore_comments=*/true);
    } catch (const std::exception& error) {
        throw std::runtime_error(fmt::format("{}: {}", source, error.what()));
    }
}

Vec2 ReadVec2(const Json& json) {
    return ReadNumbers<2>(json);
}

Vec3 ReadVec3(const Json& json) {
    return ReadNumbers<3>(json);
}

Vec4 ReadVec4(const Json& json) {
    return ReadNumbers<4>(json);
}

Quat ReadRotation(const Json& json) {
    // Three numbers are Euler angles; any other count but four fails in `ReadVec3`.
    if (json.size() != 4) return Euler(ReadVec3(json));
    const Vec4 parts = ReadVec4(json);
    // The JSON order is x, y, z, w, while the constructor takes w first. Normalizing makes up for
    // rounded numbers in the text.
    return glm::normalize(Quat(parts.w, parts.x, parts.y, parts.z));
}

Color ReadColor(const Json& json) {
    if (json.is_string()) return ReadHexColor(json.get<std::string>());
    // Three numbers mean an opaque colour; otherwise `ReadVec4` insists on four.
    const Vec4 parts = json.size() == 3 ? Vec4(ReadVec3(json), 1) : ReadVec4(json);
    return {parts.r, parts.g, parts.b, parts.a};
}

}  // namespace engine
