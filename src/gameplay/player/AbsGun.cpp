/*
 * Carries a gun's shot from trigger to damage, and builds the gun's look from its data record.
 * UseC spends a cartridge, asks the player for the aimed target and takes one of two roads: the
 * visible bullet, or NormalMotion, which may run the bullet camera. Both end in Hit, at once or
 * after a delay, where damage, hit and notify messages go out and an armed explosion follows. Init
 * mounts the parts, then schedules the paint. Every step that touches the model shares
 * weaponRenderers, so that list has to match the parts mounted.
 */
#include "gameplay/player/AbsGun.h"

#include <algorithm>
#include <exception>
#include <set>

#include "core/Logger.h"
#include "core/handler/Handler.h"
#include "core/messages/SWValue.h"
#include "core/res/ResManager.h"
#include "data/GameData.h"
#include "data/context/GameContext.h"
#include "data/records/Records.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "engine/render/scene/Camera.h"
#include "engine/render/scene/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/scene/Time.h"
#include "engine/scene/TypeBuilder.h"
#include "engine/widgets/Tweener.h"
#include "framework/events/GameEvents.h"
#include "framework/providers/EventProvider.h"
#include "gameplay/npc/AbsSpawnItem.h"
#include "gameplay/player/AssaultRifle.h"
#include "gameplay/player/Bullet.h"
#include "gameplay/player/BulletCamera.h"
#include "gameplay/player/Curves.h"
#include "gameplay/player/InputPlayerController.h"
#include "gameplay/player/PlayerServices.h"
#include "gameplay/player/PlayerZoom.h"
#include "gameplay/player/RoduzaRifle.h"

namespace {

using Answer = std::shared_ptr<SWValue<bool>>;

// Used twice in ShowBullet: it sets the bullet's speed and the delay of the hit, so the two stay
// in step when it is changed.
constexpr float kBulletFlight = 0.1f;
constexpr float kBulletRelease = 0.3f;
// Both release delays have to stay longer than the flight, or the bullet would be put away before
// its hit lands.
constexpr float kBulletReleaseLast = 0.4f;
constexpr float kHeadShotSlowScale = 0.2f;
constexpr float kHeadShotSlowSeconds = 0.2f;
constexpr float kExplosionSeconds = 1;
constexpr float kPaintDelay = 0.3f;
// Serves both as the length of the slide in seconds and as the distance the part slides.
constexpr float kPartSlide = 0.3f;
constexpr const char* kUnpaintedMark = "_cm_";

// The search runs backwards from the usual: the object's name is looked for inside the list, so
// "Dummy_head" matches and "Dummy_head_2" does not. The empty check is needed because an empty
// name is found in any text and would count as a head.
bool IsHead(const std::string& name) {
    return !name.empty() && std::string_view(AbsGun::sHeadName).find(name) != std::string_view::npos;
}

/// The person or other spawned item that a collider's item belongs to: a head or a limb is a small item of
/// its own under the person.
AbsItem* OwnerOf(AbsItem* item) {
    // The item itself is tried first, then its parents. An item with no spawned owner, such as a
    // plain prop, stands for itself, so the result is never null.
    if (auto* spawned = dynamic_cast<AbsSpawnItem*>(item)) return spawned;
    if (auto* parent = item->GetGameObject()->GetComponentInParent<AbsSpawnItem>()) return parent;
    return item;
}

// The service hook, when set, replaces the lookup and receives the item that was hit, not its
// owner. Without it the tag comes from the owner's spawn record, and an item with no owner or no
// record gives an empty tag.
std::string TagOf(AbsItem* item) {
    const PlayerServices& services = PlayerServices::Get();
    if (services.spawnTag) return services.spawnTag(item);
    auto* spawned = dynamic_cast<AbsSpawnItem*>(OwnerOf(item));
    return spawned && spawned->spawnInfo ? spawned->spawnInfo->tag : std::string();
}

// Asks whether this damage would finish the target, without dealing it. The answer may be null
// when the target gives none, so callers test the pointer before its value.
Answer AskLastShot(AbsItem& target, IMessageHandler* source, int damage) {
    const Args args{damage};
    return target.Handle<Answer>(source, MessageType::IsLastShot, &args);
}

void Send(AbsItem& target, IMessageHandler* source, MessageType type, const Args& args = {}) {
    target.HandleValue(source, type, &args);
}

void ForEachMesh(engine::GameObject* root, const std::function<void(engine::MeshRenderer&)>& action) {
    for (engine::MeshRenderer* renderer : root->GetComponentsInChildren<engine::MeshRenderer>(true)) action(*renderer);
}

/// Gives each material the game's own shader of the same name, which matters for models that come from a
/// bundle with shaders of their own.
void Rebind(engine::MeshRenderer& renderer) {
    // The name is copied into a string of its own, so it does not depend on the shader that is
    // being replaced.
    for (const auto& material : renderer.materials) {
        if (material && material->GetShader()) material->SetShader(std::string(material->GetShader()->Name()));
    }
}

}  // namespace

