#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

#include "core/pools/GameObjectRecycle.h"
#include "data/context/GameContext.h"
#include "engine/animation/Animation.h"
#include "engine/render/scene/MeshRenderer.h"
#include "engine/scene/Time.h"
#include "framework/events/GameEvents.h"
#include "framework/providers/EventProvider.h"
#include "gameplay/npc/AbsManController.h"
#include "gameplay/npc/CarController.h"
#include "gameplay/npc/CarSpawner.h"
#include "gameplay/npc/DistrictFixture.h"
#include "gameplay/npc/NavDebugView.h"
#include "gameplay/npc/NavRegions.h"
#include "world/effects/EffectManager.h"

namespace {

using engine::Vec3;

/// Where a watched item was at one moment, and how it stood.
struct Sample {
    float time = 0;
    Vec3 position{};
    /// Bones relative to the item's own position; zero for a car.
    Vec3 head{}, hand{};
    float heading = 0;
    bool active = true;
};

/// A person or a car under watch: the camera that films it from the street, and what it was seen doing.
struct Subject {
    std::string name;
    engine::Ref<AbsSpawnItem> item;
    /// The camera's place relative to the item, and how wide it looks.
    Vec3 eye{};
    float fieldOfView = 30;
    /// Follow the item with the camera, or keep filming where it began.
    bool follow = false;
    Vec3 start{};
    /// Every frame's position, for speeds.
    std::vector<std::pair<float, Vec3>> track;
    std::vector<Sample> moments;
    std::vector<engine::Image> frames;
};

/// Everything the district's people and cars do in one block of the first region: each state of a person and of
/// a car set off by its own rule at the same time, each filmed from the street at the same moments, with the
/// services that the mission would give them recorded on the way.
class StatesInDistrict : public DistrictTest {
protected:
    StatesInDistrict() {
        GameContext::Instance().OgReset();
        warnings = engine::Delegate<void(const NpcWarningEvent&)>([this](const NpcWarningEvent& event) {
            if (event.show) shown.push_back(event.content);
        });
        EventProvider::Instance().Register<NpcWarningEvent>(warnings);
    }
    ~StatesInDistrict() override { EventProvider::Instance().Unregister<NpcWarningEvent>(warnings); }

    /// The block with the town south of it, across the street the traffic drives, its effect pools, and a
    /// stand-in for the player on the roof for the gunmen to shoot at.
    void SetUp() override {
        SceneMapDistrict& district = District("b03,c03");
        const auto pools = engine::Resources::Load<engine::GameObject>("_EffectManager");
        ASSERT_TRUE(pools);
        runtime.Instantiate(*pools)->SetName("_EffectManager");
        RunSeconds(1);
        ASSERT_NE(EffectManager::TryInstance(), nullptr);
        engine::GameObject* roof = engine::GameObject::Create("player").Get();
        roof->GetTransform()->SetPosition(district.GetPosition("b03.roof_lookout") + Vec3(0, 1.6f, 0));
        player = engine::Ref<AbsItem>(roof->AddComponent<AbsItem>());
        player->group = AbsItem::Group::Player;
        player->handleListener.Add([this](AbsItem*, IMessageHandler* source, MessageType type, const Args*) {
            if (type == MessageType::OnDamage) ++damageFrom[dynamic_cast<AbsItem*>(source)];
        });
        NpcServices& services = NpcServices::Get();
        services.getEnemy = [this](AbsItem::Group group) -> AbsItem* {
            return group == AbsItem::Group::ManBad ? player.TryGet() : nullptr;
        };
        services.playEffect = [this, play = services.playEffect](const std::string& name, Vec3 position, Vec3 euler,
                                                                 engine::Transform* parent, float seconds) {
            effects.emplace_back(name, position);
            if (play) play(name, position, euler, parent, seconds);
        };
        services.playSound = [this](const std::string& name) { sounds.push_back(name); };
        services.onLose = [this](const std::string&) { loseTimes.push_back(engine::Time::Now()); };
        services.lookAt = [this](Vec3 position) { lookedAt.push_back(position); };
        services.hidePlayerWeapon = [this] { ++hidden; };
    }

