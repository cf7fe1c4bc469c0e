#include "engine/base/Json.h"

#include <fmt/format.h>
#include <charconv>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace engine {
namespace {

template <glm::length_t N>
glm::vec<N, float> ReadNumbers(const Json& json) {
    if (!json.is_array() || json.size() != N) throw std::runtime_error(fmt::format("expected {} numbers", N));
    glm::vec<N, float> numbers{};
    for (glm::length_t i = 0; i < N; ++i) numbers[i] = json[i].template get<float>();
    return numbers;
}

Color ReadHexColor(const std::string& text) {
    unsigned bits = 0;
    const char* end = text.data() + text.size();
    const bool hasAlpha = text.size() == 9;
    if ((text.size() != 7 && !hasAlpha) || text[0] != '#' || std::from_chars(&text[1], end, bits, 16).ptr != end) {
        throw std::runtime_error(fmt::format("\"{}\" is not a colour", text));
    }
    return hasAlpha ? Color::Hex(bits >> 8, float(bits & 255) / 255) : Color::Hex(bits);
}

}  // namespace

Json ParseJson(std::string_view text, std::string_view source) {
    constexpr int kMaxDepth = 128;  // Copying and merging recurse, so depth must be bounded.
    const auto limitDepth = [](int depth, Json::parse_event_t, Json&) {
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
    if (json.size() != 4) return Euler(ReadVec3(json));
    const Vec4 parts = ReadVec4(json);
    return glm::normalize(Quat(parts.w, parts.x, parts.y, parts.z));
}

Color ReadColor(const Json& json) {
    if (json.is_string()) return ReadHexColor(json.get<std::string>());
    const Vec4 parts = json.size() == 3 ? Vec4(ReadVec3(json), 1) : ReadVec4(json);
    return {parts.r, parts.g, parts.b, parts.a};
}

}  // namespace engine
