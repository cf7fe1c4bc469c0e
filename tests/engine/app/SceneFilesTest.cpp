/*
 * Checks how SceneFiles maps a requested name to a scene, first on the game's own scene folder and
 * then on damaged or absent input. Find gives no value for a name that starts nothing, and
 * KnownNames returns a sorted list.
 */
#include "app/SceneFiles.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "support/TempDir.h"

using ::testing::Contains;
using ::testing::Not;

TEST(SceneFiles, TheGamesScenesStartByTheirOwnNameOrByTheTestScriptTheyHold) {
    const SceneFiles files(std::filesystem::path(TESTS_DIR).parent_path() / "content" / "scenes");
    struct Case {
        const char* name;
        std::optional<std::string> scene;
    };
    // TaskTest leads to the scene TestTasks, while LightmapItem and GameManager start nothing.
    for (const Case& c : {Case{"Playing", "Playing"}, Case{"TestTasks", "TestTasks"}, Case{"TaskTest", "TestTasks"},
                          Case{"ThreadTest", "TestThread"}, Case{"CrFSMTest", "TestFramework"},
                          Case{"TestLightMap", "TestLightMap"}, Case{"LightmapItem", std::nullopt},
                          Case{"GameManager", std::nullopt}, Case{"Nope", std::nullopt}, Case{"", std::nullopt}}) {
        EXPECT_EQ(files.Find(c.name), c.scene) << c.name;
    }
    const auto known = files.KnownNames();
    EXPECT_THAT(known, Contains("Loading"));
    EXPECT_THAT(known, Contains("TaskTest"));
    EXPECT_THAT(known, Not(Contains("LightmapItem")));
    EXPECT_TRUE(std::ranges::is_sorted(known));
}

TEST(SceneFiles, ABrokenOrMissingFolderStartsNothingAndThrowsNothing) {
    TempDir folder;
    // The temporary stream closes at the end of the statement, so the cut-off JSON is on disk
    // before SceneFiles reads the folder.
    std::ofstream(folder.Path() / "TestBroken.json") << "{ \"objects\": [ { \"name\": ";
    std::ofstream(folder.Path() / "TestOdd.json")
        << R"({ "objects": [ 3, { "name": 4 }, { "name": "A", "components": [] } ] })";
    const SceneFiles files(folder.Path());
    // The file name alone makes a scene findable, even when its content cannot be parsed.
    EXPECT_EQ(files.Find("TestBroken"), "TestBroken");
    EXPECT_EQ(files.Find("A"), std::nullopt);
    EXPECT_EQ(SceneFiles(folder.Path() / "gone").KnownNames(), std::vector<std::string>{});
}
