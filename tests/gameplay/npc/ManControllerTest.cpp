/*
 * Follows people made from the shipped template through clip naming, damage and death, timed and
 * event rules, dressing, walking and shooting. The fixture registers types and asset loaders,
 * listens for warnings and resets the game context; Person then builds one character and wakes it
 * with its rules. Tests run time forward and read the state machine, animation weights, counters
 * or recorded events. Those that walk a person to a point also build a navigation region, which
 * registers itself with the dispatcher.
 */
#include "app/RegisterAllTypes.h"
#include "core/handler/Handler.h"
#include "core/messages/SWValue.h"
#include "core/res/ResManager.h"
#include "data/context/GameContext.h"
#include "data/records/Records.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/scene/MeshRenderer.h"
#include "engine/render/scene/ModelAsset.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Template.h"
#include "framework/events/GameEvents.h"
#include "framework/providers/EventProvider.h"
#include "gameplay/npc/AbsManController.h"
#include "gameplay/npc/NpcFixture.h"

namespace {

/// People made from the shipped template "items/man/man", woken as the spawner wakes them.
class People : public NpcTest {
protected:
    // Types, asset root and loaders have to be in place before Person instantiates the template by
    // its path.
    People() {
        RegisterAllTypes();
        engine::Resources::SetRoot(ASSET_DIR);
        engine::AddTemplateLoader();
        engine::AddRenderAssetLoaders();
        // A warning shown is recorded by its text and a withdrawn one as "-", so the list tells
        // both apart in order.
        warnings = engine::Delegate<void(const NpcWarningEvent&)>(
            [this](const NpcWarningEvent& event) { shown.push_back(event.show ? event.content : "-"); });
        EventProvider::Instance().Register<NpcWarningEvent>(warnings);
        // The context is one shared instance. Without the reset, kills from an earlier test would
        // add to the counts checked here.
        GameContext::Instance().OgReset();
    }
    // The delegate captures this fixture, so it must be taken out of the shared provider before
    // the fixture goes.
    ~People() override { EventProvider::Instance().Unregister<NpcWarningEvent>(warnings); }

    /// A person of the shipped template with these rules, woken, and stood up over its first frames.
    AbsManController& Person(const std::string& id, const std::string& aiTriggers, const std::string& group = "2.0") {
        engine::GameObject* object = ResManager::Instantiate("items/man/man");
        object->SetName(id);
        // Switched off while it gets its id and rules, so that it comes to life in WakeUp with its
        // data complete.
        object->SetActive(false);
        auto* person = object->GetComponent<AbsManController>();
        person->spawnInfo = std::make_shared<SpawnInfo>();
        person->spawnInfo->ID = id;
        person->spawnInfo->ai_triggers = aiTriggers;
        person->spawnInfo->group_id = group;
        // Entered under its id, by which orders such as Kill:v find their victim.
        items[id] = engine::Ref<AbsSpawnItem>(person);
        person->awake = true;
        person->WakeUp();
        return *person;
    }

    /// Records every event that reaches a person, before its rules see it.
    static void Shoot(AbsItem& part, int attack) {
        // The part may be the person or a wrapper on its body, such as the head: both take the
        // same message.
        const Args damage{engine::Value(attack)};
        part.Handle(nullptr, MessageType::OnDamage, &damage);
    }

    // Kept as a member so that the destructor can unregister the very delegate that was
    // registered.
    engine::Delegate<void(const NpcWarningEvent&)> warnings;
    std::vector<std::string> shown;
};

TEST_F(People, ClipNamesFromSpawnData) {
    // In these cases each "A_" is dropped, wherever it stands, and "npc_" is put in front if it is
    // not there yet: A_npc_M_A_pose_01 loses two and becomes npc_M_pose_01.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"A_M_idle_somking_01", "npc_M_idle_somking_01"},
        {"M_dead_left", "npc_M_dead_left"},
        {"npc_M_walk_01", "npc_M_walk_01"},
        {"A_npc_M_A_pose_01", "npc_M_pose_01"},
        {"KillerPlayer", "npc_KillerPlayer"},
    };
    for (const auto& [written, clip] : cases) EXPECT_EQ(AbsManController::GetAnimName(written), clip) << written;
}

