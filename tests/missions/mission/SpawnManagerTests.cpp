/*
 * Checks how the spawner turns a mission's rows into sleeping items, wakes them by their
 * conditions, and answers questions about them. Templates are added to the resources under the
 * paths that the rows name; Init then makes the first row at once and the others over the
 * following frames, and reports when it is done. A condition is looked at when the context is
 * written, so tests write the kill count to wake items. Operators and cloners depend on other rows
 * and have to wait for them, which the later tests trace frame by frame.
 */
#include "missions/SpawnManager.h"

#include "data/context/GameContext.h"
#include "data/records/SpawnInfo.h"
#include "engine/navigation/PathFollower.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TypeBuilder.h"
#include "gameplay/npc/AbsManController.h"
#include "gameplay/npc/AbsSpawnItem.h"
#include "gameplay/npc/PathOperator.h"
#include "missions/MissionFixture.h"
#include "missions/props/MissionProps.h"
#include "missions/props/Placement.h"

#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

/// A spawned item that counts its wake-ups.
class CountingItem : public AbsSpawnItem {
public:
    void WakeUp() override {
        // Counted before the base runs, so a repeated call shows up even if the base would do
        // nothing with it.
        ++wakes;
        AbsSpawnItem::WakeUp();
    }
    int wakes = 0;
    static void Reflect(engine::TypeBuilder<CountingItem>& type) { type.Base<AbsSpawnItem>(); }
};

/// An operator that looks its target up the moment it wakes, as one without a delay does.
class SeekingOperator : public AbsOperator {
public:
    void WakeUp() override {
        // This goes straight to AbsSpawnItem and past AbsOperator, so the lookup happens within
        // the call. It finds the target if that row has been made by then and is not tried again
        // later.
        AbsSpawnItem::WakeUp();
        targetItem = engine::Ref<AbsSpawnItem>(FindSpawnItem(targetId));
    }
    static void Reflect(engine::TypeBuilder<SeekingOperator>& type) { type.Base<AbsOperator>(); }
};

// Both item types are registered and their templates stored before a test fills in its rows. The
// spawner is the shared instance, and loaded counts the calls of onLoaded in the tests that set
// it.
class SpawnManagerTest : public MissionTest {
protected:
    SpawnManagerTest() {
        engine::RegisterType<CountingItem>("CountingItem");
        GameContext::Instance().Prepare();
        auto origin = engine::GameObject::CreateDetached("counting");
        origin->AddComponent<CountingItem>();
        origin->SetActive(false);  // Templates are stored asleep.
        // This is the default path in Row, so a row that names no other template becomes a
        // CountingItem.
        engine::Resources::Add(typeid(engine::GameObject), "items/counting", origin);
        engine::RegisterType<SeekingOperator>("SeekingOperator");
        auto op = engine::GameObject::CreateDetached("operator");
        op->AddComponent<SeekingOperator>();
        op->SetActive(false);
        engine::Resources::Add(typeid(engine::GameObject), "items/operator", op);
    }

    static std::shared_ptr<SpawnInfo> Row(const std::string& id, const std::string& condition,
                                          const std::string& tag = "", const std::string& path = "items/counting") {
        auto row = std::make_shared<SpawnInfo>();
        row->ID = id;
        row->path = path;
        row->gen_condition = condition;
        row->tag = tag;
        // The three numbers are read as x, y and z, so an item made from this row stands at (1, 2,
        // 3) unless a test overwrites the text.
        row->spawn_position = "1_2_3";
        return row;
    }
    // Gives null both when there is no such row and when its item is of another type.
    CountingItem* Item(const std::string& id) { return dynamic_cast<CountingItem*>(spawner.GetSpawnItem(id)); }
    // The write itself makes the conditions be checked, even if the value is the one already
    // stored.
    void Kills(int count) { GameContext::Instance().og_kill_count(count); }

    SpawnManager& spawner = SpawnManager::Instance();
    int loaded = 0;
};

