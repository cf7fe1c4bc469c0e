/*
 * Resolves the pictures folder afresh on each call, without creating it.
 */
#include "support/Pictures.h"

#include <cstdlib>

std::filesystem::path KeptPicturesFolder() {
    // A variable that is set but empty counts as unset.
    if (const char* folder = std::getenv("RODUZA_TEST_PICTURES"); folder && *folder) return folder;
    return std::filesystem::temp_directory_path() / "roduza-pictures";
}