TEST_F(People, TheTemplateHasEveryClipItsStatesNameAndAHeadThatTakesTheHit) {
    AbsManController& man = Person("m", "");
    engine::Animation* animation = man.GetAnimation();
    ASSERT_NE(animation, nullptr);
    // Takes the names from the controller's own lists, so a clip added there but absent from the
    // template fails here.
    for (const auto* list : {&AbsManController::hitAnims, &AbsManController::deadAnims, &AbsManController::idleAnims,
                             &AbsManController::shockRunAnims}) {
        for (const std::string& clip : *list) EXPECT_NE(animation->GetState(clip), nullptr) << clip;
    }
    for (const char* clip : {"npc_M_idle_01", "npc_M_walk_01", "npc_M_run_01", "npc_M_knife walk_01", "npc_M_talk_01",
                             "npc_KillerPlayer", "npc_M_pose_01"}) {
        EXPECT_NE(animation->GetState(clip), nullptr) << clip;
    }
    EXPECT_EQ(man.group, AbsItem::Group::ManBad);
    ASSERT_TRUE(man.headTrans);
    auto* head = man.headTrans->GetGameObject()->GetComponent<WrapperManController>();
    ASSERT_NE(head, nullptr);
    // The state machine is looked at after this second, once the person has had its first frames.
    RunSeconds(1);
    ASSERT_TRUE(man.fsmMachine);
    // Asked the way a gun asks it.
    using Answer = std::shared_ptr<SWValue<bool>>;
    // A person has 100 hit points here, so 99 is not the last shot and 100 is. The question is put
    // to the head, which answers for the person.
    const Args query{engine::Value(99)};
    // Stops the test if there is no answer, since the next line dereferences it.
    ASSERT_TRUE(head->Handle<Answer>(nullptr, MessageType::IsLastShot, &query));
    EXPECT_FALSE(head->Handle<Answer>(nullptr, MessageType::IsLastShot, &query)->value);
    const Args lethal{engine::Value(100)};
    EXPECT_TRUE(head->Handle<Answer>(nullptr, MessageType::IsLastShot, &lethal)->value);
}

TEST_F(People, HitPointsRunOutOnceAndTheDeathIsCountedOnce) {
    // The rule waits for the person's own death event and passes it to the watcher, which thereby
    // counts how often it was sent.
    AbsManController& man = Person("m", "E_Dead-SendEvent:watcher*E_saw-False", "99.0");
    Recorder& watcher = Spawn("watcher", "E_saw-Idle-False");
    RunSeconds(1);
    auto* head = man.headTrans->GetGameObject()->GetComponent<WrapperManController>();
    // 99 of 100 leaves 1, so the next hit of 1 is exactly lethal.
    Shoot(*head, 99);
    RunSeconds(0.5f);
    EXPECT_FALSE(man.IsDead());
    EXPECT_EQ(man.propertyInfo->currentHp, 1);
    Shoot(*head, 1);
    // No frame has run since the hit: death is decided while the message is handled, whereas the
    // Dead state is checked after more frames.
    EXPECT_TRUE(man.IsDead());
    Shoot(man, 5);  // Dead is final.
    RunSeconds(0.5f);
    EXPECT_EQ(man.fsmMachine->CurrentEnum(), ManState::Dead);
    EXPECT_FALSE(man.IsEnabled());
    EXPECT_EQ(watcher.fired.size(), 1u) << "E_Dead is sent once";
    GameContext& context = GameContext::Instance();
    EXPECT_EQ(context.og_kill_count(), 1);
    // The group given as "99.0" is counted under its whole number, 99.
    EXPECT_EQ(context.GetKv<int>("group_99_killed", 0), 1);
    EXPECT_EQ(context.killed_id(), "m");
    EXPECT_EQ(shown.back(), "-") << "a dead person's warning is withdrawn";
}

