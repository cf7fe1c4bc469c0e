/*
 * Checks the mission props one kind at a time by building them in code, listing them with the
 * spawner and sending them the messages that play would send. Spawned makes an item without waking
 * it, so a test can set its fields before calling WakeUp. Results are read from the context's
 * counters and keys, from the props' own state, and from two helpers that note the events and
 * rules reaching them. Delayed effects such as blasts need simulated time to pass before they can
 * be seen.
 */
#include "core/messages/SWValue.h"
#include "data/context/GameContext.h"
#include "data/records/SpawnInfo.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TypeBuilder.h"
#include "engine/widgets/Tweener.h"
#include "gameplay/npc/AITrigger.h"
#include "gameplay/npc/AbsManController.h"
#include "missions/MissionBuilder.h"
#include "missions/MissionFixture.h"
#include "missions/SpawnManager.h"
#include "missions/props/MissionProps.h"
#include "missions/props/Placement.h"
#include "missions/props/Soccer.h"

#include <gtest/gtest.h>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

using namespace engine;

namespace {

/// Hears the events that props tell it.
class Listener : public AbsSpawnItem {
public:
    std::vector<std::string> events;
    static void Reflect(TypeBuilder<Listener>& type) { type.Base<AbsSpawnItem>(); }

protected:
    void OnMessage(IMessageHandler* source, Switch& message, const Args* messages) override {
        message.Case(MessageType::OnEventTrigger, [this](const std::string& event) { events.push_back(event); });
        // The base handling still runs after the event is noted, so the listener otherwise behaves
        // as a plain spawned item.
        AbsSpawnItem::OnMessage(source, message, messages);
    }
};

/// Notes when its rules fire.
class RecordingKeeper : public KeepRotationItem {
public:
    int fired = 0;
    void OnAITrigger(AbsAITrigger& trigger) override {
        ++fired;
        trigger.Triggered();
    }
};

// The message log, time and runtime come from the base fixture; this one adds the context and
// quick ways to make and hit props.
class PropTest : public MissionTest {
protected:
    PropTest() {
        RegisterType<Listener>("PropListener");
        GameContext::Instance().Prepare();
    }

    /// A spawned item of the kind, listed with the spawner under its row.
    template <class T>
    T* Spawned(const std::string& id, Vec3 at = {}, const std::string& group = "") {
        // The item is made as a child of the spawner and entered in its list, because props such
        // as the cloner find others there by ID. The row holds just an ID and a group, so a test
        // that needs a rule or another value fills it in before waking the item.
        GameObject* object = GameObject::Create("_" + id).Get();
        object->GetTransform()->SetParent(spawner.GetTransform());
        object->GetTransform()->SetPosition(at);
        T* item = object->AddComponent<T>();
        item->spawnInfo = std::make_shared<SpawnInfo>();
        item->spawnInfo->ID = id;
        item->spawnInfo->group_id = group;
        spawner.spawnItems.emplace_back(item);
        return item;
    }
    int Count(const std::string& key) { return GameContext::Instance().GetKv<int>(key); }
    static void Hit(AbsItem* item, Vec3 point = {}, Vec3 normal = {0, 0, -1}) {
        item->Handle(nullptr, MessageType::OnHit, Args{point, normal});
    }

