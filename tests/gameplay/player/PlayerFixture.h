#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/CoreFixture.h"
#include "core/messages/SWValue.h"
#include "data/RegisterDataTypes.h"
#include "data/records/Records.h"
#include "data/records/SpawnInfo.h"
#include "engine/animation/RegisterAnimationTypes.h"
#include "engine/input/RegisterInputTypes.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RegisterPhysicsTypes.h"
#include "engine/render/scene/Camera.h"
#include "engine/render/scene/RegisterRenderTypes.h"
#include "engine/render/scene/RenderWorld.h"
#include "engine/scene/Time.h"
#include "framework/RegisterFrameworkTypes.h"
#include "gameplay/npc/AbsSpawnItem.h"
#include "gameplay/npc/RegisterNpcTypes.h"
#include "gameplay/player/AbsGun.h"
#include "gameplay/player/InputPlayerController.h"
#include "gameplay/player/PlayerServices.h"
#include "gameplay/player/RegisterPlayerTypes.h"

/// A person as the shot road sees one: hit points, and a note of every message it takes.
class Dummy : public AbsSpawnItem {
public:
    int hp = 100;
    std::vector<std::string> heard;
    std::vector<int> asked;  // The damage of each IsLastShot.

    int Count(const std::string& entry) const { return int(std::count(heard.begin(), heard.end(), entry)); }

protected:
    void OnMessage(IMessageHandler* source, Switch& message, const Args* messages) override {
        message
            .Case(MessageType::IsLastShot,
                  [this](int damage) {
                      asked.push_back(damage);
                      return std::make_shared<SWValue<bool>>(damage >= hp);
                  })
            .Case(MessageType::OnDamage,
                  [this](int damage) {
                      hp -= damage;
                      heard.push_back("damage " + std::to_string(damage));
                  })
            .Case(MessageType::OnHit, [this](engine::Vec3, engine::Vec3) { heard.emplace_back("hit"); })
            .Case(MessageType::OnNotify, [this] { heard.emplace_back("notify"); })
            .Case(MessageType::OnExplode, [this] { heard.emplace_back("explode"); })
            .Case(MessageType::OnExplodeForce, [this](engine::Vec3) { heard.emplace_back("force"); })
            .Case(MessageType::OnAim, [this] { heard.emplace_back("aim"); })
            .Case(MessageType::OnUnaim, [this] { heard.emplace_back("unaim"); });
        AbsSpawnItem::OnMessage(source, message, messages);
    }
};

/// A head or a limb: a small item under the person that hands every message on to it.
class BodyPart : public AbsItem {
protected:
    void OnMessage(IMessageHandler* source, Switch& message, const Args* messages) override {
        auto* owner = GetGameObject()->GetParent()->GetComponent<Dummy>();
        message.result = owner->HandleValue(source, message.messageType, messages);
        message.handled = true;
    }
};

/// The player's rig on a simulated clock: a world camera at the origin looking along +z, the mission's
/// sounds written down, and people placed in front of it with colliders.
class PlayerTest : public CoreTest {
protected:
    PlayerTest() {
        engine::RegisterPhysicsTypes();
        engine::RegisterRenderTypes();
        engine::RegisterAnimationTypes();
        engine::RegisterInputTypes();
        RegisterFrameworkTypes();
        RegisterDataTypes();
        RegisterNpcTypes();
        RegisterPlayerTypes();
        engine::RenderWorld::Get().SetScreenSize({800, 480});
        services = PlayerServices{};
        services.playSound = [this](const std::string& name, bool) { sounds.push_back(name); };
        engine::GameObject* rig = engine::GameObject::Create("Player").Get();
        engine::GameObject* eye = engine::GameObject::Create("realCamera").Get();
        eye->GetTransform()->SetParent(rig->GetTransform(), false);
        auto* camera = eye->AddComponent<engine::Camera>();
        player = rig->AddComponent<InputPlayerController>();
        player->realCamera = engine::Ref<engine::Camera>(camera);
        player->fireTrans = engine::Ref<engine::Transform>(rig->GetTransform());
    }
    ~PlayerTest() override { services = PlayerServices{}; }

    /// A weapon record with plain stats.
    static std::shared_ptr<WeaponInfo> Weapon(int damage, int cart = 5) {
        auto weapon = std::make_shared<WeaponInfo>();
        weapon->ID = "WeaponInfo_test";
        weapon->damage = damage;
        weapon->reload = 40;
        weapon->zoom = 70;
        weapon->stability = 60;
        weapon->cart = cart;
        weapon->fire_rate = 1.5f;
        return weapon;
    }

    /// A gun of class `T` in the player's hands.
    template <class T>
    T& Give(const std::shared_ptr<WeaponInfo>& weapon) {
        T* gun = engine::GameObject::Create("gun")->AddComponent<T>();
        player->OnGunLoaded(gun, weapon);
        return *gun;
    }

    /// A person standing `distance` ahead with a body collider, and a head collider named `head` above it
    /// when given; `tag` is its spawn row's.
    Dummy& Person(const std::string& name, engine::Vec3 at, const std::string& tag = "", const std::string& head = "") {
        engine::GameObject* body = engine::GameObject::Create(name).Get();
        body->GetTransform()->SetPosition(at);
        auto* dummy = body->AddComponent<Dummy>();
        dummy->spawnInfo = std::make_shared<SpawnInfo>();
        dummy->spawnInfo->ID = name;
        dummy->spawnInfo->tag = tag;
        body->AddComponent<engine::BoxCollider>()->SetSize({0.6f, 1.6f, 0.4f});
        if (!head.empty()) {
            engine::GameObject* part = engine::GameObject::Create(head).Get();
            part->GetTransform()->SetParent(body->GetTransform(), false);
            part->GetTransform()->SetLocalPosition({0, 1.0f, 0});
            part->AddComponent<BodyPart>();
            part->AddComponent<engine::SphereCollider>()->SetRadius(0.15f);
        }
        return *dummy;
    }

    /// The shot the aim ray finds now.
    ShotInfoPtr Aimed() { return player->QueryShotInfo(); }

    PlayerServices& services = PlayerServices::Get();
    std::vector<std::string> sounds;
    InputPlayerController* player = nullptr;
};