    /// A dressed person of the shipped template facing `heading`, holding `prop` once it is dressed.
    AbsManController& Person(const std::string& name, const std::string& rules, Vec3 at, float heading,
                             const std::string& prop = "") {
        static const std::vector<std::vector<std::string>> outfits = {
            {"npc_M_head_01", "hair_M_01", "clothing_M_hat_01", "clothing_M_upper_outside_01",
             "clothing_M_lower_outside_01", "clothing_M_shoes_01", "npc_M_hand_01"},
            {"npc_M_head_02", "hair_M_03", "npc_beard_03", "clothing_M_upper_inside_03", "clothing_M_lower_inside_02",
             "clothing_M_shoes_02", "npc_M_hand_02"},
            {"npc_M_head_01", "hair_M_04", "clothing_M_accessory_02", "clothing_M_upper_outside_05",
             "clothing_M_lower_outside_04", "clothing_M_shoes_03", "npc_M_hand_01"},
            {"npc_M_head_02", "hair_M_06", "clothing_M_hat_04", "clothing_M_upper_outside_09",
             "clothing_M_lower_outside_07", "clothing_M_shoes_05", "npc_M_hand_02"},
        };
        auto& person = Spawned<AbsManController>(name, "items/man/man", at, heading, rules);
        for (const std::string& part : outfits[people++ % outfits.size()]) person.LoadDecor(part);
        // As a character row would hand it over.
        person.spawnInfo->prop = prop;
        person.LoadProp(prop);
        return person;
    }

    /// Watches an item, filmed from `eye` relative to it.
    Subject& Watch(const std::string& name, AbsSpawnItem& item, Vec3 eye, float fieldOfView = 30, bool follow = false) {
        Subject& subject = subjects[name];
        subject.name = name;
        subject.item = engine::Ref<AbsSpawnItem>(&item);
        subject.eye = eye;
        subject.fieldOfView = fieldOfView;
        subject.follow = follow;
        subject.start = item.GetTransform()->GetPosition();
        return subject;
    }

    /// A person on the east pavement of the street before the lookout, filmed from the road.
    AbsManController& Stander(const std::string& name, const std::string& rules, float z,
                              const std::string& prop = "") {
        AbsManController& person = Person(name, rules, {36.1f, 0.15f, z}, 270, prop);
        Watch(name, person, {-4.4f, 2.2f, -1.8f}, 28);
        return person;
    }

    /// Runs the district until `seconds` of game time, noting every watched item's place each frame.
    void RunUntil(float seconds) {
        while (engine::Time::Now() < seconds) {
            runtime.RunFrame();
            for (auto& [name, subject] : subjects) {
                if (AbsSpawnItem* item = subject.item.TryGet())
                    subject.track.emplace_back(engine::Time::Now(), item->GetTransform()->GetPosition());
            }
        }
    }

    /// Stops the clock, and films and notes every watched item as it stands.
    void Moment() {
        const float now = engine::Time::Now();
        engine::Time::SetTimeScale(0);
        for (auto& [name, subject] : subjects) {
            AbsSpawnItem* item = subject.item.TryGet();
            Sample sample;
            sample.time = now;
            if (item) {
                const engine::Transform* self = item->GetTransform();
                sample.position = self->GetPosition();
                sample.heading = self->GetEulerAngles().y;
                sample.active = item->GetGameObject()->IsActiveInHierarchy();
                if (auto* man = dynamic_cast<AbsManController*>(item)) {
                    if (man->headTrans) sample.head = man->headTrans->GetPosition() - sample.position;
                    if (man->rightHandTrans) sample.hand = man->rightHandTrans->GetPosition() - sample.position;
                }
            }
            subject.moments.push_back(sample);
            const Vec3 at = subject.follow && item ? sample.position : subject.start;
            subject.frames.push_back(Picture(at + subject.eye, at + Vec3(0, 0.9f, 0), subject.fieldOfView));
        }
        engine::Time::SetTimeScale(1);
    }

    /// One picture strip of each watched item, its moments side by side.
    void KeepStrips() const {
        constexpr int kWidth = 320, kHeight = 180, kGap = 4;
        for (const auto& [name, subject] : subjects) {
            const int count = int(subject.frames.size());
            engine::Image strip(count * (kWidth + kGap) - kGap, kHeight, {24, 24, 24, 255});
            for (int i = 0; i < count; ++i)
                strip.Paste(subject.frames[std::size_t(i)].Resized(kWidth, kHeight), i * (kWidth + kGap), 0);
            Keep(strip, "state_" + name);
        }
    }