    SpawnManager& spawner = SpawnManager::Instance();
};

TEST_F(PropTest, RangeTargetsStandUpAndCountTheirFalls) {
    // The group is written as a decimal, yet the counter's key below is group_3_killed: the
    // fraction does not become part of the key.
    auto* board = Spawned<TargetItem>("T_1", {}, "3.0");
    auto* tween = board->GetGameObject()->AddComponent<TweenRotation>();
    board->tweenRotation = Ref<TweenRotation>(tween);
    board->WakeUp();
    EXPECT_EQ(tween->from, Vec3(90, 0, 0));
    EXPECT_EQ(tween->duration, 2);
    EXPECT_LE(std::abs(board->GetTransform()->GetPosition().x), 1.0f) << "scattered by up to a metre";
    const Args shot{5};
    const auto lethal = board->Handle<std::shared_ptr<SWValue<bool>>>(nullptr, MessageType::IsLastShot, &shot);
    EXPECT_TRUE(lethal && lethal->value) << "every shot fells a board";

    Hit(board);
    Hit(board);
    EXPECT_EQ(tween->to, Vec3(90, 0, 0)) << "it falls";
    EXPECT_EQ(Count("group_3_killed"), 1) << "a fallen board counts once";
    EXPECT_EQ(GameContext::Instance().og_kill_count(), 1);

    auto* heads = Spawned<TargetItemWithHead>("T_2");
    heads->WakeUp();
    // Unlike the plain board, which counts one fall for two hits, this kind counts both. The total
    // goes from 1 to 3, and the counter without a group reaches 2.
    Hit(heads);
    Hit(heads);
    EXPECT_EQ(Count("group__killed"), 2) << "no group: nothing between the underscores";
    EXPECT_EQ(GameContext::Instance().og_kill_count(), 3);
}

TEST_F(PropTest, DrumsSetEachOtherOffAndBlastOnceEach) {
    auto* first = Spawned<ExplodeItem>("D_1", {0, 0, 0});
    auto* second = Spawned<ExplodeItem>("D_2", {4, 0, 0});
    auto* near = Spawned<Listener>("P_1", {2, 0, 0});
    for (AbsSpawnItem* item : std::initializer_list<AbsSpawnItem*>{first, second, near}) {
        item->GetGameObject()->AddComponent<BoxCollider>();
        item->WakeUp();
    }
    int damages = 0;
    // The comparison adds 1 for a damage message and 0 for any other kind, so hits and triggers do
    // not disturb the count.
    near->handleListener.Add(
        [&](AbsItem*, IMessageHandler*, MessageType type, const Args*) { damages += type == MessageType::OnDamage; });
    first->Handle(nullptr, MessageType::OnDamage, Args{10});
    // This second damage comes before the first blast has gone off. The listener still receives a
    // single damage from this drum, so an exploded drum starts no second blast.
    first->Handle(nullptr, MessageType::OnDamage, Args{10});
    EXPECT_TRUE(first->exploded);
    EXPECT_FALSE(first->GetGameObject()->IsActiveSelf()) << "gone at once, its blast to follow";
    EXPECT_FALSE(second->exploded);
    // A blast follows its damage after a short delay. The first falls within these 0.15 s and
    // damages both the listener and the second drum, whose own blast then falls within the next
    // 0.15 s.
    RunSeconds(0.15f);
    EXPECT_TRUE(second->exploded) << "caught in the first blast";
    EXPECT_EQ(damages, 1);
    RunSeconds(0.15f);
    EXPECT_EQ(damages, 2) << "and hit again by the second";
}

TEST_F(PropTest, ATriggerVolumeTellsWhoeverEntersItsEvent) {
    auto* volume = Spawned<EventTriggerItem>("V_1");
    auto* walker = Spawned<Listener>("W_1");
    // Sent before eventTrigger is set, so the walker hears the default E_Arrive; the same message
    // afterwards carries E_7.
    volume->Handle(walker, MessageType::OnTriggerEnter, Args{Ref<Collider>()});
    volume->eventTrigger = "E_7";
    volume->Handle(walker, MessageType::OnTriggerEnter, Args{Ref<Collider>()});
    EXPECT_EQ(walker->events, (std::vector<std::string>{"E_Arrive", "E_7"}));
}

TEST_F(PropTest, CopiesLandOnRandomSpotsAndTakeNumberedRows) {
    auto* origin = Spawned<Listener>("M_SpawnInfo_002");
    origin->GetGameObject()->SetActive(false);
    std::vector<PositionItem*> spots;
    for (int i = 0; i < 4; ++i) {
        auto* spot = Spawned<PositionItem>("S_" + std::to_string(i), {float(i) * 10, 0, 0});
        // The cloner considers markers of its own group. The four spots are in group 1, while the
        // one made after the loop stays in group 0 and must not receive a copy.
        spot->positionGroup = 1;
        spots.push_back(spot);
    }
    Spawned<PositionItem>("S_other", {99, 0, 0});  // Group 0.

    auto* all = Spawned<ZRandomCloneItem>("C_1");
    all->cloneId = "M_SpawnInfo_002";
    // As many copies as spots makes the outcome predictable: copy 0 stands at x = 0, copy 1 at 10,
    // copy 2 at 20 and copy 3 at 30.
    all->cloneCount = 4;
    all->positionGroup = 1;
    all->WakeUp();
    for (int i = 0; i < 4; ++i) {
        auto* copy = spawner.GetSpawnItem("M_SpawnInfo_002_" + std::to_string(i));
        ASSERT_TRUE(copy) << i;
        EXPECT_EQ(copy->GetTransform()->GetPosition(), spots[std::size_t(i)]->GetTransform()->GetPosition())
            << "as many as spots: each once, in order";
        EXPECT_TRUE(copy->awake && copy->GetGameObject()->IsActiveSelf());
    }
    EXPECT_FALSE(origin->GetGameObject()->IsActiveSelf()) << "the origin is hidden again";
    EXPECT_EQ(origin->spawnInfo->ID, "M_SpawnInfo_002") << "so later copiers find it";

    auto* one = Spawned<ZRandomCloneItem>("C_2");
    // With cloneCount left at its default a single copy is made. Its number starts at 0 again,
    // although the first cloner has already made a copy with that number.
    one->cloneId = "M_SpawnInfo_002";
    one->positionGroup = 1;
    const std::size_t before = spawner.spawnItems.size();
    one->WakeUp();
    EXPECT_EQ(spawner.spawnItems.size(), before + 1);
    EXPECT_EQ(spawner.spawnItems.back()->GetGameObject()->GetName(), "_M_SpawnInfo_002_0");
}

TEST_F(PropTest, ABasketSpillsWhenShotOrSmashedByAThiefButNotByOtherDamage) {
    GameContext& context = GameContext::Instance();
    auto* thief = Spawned<AbsManController>("P_1");
    const struct {
        const char* how;
        IMessageHandler* source;
        MessageType type;
        bool spills;
    } cases[] = {
        {"damage from no one, such as a blast's push", nullptr, MessageType::OnDamage, false},
        {"a thief's smash", thief, MessageType::OnDamage, true},
        {"a shot", nullptr, MessageType::OnHit, true},
    };
    for (const auto& c : cases) {
        auto* basket = Spawned<EasterEggs>(std::string("E_") + c.how);
        GameObject* whole = GameObject::Create("eggs").Get();
        whole->GetTransform()->SetParent(basket->GetTransform());
        basket->eggs = Ref<GameObject>(whole);
        basket->WakeUp();
        // The key is shared by the whole loop, so it is reset before the basket is hit; otherwise
        // the tag from the thief's case would still be there in the next one.
        context.SetKv<std::string>("TMP_TAG", "");
        if (c.type == MessageType::OnHit) {
            Hit(basket);
        } else {
            basket->Handle(c.source, c.type, Args{999999});
        }
        EXPECT_EQ(context.GetKv<std::string>("TMP_TAG") == "EasterEggs", c.spills) << c.how;
        EXPECT_EQ(whole->IsActiveSelf(), !c.spills) << c.how;
    }
}

TEST_F(PropTest, AKickFliesTowardTheAimPointAndAGoalCountsOnce) {
    auto* ball = Spawned<Soccer>("B_1", {0, 0, 0});
    ball->GetGameObject()->AddComponent<SphereCollider>();
    auto* body = ball->GetGameObject()->AddComponent<Rigidbody>();
    // The hit point is the ball's own centre, so it gives no direction, and without a SoccerTarget
    // there is nothing to aim at: the ball stays still.
    ball->Handle(nullptr, MessageType::OnHit, Args{Vec3(0), Vec3(0, 0, -1)});
    EXPECT_EQ(body->GetVelocity(), Vec3(0)) << "a hit at the centre with no aim point";

    Spawned<SoccerTarget>("A_1", {0, 0, 60});
    // Struck from behind at z = -1 with the aim point at z = 60, the ball leaves along positive z
    // at the full kick speed.
    ball->Handle(nullptr, MessageType::OnHit, Args{Vec3(0, 0, -1), Vec3(0, 0, -1)});
    EXPECT_NEAR(body->GetVelocity().z, Soccer::kKickSpeed, 1e-3f);

    auto* goal = Spawned<Goal>("G_1");
    goal->Handle(ball, MessageType::OnTriggerEnter, Args{Ref<Collider>()});
    // The same ball reaches the goal by a second kind of contact. The scored flag set by the first
    // keeps the count at 1.
    goal->Handle(ball, MessageType::OnCollisionEnter, Args{Contact{}});
    EXPECT_EQ(GameContext::Instance().og_goal_count(), 1);
    EXPECT_TRUE(ball->scored);
    RunSeconds(3.2f);
    EXPECT_FALSE(ball->GetGameObject()->IsActiveSelf()) << "put away 3 s after the goal";
}

TEST_F(PropTest, TheTerrainFindsItsNearestOtherPointWithinAThousandMetres) {
    GameObject* root = GameObject::Create("terrain").Get();
    const auto point = [&](const std::string& tag, Vec3 at) {
        GameObject* made = GameObject::Create(tag).Get();
        made->GetTransform()->SetParent(root->GetTransform());
        made->GetTransform()->SetPosition(at);
        auto* p = made->AddComponent<MissionPoint>();
        p->tag = tag;
        return p;
    };
    MissionPoint* a = point("a", {0, 0, 0});
    MissionPoint* b = point("b", {5, 0, 0});
    point("far", {1000, 0, 0});
    // The terrain is added last because it gathers the points among its children as it is added;
    // the three are there without a call to Add.
    auto* terrain = root->AddComponent<MissionTerrain>();
    EXPECT_EQ(terrain->missionPoints.size(), 3u);
    EXPECT_EQ(terrain->FindNearest(*a->GetGameObject()), b) << "itself skipped";
    GameObject* origin = GameObject::Create("origin").Get();
    // From x = 2000 the points lie 2000, 1995 and 1000 m away. The nearest is exactly at the
    // limit, which does not count as within it, so the answer is null.
    origin->GetTransform()->SetPosition({2000, 0, 0});
    EXPECT_EQ(terrain->FindNearest(*origin), nullptr) << "1000 m is too far";
    EXPECT_EQ(terrain->FindMissionPoint("b"), b);
    terrain->Add(b);
    EXPECT_EQ(terrain->missionPoints.size(), 3u);
    // The link is still empty, so neither the gathering at the start nor the repeated Add has set
    // it.
    EXPECT_FALSE(b->missionTerrain) << "a point already there is left as it is";
}

TEST_F(PropTest, AnUprightItemRunsItsClocksTwiceAsFastAndDropsItsRoll) {
    auto* keeper = Spawned<RecordingKeeper>("K_1");
    // The rule is due at 10 s on the item's clock, which runs at double speed. After 4.8 s it
    // reads about 9.6 and nothing fires; after 5.2 s it reads about 10.4 and the rule has fired.
    keeper->spawnInfo->ai_triggers = "10-Idle-True";
    // The roll of 30 degrees has to go to 0 while the heading of 20 stays.
    keeper->GetTransform()->SetEulerAngles({10, 20, 30});
    keeper->WakeUp();
    RunSeconds(4.8f);
    EXPECT_EQ(keeper->fired, 0);
    RunSeconds(0.4f);
    EXPECT_EQ(keeper->fired, 1) << "a rule at 10 s fires about 5 s after waking";
    EXPECT_NEAR(keeper->GetTransform()->GetEulerAngles().z, 0, 1e-3f);
    EXPECT_NEAR(keeper->GetTransform()->GetEulerAngles().y, 20, 1e-3f);
}

}  // namespace
