/*
 * Checks that InstanceLock gives a data directory to one holder at a time, creates the directory
 * when needed and throws StartupError when it cannot. RefusalOf turns an attempt into text, with
 * an empty string meaning that the lock was obtained.
 */
#include "engine/app/InstanceLock.h"

#include "engine/app/StartupError.h"
#include "engine/base/Files.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <optional>

using engine::InstanceLock;

namespace {

std::string RefusalOf(const std::filesystem::path& dataDir) {
    try {
        // The lock ends with the try block, so a successful attempt holds nothing after the
        // return.
        InstanceLock lock(dataDir);
    } catch (const engine::StartupError& error) {
        return error.what();
    }
    return "";
}

}  // namespace

TEST(InstanceLock, ASecondGameOnTheSameDirectoryIsRefusedUntilTheFirstEnds) {
    const TempDir dir;
    // The optional lets the test end the first lock with reset() while the directory still exists.
    // Both attempts come from one process, so the lock must exclude a second holder there too.
    std::optional<InstanceLock> first(dir.Path());
    const std::string refusal = RefusalOf(dir.Path());
    EXPECT_NE(refusal.find("another copy of the game is running"), std::string::npos) << refusal;
    EXPECT_NE(refusal.find(dir.Path().string()), std::string::npos) << refusal;

    // Another directory is independent.
    const TempDir other;
    EXPECT_NO_THROW(InstanceLock{other.Path()});

    first.reset();
    EXPECT_NO_THROW(InstanceLock{dir.Path()});
}

TEST(InstanceLock, CreatesAMissingDirectory) {
    const TempDir dir;
    const auto dataDir = dir.Path() / "share" / "roduza";
    const InstanceLock lock(dataDir);
    EXPECT_TRUE(std::filesystem::is_directory(dataDir));
}

TEST(InstanceLock, ADirectoryThatCannotBeMadeIsRefusedWithNothingLeft) {
    const TempDir dir;
    engine::WriteFile(dir.Path() / "file", "not a folder");
    // The last one fails only after its first folder was made, which must go again.
    for (const auto& dataDir :
         {dir.Path() / "file", dir.Path() / "file" / "roduza", dir.Path() / "new" / std::string(300, 'n')}) {
        SCOPED_TRACE(dataDir.string());
        const std::string refusal = RefusalOf(dataDir);
        EXPECT_FALSE(refusal.empty());
        EXPECT_EQ(refusal.find('\n'), std::string::npos);
    }
    // Only what the test made is there.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
    EXPECT_EQ(*engine::ReadFile(dir.Path() / "file"), "not a folder");
}
