#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/singletons/Singleton.h"
#include "data/GameData.h"
#include "data/db/FenraSqliteHelper.h"
#include "engine/app/PlayerPrefs.h"
#include "engine/scene/Resources.h"

namespace {

/// Puts back, after each test, what the game keeps for the whole process, so that a test program run whole
/// gives every test the process that one of its own would: the game data and where it lives, the singletons,
/// the preferences kept in memory and the loaded assets.
class FreshProcessState : public testing::EmptyTestEventListener {
    void OnTestEnd(const testing::TestInfo&) override {
        engine::Resources::ClearCache();
        GameData::Clear();
        FenraSqliteHelper::SetDataPath({});
        SingletonRegistry::DestroyAll();
        engine::PlayerPrefs::Use(nullptr);
        engine::PlayerPrefs::DeleteAll();
    }
};

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleMock(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new FreshProcessState);
    return RUN_ALL_TESTS();
}