void AbsWeapon::Show() {
    for (const auto& renderer : weaponRenderers) {
        // Renderers of parts destroyed since the list was built are skipped.
        if (auto* live = renderer.TryGet()) live->SetEnabled(true);
    }
}

void AbsWeapon::Hide() {
    for (const auto& renderer : weaponRenderers) {
        if (auto* live = renderer.TryGet()) live->SetEnabled(false);
    }
}

void AbsWeapon::Reflect(engine::TypeBuilder<AbsWeapon>& type) {
    type.Base<AbsItem>()
        .Field("aimCurve", &AbsWeapon::aimCurve)
        .Field("recoilCurve", &AbsWeapon::recoilCurve)
        .Field("recoilCurveSlow", &AbsWeapon::recoilCurveSlow)
        .Field("recoilOffsetCurve", &AbsWeapon::recoilOffsetCurve);
}

// Runs from start to end without yielding a frame. An empty magazine ends it before the player is
// asked for an aim, and under isUnlimit the count stays as it is.
engine::Routine AbsGun::UseC(InputPlayerController* user) {
    if (!IsAvailable()) co_return;
    if (!isUnlimit) --current_cart;
    const Args none;
    const ShotInfoPtr shot = user->Handle<ShotInfoPtr>(this, MessageType::GetShotInfo, &none);
    // A shot into the sky, or at something that is no item, only spends its cartridge: no sound, no kick.
    if (!shot || !shot->target) co_return;
    // On the bullet road the kick and OnFire come first and the hit follows the flight.
    // NormalMotion resolves the shot first and kicks afterwards.
    if (isUseBullet) {
        if (recoilCurveSlow) recoilCurveSlow->Fire();
        OnFire(user, shot);
        SlowMotion(user, shot, true);
    } else {
        NormalMotion(user, shot);
    }
    PlayerServices::Get().PlaySound(soundName);
}

// Asks whether the shot kills before anything is sent, since the counters, the slow motion and the
// bullet camera all depend on the target's state before the hit. An exception is logged and ends
// the shot's remaining steps here.
void AbsGun::NormalMotion(InputPlayerController* user, const ShotInfoPtr& shotInfo) {
    if (!shotInfo || !shotInfo->target) return;
    try {
        AbsItem& target = *shotInfo->target;
        const int damage = weaponInfo()->GetDamageCurrent();
        const Answer answer = AskLastShot(target, this, damage);
        const bool lethal = answer && answer->value;
        if (lethal) {
            GameContext& context = GameContext::Instance();
            InputPlayerController* player = InputPlayerController::Current();
            // The kill is credited to the gun the player holds now; this gun stands in only when
            // there is no player. A held gun of none of the three kinds adds to the quick kill
            // count alone.
            AbsGun* held = player ? player->gun.TryGet() : this;
            if (dynamic_cast<RoduzaRifle*>(held)) {
                context.st_roduza_killed(context.st_roduza_killed() + 1);
            } else if (dynamic_cast<AssaultRifle*>(held)) {
                context.st_assault_killed(context.st_assault_killed() + 1);
            } else if (dynamic_cast<Pistol*>(held)) {
                context.st_pistol_killed(context.st_pistol_killed() + 1);
            }
            context.st_quick_killed(context.st_quick_killed() + 1);
        }
        const bool last = PlayerServices::Get().IsLastTarget(&target);
        const bool head = IsHead(target.GetGameObject()->GetName());
        // The last target's death goes through SlowMotion, which may hold the hit back until the
        // bullet camera lands it. Any other shot hits within this call.
        if (lethal && last) {
            SlowMotion(user, shotInfo, false);
            EventProvider::Instance().Post(HidePlayingEvent{});
        } else {
            // A head is a small item of its own under the person, so the tag is the person's. Whatever goes
            // wrong in finding it, the shot still lands.
            bool targetTagged = false;
            if (lethal && head) {
                try {
                    targetTagged = TagOf(&target) == SpawnInfo::TAG_TARGET;
                } catch (const std::exception& error) {
                    Logger::D(error);
                }
            }
            if (targetTagged) {
                // Game time runs at a fifth of its speed until the delayed action puts it back to
                // 1. That action captures nothing, so it does not depend on this gun still being
                // there.
                engine::Time::SetTimeScale(kHeadShotSlowScale);
                Handler::Instance().HandleDelay(+[] { engine::Time::SetTimeScale(1); }, kHeadShotSlowSeconds);
            }
            Hit(shotInfo);
        }
        if (recoilCurve) recoilCurve->Fire();
        if (recoilOffsetCurve) recoilOffsetCurve->Fire();
        OnFire(user, shotInfo);
    } catch (const std::exception& error) {
        Logger::D(error);
    }
}