TEST_F(People, RulesDueInTheSameFrameBothTakeEffect) {
    // Both rules are due at second 0. The warning must not be lost because Talk changes the state
    // in the same frame.
    AbsManController& man = Person("m", "0-ShowWarning:x,0-Talk");
    RunSeconds(1);
    EXPECT_EQ(shown, (std::vector<std::string>{"x"}));
    EXPECT_EQ(man.fsmMachine->CurrentEnum(), ManState::Talk);
}

TEST_F(People, APersonKeepsTheFractionalTimesOfItsRules) {
    AbsManController& man = Person("m", "0-Idle,1.5-Talk,2.25-ShowWarning:x");
    // The checks fall at 1.4, 1.6, 2.1 and 2.3 seconds, just before and after the rules at 1.5 and
    // 2.25. Times cut to whole seconds would make Talk start too early.
    RunSeconds(1.4f);
    EXPECT_EQ(man.fsmMachine->CurrentEnum(), ManState::Idle);
    RunSeconds(0.2f);
    EXPECT_EQ(man.fsmMachine->CurrentEnum(), ManState::Talk) << "talking from a second and a half";
    RunSeconds(0.5f);
    EXPECT_TRUE(shown.empty());
    RunSeconds(0.2f);
    EXPECT_EQ(shown, (std::vector<std::string>{"x"}));
}

TEST_F(People, AnActionThatNamesNoStateWalksAndAnAnimationActionPlaysIt) {
    // Nothing stands before the colon, and an action without a name is taken as a walk to the
    // point after it.
    AbsManController& walker = Person("w", "0-:b02.15_2-True");
    // The action is a clip name as spawn data writes it. It plays as npc_M_idle_somking_01, the
    // converted name.
    AbsManController& smoker = Person("s", "0-A_M_idle_somking_01");
    RunSeconds(1);
    EXPECT_EQ(walker.fsmMachine->CurrentEnum(), ManState::WalkTo);
    EXPECT_EQ(smoker.fsmMachine->CurrentEnum(), ManState::PlayAnimation);
    EXPECT_GT(smoker.GetAnimation()->GetState("npc_M_idle_somking_01")->GetWeight(), 0);
}

TEST_F(People, KillAndSuicideBombEndTheRoutineThatRunsThem) {
    AbsManController& victim = Person("v", "");
    // The order to kill itself comes at second 2 while its own routine is running. The Talk due at
    // 3 must then have no effect.
    AbsManController& killer = Person("k", "1-Kill:v,2-Kill:k,3-Talk");
    RunSeconds(1.5f);
    EXPECT_TRUE(victim.IsDead());
    RunSeconds(1);
    EXPECT_TRUE(killer.IsDead()) << "a person may be ordered to kill itself";
    RunSeconds(1.5f);
    EXPECT_EQ(killer.fsmMachine->CurrentEnum(), ManState::Dead);

    AbsManController& near = Person("n", "");
    AbsManController& bomber = Person("b", "1-SuicideBomb");
    // Three units away when the bomb goes off at second 1, close enough to be killed by it.
    near.GetTransform()->SetPosition({3, 0, 0});
    RunSeconds(1.5f);
    EXPECT_FALSE(bomber.GetGameObject()->IsActiveInHierarchy());
    EXPECT_TRUE(near.IsDead());
    EXPECT_FALSE(bomber.IsDead()) << "the bomber vanishes and is not counted";
}

TEST_F(People, IdleWithAClipAlternatesItWithTheBaseIdle) {
    AbsManController& man = Person("m", "0-Idle:npc_M_idle_cough_01");
    RunSeconds(0.8f);
    engine::Animation* animation = man.GetAnimation();
    EXPECT_GT(animation->GetState("npc_M_idle_cough_01")->GetWeight(), 0);
    // The wait is taken from the clip's own length, so it stays right if the clip is changed. The
    // extra half second leaves time for the blend back to the base idle.
    RunSeconds(animation->GetState("npc_M_idle_cough_01")->GetLength() + 0.5f);
    EXPECT_GT(animation->GetState("npc_M_idle_01")->GetWeight(), 0.5f);
}

}  // namespace

