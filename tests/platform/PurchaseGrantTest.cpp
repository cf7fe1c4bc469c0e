/*
 * Checks that RoduzaOrrinHandler pays out a purchase, whether it finds one pending in the "AAA"
 * preference at start-up or a host message announces it. Each test opens the game data, adds the
 * component to a "_Global" object, runs time past the grant's delay and compares item counts with
 * those read earlier.
 */
#include <gtest/gtest.h>

#include "core/CoreFixture.h"
#include "data/GameData.h"
#include "data/RegisterDataTypes.h"
#include "data/context/GameContext.h"
#include "data/db/FenraSqliteHelper.h"
#include "data/records/Records.h"
#include "engine/app/PlayerPrefs.h"
#include "platform/RegisterPlatformTypes.h"
#include "platform/messages/OrrinHandler.h"
#include "platform/messages/RoduzaOrrinHandler.h"
#include "support/TempDir.h"

namespace {

class PurchaseGrantTest : public CoreTest {
protected:
    PurchaseGrantTest() {
        RegisterDataTypes();
        RegisterPlatformTypes();
        FenraSqliteHelper::SetDataPath(data.Path());
    }
    // Members are destroyed after this body, so the game data is cleared while the temporary
    // directory still exists.
    ~PurchaseGrantTest() override { GameData::Clear(); }

    int Cash() { return GameData::Instance().GetItemInfo("item01")->count; }

    TempDir data;
};

TEST_F(PurchaseGrantTest, APendingCashPackIsGrantedOnceWhenTheGameStartsAgain) {
    GameData::Instance();
    const int cash = Cash();
    const int vip = GameContext::Instance().st_vippoint();
    // What the host left when the game ended between its confirmation and the grant.
    engine::PlayerPrefs::SetInt("AAA", 0);

    engine::GameObject::Create("_Global")->AddComponent<RoduzaOrrinHandler>();
    RunSeconds(0.3f);
    EXPECT_EQ(Cash(), cash);  // The grant waits 0.4 s.
    // This makes 0.6 s in all, past the 0.4 s wait.
    RunSeconds(0.3f);
    EXPECT_EQ(Cash(), cash + 5000);
    EXPECT_EQ(GameContext::Instance().st_vippoint(), vip + 20);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("AAA"));
    // Another second gives a repeated grant time to show.
    RunSeconds(1);
    EXPECT_EQ(Cash(), cash + 5000);
}

TEST_F(PurchaseGrantTest, HostMessagesGrantByProductAndAlwaysForgetThePendingOne) {
    GameData::Instance();
    engine::GameObject::Create("_Global")->AddComponent<RoduzaOrrinHandler>();
    runtime.RunFrame();
    const int cash = Cash();
    const int gold = GameData::Instance().GetItemInfo("item02")->count;
    const auto golds = GameData::Instance().SelectAll<Golds>();
    ASSERT_GE(golds.size(), 2u);

    for (const char* product : {"7", "16"}) {
        engine::PlayerPrefs::SetInt("AAA", std::stoi(product));
        // The message carries the product as a string, while the preference holds the same number
        // as an integer.
        runtime.PostMessage("OrrinHandler", "PurchaseSuccess", {engine::Value(std::string(product))});
        RunSeconds(0.6f);
        EXPECT_FALSE(engine::PlayerPrefs::HasKey("AAA")) << product;
    }
    EXPECT_EQ(Cash(), cash);
    // A lower bound over both messages together, so exact gold amounts are not fixed here.
    EXPECT_GE(GameData::Instance().GetItemInfo("item02")->count, gold + 1);
}

}  // namespace