// Decides when the hit lands. With showBullet it tries the flying bullet; otherwise it tries the
// bullet camera, and only if IsBulletTime allows it. A true result means that road has taken over
// the call to Hit; false or an exception makes the hit immediate.
void AbsGun::SlowMotion(InputPlayerController* user, const ShotInfoPtr& shotInfo, bool showBullet) {
    if (!shotInfo || !shotInfo->target) return;
    bool shown = false;
    try {
        shown = showBullet ? ShowBullet(user, shotInfo) : IsBulletTime() && ShowBulletCamera(user, shotInfo);
    } catch (const std::exception& error) {
        Logger::E(error);
    }
    // When neither the bullet nor the bullet camera can run, the shot still lands, at once.
    if (!shown) Hit(shotInfo);
}

// Takes a bullet from the recycler, sends it from the muzzle to the hit point and schedules two
// actions: the hit at 0.1 s, then the bullet's release and the return to normal time. False means
// that no bullet was to be had and nothing was scheduled.
bool AbsGun::ShowBullet(InputPlayerController* user, const ShotInfoPtr& shotInfo) {
    const std::shared_ptr<CompRecycleItem<Bullet>> item = BulletRecycle::Instance().Retain();
    Bullet* bullet = item ? item->comp.TryGet() : nullptr;
    if (!bullet) {
        // An entry whose bullet is gone still has to be handed back to the recycler.
        if (item) item->Release();
        return false;
    }
    const Args none;
    auto* fire = user->Handle<engine::Transform*>(this, MessageType::GetFirePosition, &none);
    const engine::Vec3 hitPoint = shotInfo->raycastHit.point;
    // With no fire position the bullet starts on the hit point, so its distance and speed are
    // zero.
    const engine::Vec3 from = fire ? fire->GetPosition() : hitPoint;
    engine::Transform* transform = bullet->GetTransform();
    transform->SetPositionAndRotation(from, fire ? fire->GetRotation() : engine::kNoRotation);
    // A direction cannot be taken from two points that coincide, so the bullet then keeps the
    // rotation it was given above.
    if (glm::length(hitPoint - from) > 1e-4f) transform->LookAt(hitPoint);
    // It arrives when the hit lands.
    bullet->velocity.z = glm::length(hitPoint - from) / kBulletFlight;
    // The bullet carries its own recycler entry from here on; this method does not release it once
    // the shot is under way.
    bullet->recycleItem = item;
    bullet->Shoot(weaponInfo()->GetDamageCurrent(), true);
    PlayerServices::Get().PlaySound("bullet_time");
    // Asked now, before the hit lands, because the answer picks the release delay: 0.4 s for the
    // last target, 0.3 s for others.
    const bool last = PlayerServices::Get().IsLastTarget(shotInfo->target.TryGet());
    Handler& handler = Handler::Instance();
    handler.HandleDelay(Handler::Action::Owned(this, [this, shotInfo] { Hit(shotInfo); }), kBulletFlight);
    // The release holds only a reference to the bullet and nothing of the gun. If the bullet is
    // gone by then it is skipped, but the time scale is still put back to 1.
    engine::Ref<Bullet> flying(bullet);
    handler.HandleDelay(
        [flying] {
            if (Bullet* live = flying.TryGet()) live->Hit();
            engine::Time::SetTimeScale(1);
        },
        last ? kBulletReleaseLast : kBulletRelease);
    return true;
}