    /// Metres a second over the game time between `from` and `to`.
    static float Speed(const Subject& subject, float from, float to) {
        const auto at = [&](float t) {
            const auto found = std::find_if(subject.track.begin(), subject.track.end(),
                                            [t](const auto& entry) { return entry.first >= t; });
            return found == subject.track.end() ? subject.track.back() : *found;
        };
        const auto [t0, p0] = at(from);
        const auto [t1, p1] = at(to);
        return t1 > t0 ? glm::distance(p0, p1) / (t1 - t0) : 0;
    }

    /// The farthest the item strayed from where it stood at the first moment.
    static float Wander(const Subject& subject) {
        float most = 0;
        for (const Sample& sample : subject.moments)
            most = std::max(most, glm::distance(sample.position, subject.moments.front().position));
        return most;
    }

    /// How many effects of that name were played within `radius` across the ground of the item's start.
    int EffectsNear(const std::string& name, Vec3 at, float radius) const {
        return int(std::count_if(effects.begin(), effects.end(), [&](const auto& effect) {
            const Vec3 d = effect.second - at;
            return effect.first == name && std::hypot(d.x, d.z) < radius;
        }));
    }

    static bool Plays(AbsSpawnItem& item, const std::string& clip) {
        auto* animation = item.GetGameObject()->GetComponent<engine::Animation>();
        return animation && animation->IsPlaying(clip);
    }