namespace {

TEST_F(People, DressedPiecesFollowThePersonsOwnBones) {
    AbsManController& man = Person("m", "");
    engine::Transform* skeleton = man.GetTransform()->Find("Bip001");
    ASSERT_NE(skeleton, nullptr);
    man.LoadDecor("clothing_M_shoes_01");
    man.LoadDecor("clothing_M_hat_01");
    // Must not disturb the pieces already put on, nor count as one.
    man.LoadDecor("no_such_piece");  // Logged and skipped.
    int pieces = 0;
    for (auto* skin : man.GetGameObject()->GetComponentsInChildren<engine::SkinnedMeshRenderer>()) {
        // The template's other skinned parts are passed over; the clothing pieces are told by
        // their object names.
        if (skin->GetGameObject()->GetName().find("clothing_") == std::string::npos) continue;
        ++pieces;
        ASSERT_FALSE(skin->bones.empty());
        // A piece bound to bones outside this skeleton would not move with the person's animation,
        // so every bone must be the root or lie below it.
        for (const auto& bone : skin->bones) {
            ASSERT_TRUE(bone);
            EXPECT_TRUE(bone.Get() == skeleton || bone->IsChildOf(skeleton)) << bone->GetGameObject()->GetName();
        }
    }
    // One for the shoes and one for the hat. It also shows that the loop above did check
    // something.
    EXPECT_EQ(pieces, 2);
}

}  // namespace

#include "engine/navigation/NavMeshBuilder.h"

namespace {

/// A 20 m square of ground as one navigation region.
NavManagerProvider& Region() {
    std::vector<engine::Vec3> vertices = {{-10, 0, -10}, {-10, 0, 10}, {10, 0, 10}, {10, 0, -10}};
    std::vector<std::uint32_t> indices = {0, 1, 2, 0, 2, 3};
    // One area for each of the two triangles.
    std::vector<std::uint8_t> areas = {engine::kNavGroundArea, engine::kNavGroundArea};
    engine::GameObject* object = engine::GameObject::Create("region").Get();
    // Off until the mesh is set. A provider added to an active object without a mesh logs an error
    // and has no navManager, as the test with the bare region shows.
    object->SetActive(false);
    object->AddComponent<engine::BoxCollider>()->SetSize({20, 4, 20});
    auto* region = object->AddComponent<NavManagerProvider>();
    region->mNavmeshData = std::make_shared<engine::NavMesh>(engine::BuildNavMeshBlob({vertices, indices, areas}));
    object->SetActive(true);
    return *region;
}

TEST_F(People, APersonWalksToItsMapPointAndIdlesThere) {
    NavManagerProvider& region = Region();
    ASSERT_TRUE(region.navManager);
    NpcServices::Get().getPosition = [](const std::string& name) {
        return name == "b01.1_1" ? engine::Vec3(6, 0, 6) : engine::Vec3(0);
    };
    AbsManController& man = Person("m", "0-WalkTo:b01.1_1");
    // Leaves about 17 m to the point at (6, 6), so a distance below 16.5 after two seconds proves
    // that the person has set off.
    man.GetTransform()->SetPosition({-6, 0, -6});
    RunSeconds(2);
    ASSERT_EQ(man.fsmMachine->CurrentEnum(), ManState::WalkTo);
    EXPECT_GT(man.GetAnimation()->GetState("npc_M_walk_01")->GetWeight(), 0.5f);
    const float early = glm::distance(man.GetTransform()->GetPosition(), engine::Vec3(6, 0, 6));
    EXPECT_LT(early, 16.5f) << "under way";
    RunSeconds(14);
    EXPECT_LT(glm::distance(man.GetTransform()->GetPosition(), engine::Vec3(6, 0, 6)), 0.5f);
    EXPECT_EQ(man.fsmMachine->CurrentEnum(), ManState::Idle) << "arrived";
    // The agent is switched off again once the walk has ended.
    EXPECT_FALSE(man.normalAgent->IsEnabled());
}

TEST_F(People, ARegionWithoutAMeshSaysSoAndTheLookupFallsBackToTheNearest) {
    engine::GameObject* bare = engine::GameObject::Create("bare").Get();
    bare->GetTransform()->SetPosition({100, 0, 0});
    // The object is active, so the provider starts at once, without a mesh, and gives up. It is
    // still registered, and the lookups below can return it.
    auto* empty = bare->AddComponent<NavManagerProvider>();
    EXPECT_FALSE(empty->navManager);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "bare: Aborted initialization. Navigation mesh not available."), 1);
    NavManagerProvider& ground = Region();
    NavDispatcher& dispatcher = NavDispatcher::Instance();
    // The region already registered itself when it was activated, so this is the second time. The
    // two expected entries are the bare one and the ground.
    dispatcher.Register(ground);  // Twice: kept once.
    EXPECT_EQ(dispatcher.navManagerProviders.size(), 2u);
    EXPECT_EQ(dispatcher.GetNavManagerProvider({1, 0, 1}), &ground);
    // Outside the ground's box the nearest region wins: (80, 0, 0) is 20 from the bare one at x =
    // 100 but 70 from the ground's edge. At x = -80 it is the ground's turn.
    EXPECT_EQ(dispatcher.GetNavManagerProvider({80, 0, 0}), empty);
    EXPECT_EQ(dispatcher.GetNavManagerProvider({-80, 0, 0}), &ground);
}

}  // namespace

