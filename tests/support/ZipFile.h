#pragma once

#include <filesystem>
#include <string>
#include <vector>

/// One entry of a zip written by a test; a name that ends in "/" is a folder.
struct ZipEntry {
    std::string name;
    std::string text;
};

/// Writes a zip of these entries, names as given, for tests of bundles. Throws when it cannot.
void WriteZip(const std::filesystem::path& file, const std::vector<ZipEntry>& entries);
