#pragma once

#include <memory>

#include "core/pools/CompRecycle.h"
#include "engine/base/Math.h"
#include "framework/items/AbsItem.h"

/// The visible bullet of a slow-motion shot: it flies straight on from where the gun put it and goes back to
/// its pool when the gun has applied the hit, or after three seconds at the latest. It decides nothing; the
/// shot was resolved when it was fired.
class Bullet : public AbsItem {
public:
    static constexpr float kMaxSeconds = 3;

    /// The pool item that owns this bullet; set by the gun before `Shoot`.
    std::shared_ptr<CompRecycleItem<Bullet>> recycleItem;
    /// In the bullet's own axes, units per second of game time.
    engine::Vec3 velocity{0, 0, 50};
    bool isMoving = false;
    int damage = 0;

    /// Starts the flight; `slow` slows the game to a tenth.
    void Shoot(int damage, bool slow);
    void OnFrame() override;
    /// Ends the flight and returns the bullet to its pool.
    void Hit();

    static void Reflect(engine::TypeBuilder<Bullet>& type);

protected:
    void OnMessage(IMessageHandler* source, Switch& message, const Args* messages) override;

private:
    engine::Routine MaxTimeC();
    void Release();
};

/// The pool of visible bullets, on the scene object "_BulletRecycle", made on first use from the template
/// "player/Bullet" when the scene holds none.
class BulletRecycle : public CompRecycle<Bullet> {
public:
    static constexpr const char* kTemplate = "player/Bullet";

    static BulletRecycle& Instance();

    static void Reflect(engine::TypeBuilder<BulletRecycle>& type);
};

/// Flies an effect straight ahead at a fixed speed: tracers and thrown things.
class Trajectory : public AbsItem {
public:
    engine::Vec3 velocity{0, 0, 50};

    void OnFrame() override;

    static void Reflect(engine::TypeBuilder<Trajectory>& type);

protected:
    void OnMessage(IMessageHandler* source, Switch& message, const Args* messages) override;
};

/// Scenery that answers a hit with a sound and a bullet hole turned along the surface.
class BackgroundItem : public AbsItem {
public:
    std::string hitSound = "hit_ground";
    std::string hitEffect = "hole";

    static constexpr float kEffectSeconds = 10;

    void OnCreate() override;

    static void Reflect(engine::TypeBuilder<BackgroundItem>& type);

protected:
    void OnMessage(IMessageHandler* source, Switch& message, const Args* messages) override;
};
