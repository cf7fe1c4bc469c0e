/*
 * Registers one action that picks an effect call by the shape of its arguments and forwards it to
 * the effect manager.
 */
#include "framework/providers/EffectProvider.h"

#include <string>

#include "core/messages/SwitchType.h"
#include "engine/base/Math.h"
#include "world/effects/EffectManager.h"

namespace {

class AbsEffectAction {
public:
    explicit AbsEffectAction(EffectProvider& provider) : provider(provider) {}
    // Held by reference, so the provider must outlive the action.
    EffectProvider& provider;
};

class EffectPlayAction : public IAction_Void_0, AbsEffectAction {
public:
    using AbsEffectAction::AbsEffectAction;
    void Act(const Args& data) override {
        SwitchType<engine::Value>(data)
            .Case([](const std::string& name, engine::Vec3 position, engine::Vec3 euler, float time) {
                EffectManager::Instance().Play(name, position, euler, nullptr, time);
            })
            .Case([](const std::string& name, engine::Vec3 position) {
                EffectManager::Instance().Play(name, position, engine::Vec3{0, 0, 0}, nullptr, 1);
            });
    }
};

}  // namespace

// The base constructor cannot reach this override, so `EffectProvider` calls it from its own; a
// further subclass's override would not run from there.
void EffectProvider::RegisterActions() {
    RegisterAction(ACTION_EFFECT_PLAY, std::make_shared<EffectPlayAction>(*this));
}