namespace {

TEST_F(People, AnArrivalCountsOnlyWhileTheStateItEndsIsStillTheOne) {
    Region();
    struct Case {
        bool changeMeanwhile;
        ManState expected;
    };
    for (const Case& c : {Case{false, ManState::Idle}, Case{true, ManState::Talk}}) {
        SCOPED_TRACE(c.changeMeanwhile);
        AbsManController& man = Person(c.changeMeanwhile ? "changed" : "stayed", "");
        RunSeconds(1);
        man.ResetState(ManState::WalkTo, {engine::Value(std::string("b01.1_1"))});
        runtime.RunFrames(1);
        ASSERT_EQ(man.fsmMachine->CurrentEnum(), ManState::WalkTo);
        engine::NavAgent* crowd = man.GetGameObject()->GetComponent<engine::NavAgent>();
        // Reports the arrival by hand, without waiting for a real walk to end. The change to Idle
        // that it brings is looked for in later frames.
        man.OnAgentNavEvent(*crowd, engine::NavEvent::ReachedGoal);
        if (c.changeMeanwhile) {
            // Comes between the arrival and the frames that act on it. The arrival belongs to a
            // walk that has been replaced, so it must not turn Talk into Idle.
            man.ResetState(ManState::Talk, {engine::Value(std::string())});
        }
        RunSeconds(0.5f);
        EXPECT_EQ(man.fsmMachine->CurrentEnum(), c.expected);
    }
}

TEST_F(People, ATracerGoesBackToItsPoolWhenItsShooterHasGone) {
    // Plays the pooled effect: the two services below hand it out by name and take it back.
    engine::GameObject* tracer = engine::GameObject::Create("bullettail_01").Get();
    tracer->SetActive(false);
    int released = 0;
    NpcServices::Get().getEffect = [tracer](const std::string& name) {
        return name == "bullettail_01" ? tracer : nullptr;
    };
    NpcServices::Get().releaseEffect = [&](engine::GameObject* effect) {
        // Adds 1 when this tracer is returned, so the final count would also reveal a second
        // release.
        released += effect == tracer;
        effect->SetActive(false);
    };
    AbsManController& man = Person("m", "");
    // The pistol is in hand before the shooting state is entered.
    man.LoadProp("pistol_01");
    RunSeconds(1);
    man.ResetState(ManState::FireOnce, {engine::Value(std::string("M_pistolshoot_stand_01"))});
    runtime.RunFrames(1);
    EXPECT_TRUE(tracer->IsActiveInHierarchy());
    // The shooter goes while its tracer is still in flight, so the return to the pool must not
    // depend on the shooter being there.
    engine::SceneRuntime::Get().Destroy(man.GetGameObject());
    RunSeconds(3.5f);
    EXPECT_EQ(released, 1);
}

}  // namespace
