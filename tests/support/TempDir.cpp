/*
 * Ties the life of a mkdtemp directory to that of an object.
 */
#include "support/TempDir.h"

#include <cstdlib>
#include <stdexcept>

TempDir::TempDir() {
    std::string pattern = std::filesystem::temp_directory_path() / "roduza-XXXXXX";
    // mkdtemp fills in the X's in place, so the pattern then holds the real name.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create " + pattern);
    path = pattern;
}

TempDir::~TempDir() {
    // Takes the error, since a destructor must not throw.
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}