TEST_F(SpawnManagerTest, RowsBecomeSleepingItemsOneAFrame) {
    spawner.spawnInfos = {Row("M_1", "og_kill_count>=1"), nullptr, Row("M_2", "og_kill_count>=1"),
                          Row("M_3", "", "", "items/missing")};
    spawner.onLoaded = [this] { ++loaded; };
    // Init makes M_1. The first frame passes over the empty row and makes M_2, the second is spent
    // on M_3, whose template is missing, and the third reports that loading is done. A failed row
    // therefore takes its turn like any other and does not stop the rest.
    spawner.Init();
    ASSERT_EQ(spawner.spawnItems.size(), 1u);  // Row 0 inside the call; the empty row costs no frame.
    runtime.RunFrames(1);
    EXPECT_EQ(spawner.spawnItems.size(), 2u);
    EXPECT_EQ(loaded, 0);
    runtime.RunFrames(1);
    EXPECT_EQ(loaded, 0);
    runtime.RunFrames(1);
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(spawner.spawnItems.size(), 2u);                           // The row without a template has no entry...
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "items/missing"), 1);  // ...and says why.

    CountingItem* item = Item("M_2");
    ASSERT_TRUE(item);
    EXPECT_EQ(item->GetGameObject()->GetName(), "_M_2_CountingItem");
    EXPECT_EQ(item->GetGameObject()->GetParent(), spawner.GetGameObject());
    EXPECT_EQ(item->GetTransform()->GetPosition(), engine::Vec3(1, 2, 3));
    EXPECT_FALSE(item->GetGameObject()->IsActiveSelf());
    EXPECT_FALSE(item->awake);
    EXPECT_EQ(spawner.GetSpawnItem<CountingItem>(), Item("M_1"));
    EXPECT_EQ(spawner.GetSpawnItems<CountingItem>().size(), 2u);
    // IDs are matched with their case, so m_2 does not find M_2.
    EXPECT_EQ(spawner.GetSpawnItem("m_2"), nullptr);
}

TEST_F(SpawnManagerTest, AMissionWithoutRowsIsLoadedAtOnce) {
    spawner.onLoaded = [this] { ++loaded; };
    spawner.Init();
    EXPECT_EQ(loaded, 1);
}

TEST_F(SpawnManagerTest, ARowWhoseConditionDoesNotReadSleepsAndTheMissionStillLoads) {
    // The first condition has no number after its operator. The item is still made and listed,
    // with one error naming its row, but the write below wakes M_2 alone.
    spawner.spawnInfos = {Row("M_1", "og_kill_count>="), Row("M_2", "og_kill_count>=1")};
    spawner.onLoaded = [this] { ++loaded; };
    spawner.Init();
    runtime.RunFrames(2);
    EXPECT_EQ(loaded, 1);
    ASSERT_EQ(spawner.spawnItems.size(), 2u);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "M_1"), 1);
    Kills(1);
    EXPECT_EQ(Item("M_1")->wakes, 0);
    EXPECT_EQ(Item("M_2")->wakes, 1);
    spawner.Clear();  // Releasing it does not stumble over the condition again.
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "M_1"), 1);
}

TEST_F(SpawnManagerTest, ARowWakesAtAWriteWhileItsConditionHoldsAndOnlyOnce) {
    Kills(3);  // Holds already when armed: that wakes nothing.
    auto shared = Row("M_1", "og_kill_count>=1");
    spawner.spawnInfos = {shared, Row("M_2", "og_kill_count>=5")};
    spawner.Init();
    runtime.RunFrames(2);
    // The entry is appended behind the two rows, at index 2. Both entries share one row and one
    // condition, and the single write below has to wake both.
    spawner.Spawn(shared, false);  // A second entry of the same row.
    ASSERT_EQ(spawner.spawnItems.size(), 3u);
    EXPECT_EQ(Item("M_1")->wakes, 0);

    // The count was 3 already. Writing the same value again is enough to wake the two entries of
    // M_1, while M_2 still waits for 5.
    Kills(3);
    auto* first = dynamic_cast<CountingItem*>(spawner.spawnItems[0].TryGet());
    auto* second = dynamic_cast<CountingItem*>(spawner.spawnItems[2].TryGet());
    EXPECT_EQ(first->wakes, 1);
    EXPECT_EQ(second->wakes, 1);
    EXPECT_TRUE(first->awake);
    EXPECT_TRUE(first->GetGameObject()->IsActiveSelf());
    EXPECT_EQ(Item("M_2")->wakes, 0);

    Kills(5);
    EXPECT_EQ(first->wakes, 1);
    EXPECT_EQ(Item("M_2")->wakes, 1);
    // A direct call on an item that is already awake is ignored as well.
    spawner.WakeUp(Item("M_2"));
    EXPECT_EQ(Item("M_2")->wakes, 1);

    spawner.Clear();
    auto late = Row("M_3", "og_kill_count>=1");
    // After Clear the spawner still makes an item, but writes no longer wake it, even though 6
    // meets the condition of at least 1.
    spawner.Spawn(late, false);
    Kills(6);
    EXPECT_EQ(Item("M_3")->wakes, 0);  // Released rows call back no more.
}