    engine::Ref<AbsItem> player;
    std::map<std::string, Subject> subjects;
    std::map<AbsItem*, int> damageFrom;
    std::vector<std::pair<std::string, Vec3>> effects;
    std::vector<std::string> sounds;
    std::vector<float> loseTimes;
    std::vector<Vec3> lookedAt;
    int hidden = 0;
    int people = 0;
    engine::Delegate<void(const NpcWarningEvent&)> warnings;
    std::vector<std::string> shown;
};

TEST_F(StatesInDistrict, EveryPersonAndCarStateDoesItsJobInARunningDistrict) {
    SceneMapDistrict& district = *SceneMapDistrict::TryInstance();
    const auto point = [&](const char* name) { return district.GetPosition(name); };

    // People who stay where they stand, one every few metres along the pavement.
    AbsManController& idle = Stander("Idle", "1-Idle", 10);
    AbsManController& talk = Stander("Talk", "1-Talk", 16);
    AbsManController& caught = Stander("Catch", "0-A_M_kidnapped_idle_01,2-Catch", 22);
    AbsManController& killer = Stander("Kill", "2-Kill:Kill_victim", 26.5f, "knife_01");
    AbsManController& victim = Person("Kill_victim", "0-Idle", {36.1f, 0.15f, 27.9f}, 90);
    Stander("RotateTo", "2-RotateTo:0", 34);
    AbsManController& attacker = Stander("Attack", "1-Attack:M_pistolshoot_stand_01/M_bunker_idle_01", 40, "pistol_01");
    AbsManController& oneShot = Stander("FireOnce", "2-FireOnce:M_assaultshoot_stand_01", 46, "assault_01");
    AbsManController& rocket = Stander("Rpg", "0-A_M_RPGidle_crouch_01,3-Rpg:M_RPGshoot_crouch_01", 53.5f, "RPG_01");
    AbsManController& firer = Stander("Fire", "1-Fire:M_assaultshoot_stand_01", 58, "assault_01");
    AbsManController& aimer = Stander("HideAndFire", "1-HideAndFire:M_pistolaim_stand_01", 64, "pistol_01");
    AbsManController& caller = Stander("LoadProp", "0-A_M_call_idle_01,2-LoadProp:phone_01", 70);
    AbsManController& dropper = Stander("DestroyProp", "2-DestroyProp", 76, "umbrella_01");
    AbsManController& sender = Stander("SendEvent", "2-SendEvent:SendEvent_listener*E_wave", 82);
    AbsManController& listener = Person("SendEvent_listener", "E_wave-A_M_idle_shock_01", {36.1f, 0.15f, 83.5f}, 270);
    AbsManController& smoker = Stander("PlayAnimation", "1-PlayAnimation:M_idle_somking_01", 88, "cigarette_01");
    Stander("PlaySound", "2-PlaySound:hit_ground", 94);
    AbsManController& dying = Stander("Dead", "2-Dead:M_dead_back", 100);
    AbsManController& gunman = Stander("KillerPlayer", "2-KillerPlayer:M_pistolshoot_stand_01", 106, "pistol_01");
    Stander("ShowWarning", "2-ShowWarning:Drop the gun!", 112);
    AbsManController& vanishing = Stander("Disappear", "2-Disappear", 118);
    // The bomber last, with room round him: one neighbour within the blast, one outside it.
    AbsManController& bomber = Stander("SuicideBomb", "3-SuicideBomb", 136);
    AbsManController& near = Person("SuicideBomb_near", "0-Idle", {36.1f, 0.15f, 138.5f}, 180);
    AbsManController& far = Person("SuicideBomb_far", "0-Idle", {36.1f, 0.15f, 129}, 0);
    for (AbsManController* gun : {&attacker, &oneShot, &rocket, &firer, &gunman}) gun->group = AbsItem::Group::ManBad;

    // People who go somewhere, each along a pavement of its own, filmed from the road as they pass.
    const struct {
        const char* state;
        const char* from;
        const char* to;
        Vec3 eye;
    } movers[] = {
        {"WalkTo", "b03.0_1", "b03.0_2", {-5, 3, -4}},     {"RunTo", "b03.0_5", "b03.0_7", {-5, 3, -5}},
        {"RunSlowTo", "b03.2_1", "b03.2_3", {5, 3, -5}},   {"ShockRunTo", "b03.2_5", "b03.2_7", {5, 3, -5}},
        {"SneakTo", "b03.3_1", "b03.3_2", {-3, 4.5f, -5}},
    };
    for (const auto& mover : movers) {
        const Vec3 to = point(mover.to), from = point(mover.from);
        const float heading = glm::degrees(std::atan2(to.x - from.x, to.z - from.z));
        AbsManController& person = Person(mover.state, std::string("1-") + mover.state + ":" + mover.to, from, heading);
        Watch(mover.state, person, mover.eye, 34, true);
    }

    // Cars: on the road between the two pavements one drives to a kerb and tells a watcher it has parked, one
    // stands and one is blown up; one drives along the cross street; and a lane of traffic runs along the street
    // at the block's edge.
    Recorder& carWatch = Spawn<Recorder>("car_watch", "E_parked-Noted");
    auto& driver = Spawned<CarController>("WalkTo_car", "items/vehicles/Vehicles_Compact_3C", {27.8f, 0, 18}, 0,
                                          "1-WalkTo:b03.1_6,E_b03.1_6-SendEvent:car_watch*E_parked");
    Watch("car_WalkTo", driver, {4.5f, 3.5f, -9}, 40, true);
    auto& runner = Spawned<CarController>("RunTo_car", "items/vehicles/Vehicles_Compact_3C", {-15, 0, 64.2f}, 90,
                                          "1-RunTo:b03.4_6");
    Watch("car_RunTo", runner, {-10, 4, -3}, 40, true);
    auto& parked =
        Spawned<CarController>("Idle_car", "items/vehicles/Vehicles_Compact_3C", {27.8f, 0, 86}, 0, "0-Idle");
    Watch("car_Idle", parked, {5, 3, -9}, 36);
    auto& wreck =
        Spawned<CarController>("Dead_car", "items/vehicles/Vehicles_Compact_3C", {27.8f, 0, 124}, 0, "3-Dead");
    Watch("car_Dead", wreck, {5, 4, -10}, 40);
    auto& traffic = Spawned<CarSpawner>("traffic", "items/vehicles/CarSpawner01", {-18, 0, 2.2f}, 90, "");
    traffic.velocity = {0, 0, 8};
    traffic.duration = 2.5f;
    traffic.range = 0.2f;
    // Filmed from across the lane, a little way down it.
    Watch("car_traffic", traffic, {-4, 3, -10}, 50).start += Vec3(20, 0, 0);

    // The moments are counted from when they all woke: rules fall due at 1, 2 and 3 seconds.
    const float woke = engine::Time::Now();
    for (const float moment : {0.5f, 2.4f, 3.4f, 5.5f, 9.0f, 14.0f}) {
        RunUntil(woke + moment);
        Moment();
    }
    KeepStrips();
    const auto& seen = subjects;
    const auto last = [&](const char* name) { return seen.at(name).moments.back(); };
    const auto first = [&](const char* name) { return seen.at(name).moments.front(); };

    // Standing states: still, but alive.
    for (const char* name : {"Idle", "Talk", "Catch", "HideAndFire", "LoadProp", "PlayAnimation"}) {
        EXPECT_LT(Wander(seen.at(name)), 0.05f) << name << " walks off";
    }
    float idleSway = 0;
    for (const Sample& sample : seen.at("Idle").moments)
        idleSway = std::max(idleSway, glm::distance(sample.hand, first("Idle").hand));
    EXPECT_GT(idleSway, 0.02f) << "an idle person stands like a statue";
    EXPECT_EQ(idle.fsmMachine->CurrentEnum(), ManState::Idle);
    EXPECT_FALSE(idle.normalAgent->IsEnabled());
    EXPECT_TRUE(Plays(talk, "npc_M_talk_01"));
    EXPECT_EQ(caught.fsmMachine->CurrentEnum(), ManState::Catch);
    EXPECT_TRUE(Plays(caught, "npc_M_kidnapped_idle_01")) << "a caught person keeps the pose he was in";
    EXPECT_TRUE(Plays(aimer, "npc_M_pistolaim_stand_01"));
    EXPECT_TRUE(Plays(smoker, "npc_M_idle_somking_01"));

    // Moving states: each reaches its pace along its pavement, the walkers and runners arrive and stand.
    const auto pace = [&](const char* name, float from, float to) {
        return Speed(seen.at(name), woke + from, woke + to);
    };
    const float walk = pace("WalkTo", 2, 6), run = pace("RunTo", 2, 4.5f), slow = pace("RunSlowTo", 2, 6),
                shock = pace("ShockRunTo", 2, 4.5f), sneak = pace("SneakTo", 2, 6);
    EXPECT_GT(sneak, 0.3f) << "the sneaker stands";
    EXPECT_LT(sneak, walk);
    EXPECT_GT(walk, 0.8f);
    EXPECT_LT(walk, 2.0f);
    EXPECT_GT(slow, walk * 1.3f);
    EXPECT_GT(run, slow * 1.15f);
    EXPECT_NEAR(shock, run, run * 0.25f);
    for (const char* name : {"WalkTo", "RunTo"}) {
        auto& person = dynamic_cast<AbsManController&>(*seen.at(name).item);
        EXPECT_EQ(person.fsmMachine->CurrentEnum(), ManState::Idle) << name << " never arrives";
        EXPECT_LT(glm::distance(last(name).position, point(name == std::string("WalkTo") ? "b03.0_2" : "b03.0_7")),
                  1.5f)
            << name;
    }
    EXPECT_TRUE(Plays(*seen.at("SneakTo").item, "npc_M_knife walk_01"));
    EXPECT_TRUE(Plays(*seen.at("ShockRunTo").item, "npc_M_run_shock_01") ||
                Plays(*seen.at("ShockRunTo").item, "npc_M_run_shock_02"));

    // Turning, props, events, sounds and warnings.
    EXPECT_NEAR(std::fmod(last("RotateTo").heading + 360, 360.0f), 0, 1) << "turned to face up the street";
    EXPECT_NEAR(first("RotateTo").heading, 270, 1);
    ASSERT_TRUE(caller.propGo) << "no phone";
    EXPECT_TRUE(caller.propGo->GetTransform()->IsChildOf(caller.rightHandTrans.Get()));
    EXPECT_FALSE(dropper.propGo) << "the umbrella is still held";
    EXPECT_EQ(listener.fsmMachine->CurrentEnum(), ManState::PlayAnimation) << "the event never arrived";
    EXPECT_TRUE(Plays(listener, "npc_M_idle_shock_01"));
    EXPECT_EQ(sender.fsmMachine->CurrentEnum(), ManState::SendEvent);
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "hit_ground"), 1);
    EXPECT_NE(std::find(shown.begin(), shown.end(), "Drop the gun!"), shown.end());
    EXPECT_NE(std::find(shown.begin(), shown.end(), NpcWarningEvent::C_UNDERATTACK), shown.end());

    // Shooting: the attacker hits the player again and again, turned towards him; the others only fire.
    EXPECT_GE(damageFrom[&attacker], 5) << "the attacker hardly shoots";
    EXPECT_EQ(damageFrom[&firer], 0);
    EXPECT_EQ(damageFrom[&oneShot], 0);
    const Vec3 toPlayer = player->GetTransform()->GetPosition() - last("Attack").position;
    EXPECT_NEAR(std::fmod(last("Attack").heading + 360, 360.0f),
                std::fmod(glm::degrees(std::atan2(toPlayer.x, toPlayer.z)) + 360, 360.0f), 3);
    EXPECT_GE(EffectsNear("gunfire_01", seen.at("Attack").start, 1.5f), 5);
    EXPECT_GE(EffectsNear("gunfire_01", seen.at("Fire").start, 1.5f), 5);
    EXPECT_EQ(EffectsNear("gunfire_01", seen.at("FireOnce").start, 1.5f), 1);
    EXPECT_EQ(EffectsNear("gunfire_01", seen.at("KillerPlayer").start, 1.5f), 1);

    // The two who end the mission: the player's view turns to each, the gunman hides the player's gun, and the
    // rocket blows up at the player.
    EXPECT_EQ(loseTimes.size(), 2u);
    EXPECT_GE(hidden, 1);
    for (const char* name : {"KillerPlayer", "Rpg"}) {
        const Vec3 head = seen.at(name).start + Vec3(0, 1.5f, 0);
        EXPECT_TRUE(
            std::any_of(lookedAt.begin(), lookedAt.end(), [&](Vec3 at) { return glm::distance(at, head) < 0.3f; }))
            << "the view never turned to " << name;
    }
    EXPECT_EQ(EffectsNear("FX_Explosion_01", player->GetTransform()->GetPosition(), 2), 1);
    ASSERT_TRUE(rocket.propGo);
    const engine::Transform* shell = rocket.propGo->GetTransform()->Find("clothing_RPG_01/WP_RPG_01B");
    if (!shell) shell = rocket.propGo->GetTransform()->Find("WP_RPG_01B");
    ASSERT_NE(shell, nullptr);
    // It flies the whole way but for its last frame's step.
    const float launch = glm::distance(seen.at("Rpg").start, player->GetTransform()->GetPosition());
    EXPECT_LT(glm::distance(shell->GetPosition(), player->GetTransform()->GetPosition()), launch * 0.1f)
        << "the rocket fell short";

    // Deaths: the ordered one, the one killed by another and the one caught in the blast fall and stay down.
    for (const char* name : {"Dead"}) {
        EXPECT_GT(first(name).head.y, 1.4f);
        EXPECT_LT(last(name).head.y, 0.6f) << name << " is still on his feet";
    }
    for (AbsManController* body : {&dying, &victim, &near}) {
        EXPECT_TRUE(body->IsDead()) << body->GetGameObject()->GetName();
        EXPECT_LT(body->headTrans->GetPosition().y - body->GetTransform()->GetPosition().y, 0.6f)
            << body->GetGameObject()->GetName() << " is still on his feet";
        EXPECT_FALSE(body->shadowMeshRenderer->IsEnabled());
    }
    EXPECT_FALSE(killer.IsDead());
    EXPECT_FALSE(far.IsDead()) << "killed from outside the blast";
    EXPECT_FALSE(bomber.GetGameObject()->IsActiveInHierarchy());
    EXPECT_FALSE(bomber.IsDead()) << "a bomber vanishes, he is no kill";
    EXPECT_EQ(EffectsNear("FX_Explosion_01", seen.at("SuicideBomb").start, 1), 1);
    EXPECT_EQ(GameContext::Instance().og_kill_count(), 3);
    EXPECT_FALSE(vanishing.GetGameObject()->IsActiveInHierarchy());
    EXPECT_TRUE(first("Disappear").active);

    // Cars: the driver picks up speed, slows for the kerb, parks there and says so; the other arrives too.
    const Subject& drive = seen.at("car_WalkTo");
    float fastest = 0;
    for (float t = woke; t < woke + 10; t += 0.5f) fastest = std::max(fastest, Speed(drive, t, t + 0.5f));
    EXPECT_GT(fastest, 5) << "the car crawls";
    EXPECT_LT(glm::distance(last("car_WalkTo").position, point("b03.1_6")), 3);
    EXPECT_EQ(driver.fsmMachine->CurrentEnum(), CarState::Idle);
    EXPECT_EQ(carWatch.fired, std::vector<std::string>{"Noted"}) << "the car never said it had parked";
    float arrival = 0;
    for (const auto& [t, p] : drive.track) {
        if (arrival == 0 && glm::distance(p, last("car_WalkTo").position) < 0.05f) arrival = t;
    }
    ASSERT_GT(arrival, woke + 2);
    EXPECT_LT(Speed(drive, arrival - 0.6f, arrival), fastest * 0.6f) << "the car stops dead instead of braking";
    EXPECT_LT(glm::distance(last("car_RunTo").position, point("b03.4_6")), 3);
    EXPECT_EQ(runner.fsmMachine->CurrentEnum(), CarState::Idle);
    EXPECT_LT(Wander(seen.at("car_Idle")), 0.05f);
    EXPECT_TRUE(first("car_Dead").active);
    EXPECT_FALSE(last("car_Dead").active);
    EXPECT_EQ(EffectsNear("FX_Explosion_01", seen.at("car_Dead").start, 1), 1);

    // Traffic: cars come into view at the spawner and drive straight down the lane at their speed.
    int driving = 0;
    for (const auto& pool : traffic.gameObjectRecycles) {
        for (const auto& car : pool->recycleItems) {
            if (!car->IsUsing() || !car->go) continue;
            ++driving;
            const Vec3 at = car->go->GetTransform()->GetPosition();
            EXPECT_NEAR(at.z, 2.2f, 0.01f);
            EXPECT_GT(at.x, -18);
        }
    }
    EXPECT_GE(driving, 3);
}

