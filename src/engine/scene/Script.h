#pragma once

#include <string>
#include <string_view>

#include "engine/scene/Component.h"

namespace engine {

class Collider;
struct Contact;

/// A component with game logic: frame hooks, contact hooks and routines.
class Script : public Component {
public:
    /// Before the first `OnFrame`, once all scripts created with it have had `OnCreate`.
    virtual void OnStart() {}
    // A script that leaves one of these three as it is here is not called for it again, since most scripts have
    // nothing to do every frame; so an override never calls the one here.
    virtual void OnFrame() { idleHooks |= kIdleFrame; }
    /// Once per physics step of game time.
    virtual void OnPhysicsStep() { idleHooks |= kIdlePhysicsStep; }
    virtual void OnLateFrame() { idleHooks |= kIdleLateFrame; }

    // Contacts between solid colliders, and overlaps with triggers. Both sides hear of them.
    virtual void OnContactEnter(const Contact&) {}
    virtual void OnContactStay(const Contact&) {}
    virtual void OnContactExit(const Contact&) {}
    virtual void OnOverlapEnter(Collider&) {}
    virtual void OnOverlapStay(Collider&) {}
    virtual void OnOverlapExit(Collider&) {}

    /// Runs the routine to its first wait now, then once a frame or when its wait is over. It ends when
    /// this object is deactivated or destroyed. A name lets it be stopped by name.
    Routine StartRoutine(Routine routine, std::string name = {});
    /// Starts the routine that the method of this name returns (a reflected method without arguments).
    Routine StartRoutine(std::string_view methodName);
    void StopRoutine(std::string_view name);
    void StopRoutine(const Routine& routine);
    void StopAllRoutines();
    bool IsStarted() const { return started; }

private:
    friend class SceneRuntime;
    static constexpr unsigned kIdleFrame = 1, kIdlePhysicsStep = 2, kIdleLateFrame = 4;
    bool started = false;
    /// The frame hooks found left as they are here.
    unsigned idleHooks = 0;
};

}  // namespace engine