// Starts a camera sequence that calls land when the bullet arrives. It needs both a fire position
// and a camera, and returns false without them, so that SlowMotion lands the hit itself.
bool AbsGun::ShowBulletCamera(InputPlayerController* user, const ShotInfoPtr& shotInfo) {
    const PlayerServices& services = PlayerServices::Get();
    const Args none;
    auto* fire = user->Handle<engine::Transform*>(this, MessageType::GetFirePosition, &none);
    engine::Camera* camera = user->currentCamera();
    if (!fire || !camera) return false;
    const engine::Vec3 hitPoint = shotInfo->raycastHit.point;
    // The flight ends 0.1 units past the hit point along the gun's direction; the hit point itself
    // is passed separately.
    const engine::Vec3 to = hitPoint + fire->GetRotation() * engine::Vec3(0, 0, 0.1f);
    // The sequence may outlast the gun, so the callback holds a reference and does nothing once
    // the gun has been destroyed.
    const engine::Ref<AbsGun> self(this);
    const auto land = [self, shotInfo] {
        if (AbsGun* gun = self.TryGet()) gun->Hit(shotInfo);
    };
    // A mission may bring a sequence of its own; otherwise the gun flies its own.
    const engine::Vec3 from = fire->GetPosition();
    const bool started = services.playBulletCamera
                             ? services.playBulletCamera(from, fire->GetRotation(), to, hitPoint, camera, land)
                             : BulletCamera::Play(from, fire->GetRotation(), to, hitPoint, camera, land);
    // The player's zoom and the camera's near plane are changed only once a sequence runs, so a
    // failed start leaves the view as it was.
    if (started) {
        user->zoom = 10;
        camera->nearClipPlane = 0.01f;
    }
    return started;
}

// The one place where a shot does its damage, reached directly, after the bullet's flight or from
// the bullet camera. The target may have been destroyed during that delay, in which case nothing
// happens, not even an armed explosion.
void AbsGun::Hit(const ShotInfoPtr& shotInfo) {
    try {
        AbsItem* target = shotInfo ? shotInfo->target.TryGet() : nullptr;
        if (!target) return;
        const int damage = weaponInfo()->GetDamageCurrent();
        const engine::Vec3 point = shotInfo->raycastHit.point;
        const engine::Vec3 normal = shotInfo->raycastHit.normal;
        bool bodyHit = true;
        if (IsHead(target->GetGameObject()->GetName())) {
            // The head multiplier counts only when it kills. With damage 40 and a scale of 2 the
            // target is asked about 80: if that is lethal it receives 80 and a headshot is
            // counted, if not it receives the plain 40 below. The cast drops fractions, so 82.5
            // becomes 82.
            const int scaled = static_cast<int>(GetHeadShotScale() * static_cast<float>(damage));
            const Answer answer = AskLastShot(*target, this, scaled);
            if (!answer) return;
            if (answer->value) {
                bodyHit = false;
                Send(*target, this, MessageType::OnDamage, {scaled});
                // An armed explosion plays a sound of its own, so the headshot sound gives way to
                // it.
                if (!isExplode) PlayerServices::Get().PlaySound("headshot");
                EventProvider::Instance().Post(HeadShotEvent{});
                GameContext& context = GameContext::Instance();
                context.og_headshot_count(context.og_headshot_count() + 1);
                context.st_headshot_total(context.st_headshot_total() + 1);
            }
        }
        if (bodyHit) Send(*target, this, MessageType::OnDamage, {damage});
        Send(*target, this, MessageType::OnHit, {point, normal});
        std::set<AbsItem*> notified;
        for (engine::Collider* collider : engine::Physics::OverlapSphere(point, kNotifyRadius)) {
            auto* item = collider->GetGameObject()->GetComponent<AbsItem>();
            // Several colliders on one object lead to the same item; the set lets it hear of the
            // shot once.
            if (!item || !notified.insert(item).second) continue;
            // Caught for each item separately, so one that fails does not keep the rest from being
            // told.
            try {
                Send(*item, this, MessageType::OnNotify);
            } catch (const std::exception& error) {
                Logger::D(error);
            }
        }
        if (isExplode) Explode(shotInfo, damage);
    } catch (const std::exception& error) {
        Logger::D(error);
    }
}

