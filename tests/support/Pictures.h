#pragma once

#include <filesystem>

/// Where a test that draws keeps its pictures for a person to look at: $RODUZA_TEST_PICTURES when it is set,
/// else "roduza-pictures" in the temporary folder.
std::filesystem::path KeptPicturesFolder();
