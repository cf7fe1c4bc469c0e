#include "app/RegisterAllTypes.h"
#include "core/res/ResManager.h"
#include "engine/physics/Collider.h"
#include "engine/render/scene/MeshRenderer.h"
#include "engine/render/scene/ModelAsset.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Template.h"
#include "engine/widgets/Tweener.h"
#include "missions/MissionFixture.h"
#include "missions/props/MissionProps.h"
#include "support/FreshProcess.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

/// The shipped templates of the spawn rows' props, as the spawner copies them. Every type of the game is
/// registered for them, which no test after them in the process may meet (a test's own stand-in for a screen
/// takes the screen's name), so they run in a process of their own.
class ItemTemplates : public MissionTest {
protected:
    static void LoadTemplates() {
        RegisterAllTypes();
        engine::Resources::SetRoot(ASSET_DIR);
        engine::AddTemplateLoader();
        engine::AddRenderAssetLoaders();
    }
};

TEST_F(ItemTemplates, EveryPropOfTheRowsCarriesItsSpawnedItemAndSleeps) {
    InAFreshProcess([&] {
        LoadTemplates();
        struct Case {
            std::string path;
            std::string item;
            bool shown;  // It has something to see, and a collider for shots or contacts.
        };
        const std::vector<Case> cases = {
            {"EventTriggerBox", "EventTriggerItem", false},
            {"EventTrigger", "EventTriggerItem", false},
            {"ZRandomCloneItem", "ZRandomCloneItem", false},
            {"ZRandomSortItem", "ZRandomSortItem", false},
            {"PositionItem", "PositionItem", false},
            {"RandomTarget", "RandomTarget", false},
            {"road_barrier_01", "RoadBlockItem", true},
            {"oildrum_01", "ExplodeItem", true},
            {"shootingrang_wall01", "Item", true},
            {"flag_01", "Item", true},
            {"shooting_range_01", "TargetItem", true},
            {"rostrum_01", "Item", true},
            {"Soccer/SoccerMachine", "SoccerMachine", true},
            {"Soccer/soccer_02", "Soccer", true},
            {"Soccer/SoccerTarget", "SoccerTarget", false},
            {"Soccer/SoccerBounds", "SoccerBounds", false},
            {"Soccer/SoccerBounds_01", "SoccerBounds", false},
            {"Easter/EasterEgg", "EasterEgg", true},
            {"Easter/EasterEggs", "EasterEggs", true},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.path);
            engine::GameObject* made = nullptr;
            try {
                made = ResManager::Instantiate("items/" + c.path);
            } catch (const std::exception& error) {
                ADD_FAILURE() << error.what() << testing::PrintToString(log.Lines(engine::LogLevel::Error));
            }
            ASSERT_NE(made, nullptr);
            EXPECT_FALSE(made->IsActiveSelf()) << "spawned asleep, woken by its row";
            auto* item = made->GetComponent<AbsSpawnItem>();
            ASSERT_NE(item, nullptr);
            EXPECT_EQ(engine::TypeRegistry::Get().Find(typeid(*item))->Name(), c.item);
            const auto colliders = made->GetComponentsInChildren<engine::Collider>(true);
            if (c.shown) {
                EXPECT_FALSE(colliders.empty());
                EXPECT_FALSE(made->GetComponentsInChildren<engine::MeshRenderer>(true).empty());
            }
            for (engine::Collider* collider : colliders) {
                // Volumes are on the layer that the aim ray passes through.
                if (collider->IsTrigger())
                    EXPECT_EQ(collider->GetGameObject()->GetLayer(), engine::Layers::FromName("Nav"));
            }
        }
        auto* board = ResManager::InstantiateComponent<TargetItem>("items/shooting_range_01");
        ASSERT_TRUE(board->tweenRotation) << "the board swings on its own part";
    });
}

}  // namespace