void AbsGun::Explode(const ShotInfoPtr& shotInfo, int damage) {
    const PlayerServices& services = PlayerServices::Get();
    const engine::Vec3 point = shotInfo->raycastHit.point;
    const engine::Vec3 normal = shotInfo->raycastHit.normal;
    services.PlaySound("explode");
    // The power-up is spent by a single blast: the flag is cleared before any target is handled,
    // so an error further on cannot leave it armed.
    isExplode = false;
    services.PlayEffect("FX_Explosion_01", point, engine::Vec3(0), nullptr, kExplosionSeconds);
    // A person with a head and a body collider is caught once.
    std::set<AbsItem*> caught;
    for (engine::Collider* collider : engine::Physics::OverlapSphere(point, kExplodeRadius)) {
        auto* item = collider->GetGameObject()->GetComponent<AbsItem>();
        // Uniqueness goes by owner, but the messages go to the item found first. If a person's
        // head comes before the body, the head receives them and the body is passed over.
        if (!item || !caught.insert(OwnerOf(item)).second) continue;
        try {
            const Answer answer = AskLastShot(*item, this, damage);
            if (!answer) continue;
            // A lethal blast announces itself with OnExplode before the damage; a target that
            // survives gets only the damage, hit and force messages.
            if (answer->value) Send(*item, this, MessageType::OnExplode);
            Send(*item, this, MessageType::OnDamage, {damage});
            Send(*item, this, MessageType::OnHit, {point, normal});
            Send(*item, this, MessageType::OnExplodeForce, {point});
        } catch (const std::exception& error) {
            Logger::D(error);
        }
    }
    if (services.resetExplodeButton) services.resetExplodeButton();
}

// Without a record there is no capacity to read, so the count stays as it was.
void AbsGun::Reset() {
    if (weaponInfo()) current_cart = weaponInfo()->GetCartCurrent();
}

bool AbsGun::IsAvailable() {
    return current_cart > 0;
}

bool AbsGun::IsFull() {
    return weaponInfo() && current_cart >= weaponInfo()->GetCartCurrent();
}

void AbsGun::DestroyChild(engine::Transform* trans) {
    if (trans && trans->ChildCount() == 1) engine::SceneRuntime::Get().Destroy(trans->GetChild(0)->GetGameObject());
}

// Rebuilds the gun in an order that matters: the mounts are emptied, the main renderer and the
// list are taken from the bare gun, and LoadPart then adds each part's renderers to that list.
// Paint follows later, through a delayed action.
void AbsGun::Init(const std::string& partName) {
    for (const auto& mount : {muzzleTrans, bodyTrans, scopeTrans, magazineTrans}) DestroyChild(mount.TryGet());
    engine::GameObject* root = GetGameObject();
    mainRenderer = engine::Ref<engine::MeshRenderer>(root->GetComponentInChildren<engine::MeshRenderer>(true));
    RebindRenderers(root);
    if (const auto& info = weaponInfo()) {
        const engine::Ref<engine::Transform> mounts[] = {muzzleTrans, bodyTrans, scopeTrans, magazineTrans};
        // The mounts are paired with WeaponInfo::kParts by index, so both have to keep the same
        // order. Only the part whose name equals partName slides in; a name that matches none
        // builds the gun without a slide.
        for (int part = 0; part < 4; ++part) {
            const std::string name = WeaponInfo::kParts[part];
            LoadPart(mounts[part].TryGet(), info->GetPartUpgrade(name), name == partName);
        }
    }
    if (aimCurve) aimCurve->xScale = aimCurve->yScale = GetSta();
    ResetPaint();
    Reset();
}

void AbsGun::RebindRenderers(engine::GameObject* root) {
    weaponRenderers.clear();
    ForEachMesh(root, [this](engine::MeshRenderer& renderer) {
        Rebind(renderer);
        weaponRenderers.emplace_back(&renderer);
    });
}

