#pragma once

#include <optional>
#include <string_view>

namespace engine {

/// What a clip does when its time runs past either end.
enum class WrapMode {
    /// Stops at the end, leaving the last pose.
    Once,
    /// Starts again from the other end.
    Loop,
    /// Turns round and plays back toward the other end, and so on.
    PingPong,
    /// Holds the end pose and keeps playing, so that it can be blended.
    ClampForever,
};

/// The wrap mode of this name ("Once", "Loop", "PingPong", "ClampForever"), as a model's clip gives it.
inline std::optional<WrapMode> ParseWrapMode(std::string_view name) {
    if (name == "Once") return WrapMode::Once;
    if (name == "Loop") return WrapMode::Loop;
    if (name == "PingPong") return WrapMode::PingPong;
    if (name == "ClampForever") return WrapMode::ClampForever;
    return std::nullopt;
}

}  // namespace engine
