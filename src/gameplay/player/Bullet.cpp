/*
 * Flies pooled bullets and other straight-moving items, and gives scenery its answer to a hit. A
 * bullet needs its pool item set before `Shoot`, which starts both the movement and a timer; a hit
 * or the timer, whichever comes first, stops it and hands it back. The pool sets itself up on
 * first use. Movement follows each object's own rotation, so whoever launches one must turn it
 * first.
 */
#include "gameplay/player/Bullet.h"

#include "core/res/ResManager.h"
#include "engine/render/scene/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TypeBuilder.h"
#include "gameplay/player/PlayerServices.h"

void Bullet::Shoot(int damage_, bool slow) {
    damage = damage_;
    // Neither `Hit` nor the timer sets the time scale back; whoever asks for the slow flight has
    // to end the slow motion too.
    if (slow) engine::Time::SetTimeScale(0.1f);
    isMoving = true;
    // The wait counts game time, so at a tenth of normal speed the three seconds last about thirty
    // real ones.
    StartRoutine(MaxTimeC(), "MaxTimeC");
    // A trail or glow under the bullet starts afresh with every flight.
    for (engine::ParticleSystem* particles : GetGameObject()->GetComponentsInChildren<engine::ParticleSystem>()) {
        // `MaxTimeC` switches emission off, so a reused bullet would fly without its trail if this
        // were not set again.
        particles->emission = true;
        particles->Play();
    }
}

void Bullet::OnFrame() {
    if (!isMoving) return;
    engine::Transform* transform = GetTransform();
    // The velocity is turned into world axes by the bullet's rotation. At the default 50, a frame
    // of 0.02 seconds moves it 1 unit forward, and at a tenth of normal speed 0.1.
    transform->SetPosition(transform->GetPosition() +
                           transform->GetRotation() * velocity * engine::Time::SmoothDeltaTime());
}

void Bullet::Hit() {
    // Cleared before the release, so that a bullet taken from the pool again stays still until its
    // next `Shoot`.
    isMoving = false;
    Release();
}

void Bullet::Release() {
    // Releasing deactivates the bullet, which also ends its timer.
    if (std::shared_ptr<CompRecycleItem<Bullet>> item = recycleItem) item->Release();
}

engine::Routine Bullet::MaxTimeC() {
    co_yield engine::WaitSeconds{kMaxSeconds};
    for (engine::ParticleSystem* particles : GetGameObject()->GetComponentsInChildren<engine::ParticleSystem>()) {
        particles->emission = false;
        particles->Stop(true);
    }
    isMoving = false;
    Release();
}

void Bullet::OnMessage(IMessageHandler* source, Switch& message, const Args* messages) {
    // Contact alone does not end the flight here; `Hit` has to be called.
    message.Case(MessageType::OnTriggerEnter, [](const engine::Value&) {});
    AbsItem::OnMessage(source, message, messages);
}

void Bullet::Reflect(engine::TypeBuilder<Bullet>& type) {
    type.Base<AbsItem>().Field("velocity", &Bullet::velocity);
}

BulletRecycle& BulletRecycle::Instance() {
    engine::SceneRuntime& runtime = engine::SceneRuntime::Get();
    engine::GameObject* object = runtime.Find("_BulletRecycle");
    if (object) {
        // A scene object of that name without the pool component falls through and gets one added,
        // so no second object is made.
        if (auto* pool = object->GetComponent<BulletRecycle>()) return *pool;
    } else {
        object = engine::GameObject::Create("_BulletRecycle").Get();
    }
    // The template's copy stays inactive under the pool, as the pool's model.
    engine::GameObject* model = nullptr;
    // If the template does not load, the pool is still made, but without a model.
    if (ResManager::Load<engine::GameObject>(kTemplate)) {
        model = ResManager::Instantiate(kTemplate);
        model->SetActiveRecursively(false);
        model->GetTransform()->SetParent(object->GetTransform(), false);
    }
    object->SetActive(false);  // Wired before its creation, which warms it up.
    auto* pool = object->AddComponent<BulletRecycle>();
    if (model) pool->originObj = engine::Ref<engine::GameObject>(model);
    pool->max = 5;
    object->SetActive(true);
    return *pool;
}

void BulletRecycle::Reflect(engine::TypeBuilder<BulletRecycle>& type) {
    type.Base<engine::Script>()
        .Field<engine::Ref<engine::GameObject>>("originObj", &BulletRecycle::originObj)
        .Field<int>("max", &BulletRecycle::max);
}

void Trajectory::OnFrame() {
    engine::Transform* transform = GetTransform();
    // Nothing here ends the movement: it goes on for as long as the object gets frames, so its
    // owner must take it back.
    transform->SetPosition(transform->GetPosition() + transform->GetRotation() * velocity * engine::Time::DeltaTime());
}

void Trajectory::OnMessage(IMessageHandler* source, Switch& message, const Args* messages) {
    message.Case(MessageType::OnTriggerEnter, [](const engine::Value&) {});
    AbsItem::OnMessage(source, message, messages);
}

void Trajectory::Reflect(engine::TypeBuilder<Trajectory>& type) {
    type.Base<AbsItem>().Field("velocity", &Trajectory::velocity);
}

void BackgroundItem::OnCreate() {
    AbsItem::OnCreate();
    // Scene data can overwrite the initial values with empty texts. These count as unset, so an
    // empty name cannot be used to silence a surface.
    if (hitSound.empty()) hitSound = "hit_ground";
    if (hitEffect.empty()) hitEffect = "hole";
}

void BackgroundItem::OnMessage(IMessageHandler* source, Switch& message, const Args* messages) {
    message.Case(MessageType::OnHit, [this](engine::Vec3 point, engine::Vec3 normal) {
        const PlayerServices& services = PlayerServices::Get();
        services.PlaySound(hitSound);
        // Turns the effect's forward axis onto the surface normal, so it faces out of the surface:
        // on a level floor, straight up.
        const engine::Vec3 euler = engine::ToEuler(engine::FromToRotation(engine::kForward, normal));
        services.PlayEffect(hitEffect, point, euler, nullptr, kEffectSeconds);
    });
    AbsItem::OnMessage(source, message, messages);
}

void BackgroundItem::Reflect(engine::TypeBuilder<BackgroundItem>& type) {
    type.Base<AbsItem>().Field("hitSound", &BackgroundItem::hitSound).Field("hitEffect", &BackgroundItem::hitEffect);
}