TEST_F(StatesInDistrict, TheDebugViewDrawsTheRegionsMeshAndEachAgentInItsGroupsColour) {
    SceneMapDistrict& district = *SceneMapDistrict::TryInstance();
    const Vec3 market = district.GetPosition("b03.market_1");
    NavManagerProvider* region = NavDispatcher::Instance().GetNavManagerProvider(market);
    ASSERT_NE(region, nullptr);
    std::vector<AbsManController*> walkers;
    const struct {
        const char* rule;
        float x;
    } goers[] = {{"0-WalkTo:b03.market_2", 0}, {"0-RunTo:b03.market_3", 2}, {"0-SneakTo:b03.market_2", 4}};
    for (const auto& goer : goers) {
        walkers.push_back(&Person(std::string("goer") + goer.rule, goer.rule, market + Vec3(goer.x, 0, 0), 0));
    }
    RunSeconds(2);

    const auto count = [&](engine::Color color) {
        return std::count_if(lines.begin(), lines.end(), [&](const engine::DebugLine& line) {
            return line.color.r == color.r && line.color.g == color.g && line.color.b == color.b;
        });
    };
    const Vec3 above = market + Vec3(-6, 22, -14);
    Picture(above, market, 50);
    EXPECT_EQ(lines.size(), 0u) << "drawn while switched off";

    region->SetDebugEnabled(true);
    for (AbsManController* walker : walkers) walker->normalAgent->SetDebugEnabled(true);
    for (AbsManController* walker : walkers) EXPECT_TRUE(walker->normalAgent->DebugEnabled());
    const engine::Image picture = Snap(above, market, 50, "nav_debug");
    EXPECT_GT(region->mDebugMesh ? region->mDebugMesh->PolygonCount() : 0, 10);
    EXPECT_GT(lines.size(), 200u) << "the mesh is not drawn";
    for (const std::uint8_t group : {AbsSpawnController<ManState>::GROUP_WALK, AbsSpawnController<ManState>::GROUP_RUN,
                                     AbsSpawnController<ManState>::GROUP_SNEAK}) {
        EXPECT_GE(count(NavDebug::GroupColor(group)), 20) << "no agent of group " << int(group);
    }
    // The lines show in the picture: the mesh's colour covers a good part of the street.
    int teal = 0;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const engine::Color32 c = picture.At(x, y);
            teal += c.g > 180 && c.b > 160 && c.r < 120;
        }
    }
    EXPECT_GT(teal, 500);

    // Switched off again, the region drops its copy of the mesh and nothing more is drawn.
    region->SetDebugEnabled(false);
    for (AbsManController* walker : walkers) walker->normalAgent->SetDebugEnabled(false);
    EXPECT_EQ(region->mDebugMesh, nullptr);
    Picture(above, market, 50);
    EXPECT_EQ(lines.size(), 0u);
    for (AbsManController* walker : walkers)
        EXPECT_EQ(walker->GetGameObject()->GetComponent<NavAgentDebugView>(), nullptr);
}

}  // namespace