TEST_F(SpawnManagerTest, TheLastTargetIsTheOnlyLiveOneLeft) {
    // These rows have no condition and stay asleep throughout. A sleeping target counts as live;
    // what takes it out of the count is its component being disabled.
    spawner.spawnInfos = {Row("T_1", "", SpawnInfo::TAG_TARGET), Row("T_2", "", SpawnInfo::TAG_TARGET),
                          Row("C_1", "", "Civilian")};
    spawner.Init();
    runtime.RunFrames(3);
    CountingItem* one = Item("T_1");
    CountingItem* two = Item("T_2");
    CountingItem* civilian = Item("C_1");
    EXPECT_FALSE(spawner.IsLastTarget(one));  // Two live targets, one of them asleep.
    EXPECT_FALSE(spawner.IsLastTarget(two));
    two->SetEnabled(false);  // Dead.
    EXPECT_TRUE(spawner.IsLastTarget(one));
    EXPECT_FALSE(spawner.IsLastTarget(two));
    EXPECT_FALSE(spawner.IsLastTarget(civilian));
    // The hook leads from a part that was hit to the person it belongs to. The head is not in the
    // spawner's list and is judged as T_1, the last live target.
    SpawnManager::sTargetOf = [one](AbsItem* item) -> AbsItem* { return item->GetName() == "head" ? one : nullptr; };
    auto* head = engine::GameObject::Create("head")->AddComponent<CountingItem>();
    EXPECT_TRUE(spawner.IsLastTarget(head));
    // The hook is static and holds a pointer to an item of this test, so it must be taken down
    // before the fixture ends.
    SpawnManager::sTargetOf = nullptr;

    EXPECT_EQ(spawner.GetEnemy(AbsItem::Group::ManGood), nullptr);
    EXPECT_EQ(spawner.GetEnemy(AbsItem::Group::Player), nullptr);
}

TEST_F(SpawnManagerTest, AnOperatorWokenBeforeItsVehicleWaitsUntilTheVehicleIsMade) {
    auto op = Row("M_1", "og_kill_count>=0", "", "items/operator");
    // The JSON keys are written into the item's fields of the same name, here targetId.
    op->more = R"({"targetId":"M_3"})";
    spawner.spawnInfos = {op, Row("M_2", "og_kill_count>=0"), Row("M_3", "og_kill_count>=0")};
    spawner.Init();
    // Init has made M_1 alone. The write marks the operator as awake, but its object stays
    // inactive through the frame that makes M_2 and is switched on in the frame that makes M_3.
    Kills(0);  // The operator's condition holds while its vehicle is still two rows away.
    auto* seeking = dynamic_cast<SeekingOperator*>(spawner.GetSpawnItem("M_1"));
    ASSERT_TRUE(seeking);
    EXPECT_TRUE(seeking->awake);
    runtime.RunFrames(1);
    EXPECT_FALSE(seeking->GetGameObject()->IsActiveSelf()) << "still waiting for M_3";
    runtime.RunFrames(1);
    EXPECT_TRUE(seeking->GetGameObject()->IsActiveSelf());
    // SeekingOperator looks its target up in WakeUp and nowhere else, so a filled targetItem shows
    // that WakeUp ran once M_3 existed.
    EXPECT_EQ(seeking->targetItem.TryGet(), spawner.GetSpawnItem("M_3"));
}