// Swaps the part on one mount. Without a mount, an upgrade or an accessory name it leaves the
// mount untouched; otherwise the old part goes first, and the mount stays empty if nothing can be
// loaded.
void AbsGun::LoadPart(engine::Transform* trans, const std::shared_ptr<WeaponUpgrade>& weaponUpgrade, bool withAnim) {
    if (!trans || !weaponUpgrade || weaponUpgrade->accessory.empty()) return;
    DestroyChild(trans);
    const std::string& accessory = weaponUpgrade->accessory;
    engine::GameObject* part = nullptr;
    const auto tryLoad = [&part](const std::string& path) {
        // The first path that loads wins. An accessory "abc_clip_05" with no model of its own
        // falls back to "weapon/roduza_clip_01"; a name with none of the three words has no
        // fallback.
        if (!part && ResManager::Load<engine::GameObject>(path)) part = ResManager::Instantiate(path);
    };
    tryLoad("weapon/" + accessory);
    if (accessory.find("clip") != std::string::npos) {
        tryLoad("weapon/roduza_clip_01");
    } else if (accessory.find("muzzle") != std::string::npos) {
        tryLoad("weapon/roduza_muzzle_01");
    } else if (accessory.find("scope") != std::string::npos) {
        tryLoad("weapon/roduza_scope_01");
    }
    if (!part) return;
    engine::Transform* transform = part->GetTransform();
    transform->SetParent(trans, false);
    transform->SetLocalPosition(engine::Vec3(0));
    transform->SetLocalEulerAngles(engine::Vec3(0));
    ForEachMesh(part, [this](engine::MeshRenderer& renderer) {
        Rebind(renderer);
        weaponRenderers.emplace_back(&renderer);
    });
    if (withAnim) {
        auto* tween = part->AddComponent<engine::TweenPosition>();
        tween->duration = kPartSlide;
        tween->to = engine::Vec3(0);
        const std::string& kind = weaponUpgrade->type;
        // The start offset follows the kind of part: a muzzle slides along z, a body or scope
        // comes down from above, a magazine comes up from below, and all end at the mount's
        // origin.
        if (kind == WeaponInfo::PART_MUZZLE) tween->from = {0, 0, kPartSlide};
        if (kind == WeaponInfo::PART_BODY || kind == WeaponInfo::PART_SCOPE) tween->from = {0, kPartSlide, 0};
        if (kind == WeaponInfo::PART_MAGAZINE) tween->from = {0, -kPartSlide, 0};
        // The rewind has to follow the setting of both ends, so that the part starts from its
        // offset.
        tween->ResetToBeginning();
        tween->SetEnabled(true);
        tween->PlayForward();
    }
    part->SetLayerRecursively(int(engine::Layer::Player1));
}

// A paint that is missing from the record or not available is passed on as null, which means no
// paint.
void AbsGun::ResetPaint() {
    std::shared_ptr<PaintInfo> paint;
    if (const auto& info = weaponInfo(); info && info->paintInfo && info->paintInfo->IsAavailable()) {
        paint = info->paintInfo;
    }
    ResetPaintInfo(paint);
}

// Shows a paint by its ID whether or not it is available, and leaves the one in the weapon's
// record alone.
void AbsGun::ResetPaintTemp(const std::string& paintId) {
    ResetPaintInfo(GameData::Instance().GetPaintInfo(paintId));
}

void AbsGun::ResetPaintInfo(const std::shared_ptr<PaintInfo>& paintInfo) {
    Handler::Instance().HandleDelay(Handler::Action::Owned(this, [this, paintInfo] { ApplyPaint(paintInfo); }),
                                    kPaintDelay, true);
}

