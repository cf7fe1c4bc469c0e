/*
 * Reads and writes whole files as raw bytes, reporting a failed read by an empty optional and a
 * failed write by an exception.
 */
#include "engine/base/Files.h"

#include <fstream>
#include <stdexcept>

namespace engine {

std::optional<std::string> ReadFile(const std::filesystem::path& file) {
    std::error_code error;
    const auto size = std::filesystem::file_size(file, error);
    if (error) return std::nullopt;
    std::string bytes(size, '\0');
    // Fewer bytes than the size measured above count as a failure, so a file that shrinks in
    // between gives none.
    if (!std::ifstream(file, std::ios::binary).read(bytes.data(), std::streamsize(size))) return std::nullopt;
    return bytes;
}

void WriteFile(const std::filesystem::path& file, std::string_view bytes) {
    // A bare file name has no parent, and there is no folder to create for it.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
    std::ofstream stream(file, std::ios::binary);
    // Flushing brings a late write error out here; left to the destructor, it would go unnoticed.
    if (!stream.write(bytes.data(), std::streamsize(bytes.size())).flush()) {
        throw std::runtime_error("cannot write " + file.string());
    }
}

}  // namespace engine
