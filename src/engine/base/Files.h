#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// The bytes of a regular file, or none when it cannot be read.
std::optional<std::string> ReadFile(const std::filesystem::path& file);

/// Replaces a file, creating its folders first. Throws `std::runtime_error` on failure.
void WriteFile(const std::filesystem::path& file, std::string_view bytes);

}  // namespace engine