TEST_F(SpawnManagerTest, APlacerWokenBeforeItsItemAndMarkersPlacesItsCopyOnceEveryRowIsMade) {
    for (const auto& [path, make] : std::vector<std::pair<std::string, std::function<void(engine::GameObject&)>>>{
             {"items/clone", [](engine::GameObject& o) { o.AddComponent<ZRandomCloneItem>(); }},
             {"items/marker", [](engine::GameObject& o) { o.AddComponent<PositionItem>(); }}}) {
        auto origin = engine::GameObject::CreateDetached(path);
        make(*origin);
        origin->SetActive(false);
        engine::Resources::Add(typeid(engine::GameObject), path, origin);
    }
    auto placer = Row("M_1", "og_kill_count>=0", "", "items/clone");
    placer->more = R"({"cloneCount":"1","cloneId":"M_2","positionGroup":"0"})";
    auto marker = Row("M_3", "og_kill_count>=0", "", "items/marker");
    marker->spawn_position = "7_0_9";
    // M_2 is there to be copied, and its condition of 99 kills is not met, so it sleeps on. After
    // the first frame it exists but the marker does not, and the placer has to keep waiting.
    spawner.spawnInfos = {placer, Row("M_2", "og_kill_count>=99"), marker};
    spawner.Init();
    Kills(0);  // The placer's condition holds while what it copies and where it puts it are still to come.
    runtime.RunFrames(1);
    EXPECT_EQ(spawner.GetSpawnItem("M_2_0"), nullptr) << "no copy while rows are still to be made";
    runtime.RunFrames(3);
    AbsSpawnItem* copy = spawner.GetSpawnItem("M_2_0");
    ASSERT_TRUE(copy) << "the copy is made once every row is there";
    EXPECT_TRUE(copy->awake);
    // The copy takes the marker's place, not the (1, 2, 3) of the row it was copied from.
    EXPECT_EQ(copy->GetTransform()->GetPosition(), engine::Vec3(7, 0, 9));
}

TEST_F(SpawnManagerTest, APathTemplateBecomesTheOperatorItsNameSaysWithItsNodesInOrder) {
    // The template is a bare object without an operator component. The ending of its name,
    // WalkPathOperator, decides which type the spawner adds.
    auto path = engine::GameObject::CreateDetached("_M_1_WalkPathOperator");
    for (const char* name : {"node_02", "node_01", "node_03"}) {
        auto node = engine::GameObject::CreateDetached(name);
        // The seventh character is the node's digit, so node_02 is placed at x = 2. The nodes are
        // added as 2, 1, 3, and the path must list them as 1, 2, 3.
        node->GetTransform()->SetLocalPosition({float(name[6] - '0'), 0, 0});
        node->GetTransform()->SetParent(path->GetTransform(), false);
    }
    engine::Resources::Add(typeid(engine::GameObject), "items/PathOperators/_M_1_WalkPathOperator", path);
    auto row = Row("M_1", "", "", "items/PathOperators/_M_1_WalkPathOperator");
    // Numbers arrive as text in this JSON; the duration "8" is read into a numeric field.
    row->more = R"({"targetId":"M_9","duration":"8"})";
    spawner.spawnInfos = {row};
    spawner.Init();
    auto* walk = dynamic_cast<WalkPathOperator*>(spawner.GetSpawnItem("M_1"));
    ASSERT_TRUE(walk);
    EXPECT_EQ(walk->targetId, "M_9");
    EXPECT_EQ(walk->duration, 8);
    ASSERT_TRUE(walk->tweenPath);
    EXPECT_EQ(walk->tweenPath->nodes, (std::vector<engine::Vec3>{{1, 0, 0}, {2, 0, 0}, {3, 0, 0}}));
    EXPECT_EQ(walk->GetGameObject()->GetName(), "_M_1_WalkPathOperator");
}

TEST_F(SpawnManagerTest, APersonSleepsUndressedInPlayButStandsReadyWhenLaidOutForEditing) {
    auto person = engine::GameObject::CreateDetached("person");
    person->AddComponent<NormalManController>();
    person->SetActive(false);
    engine::Resources::Add(typeid(engine::GameObject), "items/person", person);
    for (const bool editing : {false, true}) {
        SCOPED_TRACE(editing ? "laid out for editing" : "in play");
        // Both items stay in the same spawner, so each pass needs its own ID for the lookup to
        // find the right one.
        const std::string id = editing ? "M_2" : "M_1";
        spawner.Spawn(Row(id, "og_kill_count>=1", "", "items/person"), editing);
        auto* man = dynamic_cast<AbsManController*>(spawner.GetSpawnItem(id));
        ASSERT_TRUE(man);
        // Laying out for editing sets the person up and shows it at once. In play both are left
        // for later, and in neither case does the item count as awake.
        EXPECT_EQ(man->inited, editing);
        EXPECT_EQ(man->GetGameObject()->IsActiveSelf(), editing);
        EXPECT_EQ(man->GetTransform()->GetPosition(), engine::Vec3(1, 2, 3));
        EXPECT_FALSE(man->awake);
    }
}

}  // namespace