// Collects the renderers afresh, then paints a copy of each material that the paint covers. With
// no paint it stops after the rebinding.
void AbsGun::ApplyPaint(const std::shared_ptr<PaintInfo>& paintInfo) {
    engine::GameObject* root = GetGameObject();
    RebindRenderers(root);
    if (!paintInfo) return;
    const auto& info = weaponInfo();
    bool coversParts = false;
    // A paint whose accessory text contains the name of any mounted part covers the whole gun.
    // Otherwise only renderers whose object name occurs in the root's name are painted: "rifle_01"
    // under a root "rifle_01(Clone)", but not its "scope_02".
    for (const char* part : WeaponInfo::kParts) {
        const auto upgrade = info ? info->GetPartUpgrade(part) : nullptr;
        if (upgrade && !upgrade->accessory.empty() &&
            paintInfo->accessory.find(upgrade->accessory) != std::string::npos)
            coversParts = true;
    }
    // A plain ID such as "camo" becomes "decal/camo". One with a dot, such as "pack.camo", is kept
    // whole, because LoadTexture takes the dot as the sign of a bundle.
    const std::string decal =
        paintInfo->res_id.find('.') == std::string::npos ? "decal/" + paintInfo->res_id : paintInfo->res_id;
    for (const auto& ref : weaponRenderers) {
        engine::MeshRenderer* renderer = ref.TryGet();
        if (!renderer) continue;
        const bool painted =
            coversParts || root->GetName().find(renderer->GetGameObject()->GetName()) != std::string::npos;
        if (!painted) continue;
        for (auto& material : renderer->materials) {
            // A material named with "_cm_" keeps its own look under any paint.
            if (!material || !material->GetShader() || material->name.find(kUnpaintedMark) != std::string::npos)
                continue;
            // The model's materials are shared by every copy of the gun: the paint goes on this copy's own.
            material = material->Clone();
            const std::string shader(material->GetShader()->Name());
            // The shader's partner is found by name: "Gun" becomes "GunDecal". The check keeps a
            // second paint from turning that into "GunDecalDecal".
            if (shader.find("Decal") == std::string::npos) material->SetShader(shader + "Decal");
            LoadTexture(*material, "_DecalTex", decal);
            // Only the main renderer takes the base and mask textures named after the model; parts
            // get the decal alone.
            if (renderer == mainRenderer.TryGet() && info) {
                bool maskNamed = false;
                for (const std::string& name : info->partAsNames) {
                    if (name.find("base_texture") != std::string::npos) {
                        LoadTexture(*material, "_MainTex", name + "." + info->model_id + "_base");
                    } else if (name.find("mask") != std::string::npos) {
                        maskNamed = true;
                        LoadTexture(*material, "_MaskTex", name + "." + info->model_id + "_mask");
                    }
                }
                // The gun's own mask is the fallback when the record names none. A named mask
                // rules it out even if its texture does not load.
                if (!maskNamed) LoadTexture(*material, "_MaskTex", "mask/" + info->model_id + "_mask");
            }
        }
    }
}

void AbsGun::LoadTexture(engine::Material& mat, const std::string& propName, const std::string& id) {
    // A texture of a downloaded bundle is named "bundle.asset"; the guns ship their own, so such a name that
    // no bundle answers leaves the material as it was.
    const bool remote = id.find('.') != std::string::npos;
    if (remote) Logger::D(id);
    const std::string path = remote ? ResManager::PREFIX_REMOTE + id : id;
    if (auto texture = ResManager::Load<engine::Texture>(path)) mat.SetTexture(propName, texture);
}

// Lists only what a template sets. The power-up flags and the cartridge count are left out because
// they change in play, and mainRenderer because Init finds it.
void AbsGun::Reflect(engine::TypeBuilder<AbsGun>& type) {
    type.Base<AbsWeapon>()
        .Field("soundName", &AbsGun::soundName)
        .Field("muzzleTrans", &AbsGun::muzzleTrans)
        .Field("bodyTrans", &AbsGun::bodyTrans)
        .Field("scopeTrans", &AbsGun::scopeTrans)
        .Field("magazineTrans", &AbsGun::magazineTrans);
}

void AbsGunPlayer::OnStart() {
    Reset();
}

PlayerZoom* AbsGunPlayer::UIZoom() {
    // A failed search is not remembered, so a HUD that appears later is found by a later call.
    if (!playerZoom) playerZoom = engine::Ref<PlayerZoom>(PlayerZoom::TryInstance());
    return playerZoom.TryGet();
}

void AbsGunPlayer::Reflect(engine::TypeBuilder<AbsGunPlayer>& type) {
    type.Base<AbsGun>().Field("aimTrans", &AbsGunPlayer::aimTrans).Field("fireTrans", &AbsGunPlayer::fireTrans);
}
