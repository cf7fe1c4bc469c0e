/*
 * Lets sounds follow two kinds of message. SoundOperator takes stop, pause and continue orders
 * from PellamVantor and applies them to one audio source, remembering in `canContinue` whether a
 * pause is waiting to be undone. UISoundHandler listens to the current scene's UIActionHandler and
 * answers its actions with a sound from SoundManager, checking every frame whether that hub has
 * been replaced. Both remove their listeners when destroyed.
 */
#include "world/sound/SoundOperator.h"

#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TypeBuilder.h"
#include "framework/PellamVantor.h"
#include "ui/click/WidgetClick.h"
#include "world/sound/SoundManager.h"

namespace {

IBus::Action<SoundOperator::OperatorType> Listener(SoundOperator* self) {
    return IBus::Action<SoundOperator::OperatorType>(self, &SoundOperator::OnOperatorType);
}

engine::Delegate<void(UIAction, std::string, UIEvent*)> Clicks(UISoundHandler* self) {
    return engine::Delegate<void(UIAction, std::string, UIEvent*)>(self, &UISoundHandler::OnHandleAction);
}

bool EffectsOn() {
    const SoundManager* sounds = SoundManager::TryInstance();
    // With no manager there is no switch to consult, so effects count as on.
    return !sounds || sounds->playEffect;
}

}  // namespace

void SoundOperator::Reflect(engine::TypeBuilder<SoundOperator>& type) {
    type.Base<engine::Script>()
        .Field("audioSource", &SoundOperator::audioSource)
        .Field("ignoreOperator", &SoundOperator::ignoreOperator)
        .Field("canContinue", &SoundOperator::canContinue);
}

void SoundOperator::OnStart() {
    // A source that is already set is kept; the object's own is only the fallback.
    if (!audioSource) audioSource = GetComponent<engine::AudioSource>();
    PellamVantor::Instance().EventRegister<OperatorType>(Listener(this));
    registered = true;
}

void SoundOperator::OnDestroyed() {
    // The flag covers an object destroyed before OnStart ran, which has no listener to remove.
    if (registered) PellamVantor::Instance().EventUnregister<OperatorType>(Listener(this));
    registered = false;
}

void SoundOperator::OnOperatorType(const OperatorType& operatorType) {
    // An order that arrives while one of these holds is dropped, not saved for later, and
    // `canContinue` stays as it was.
    if (ignoreOperator || !GetGameObject()->IsActiveInHierarchy() || !EffectsOn()) return;
    engine::AudioSource* source = audioSource.TryGet();
    if (!source) return;
    switch (operatorType) {
        case OperatorType::Stop:
            // Forgets an earlier pause, so Pause, Stop, Continue leaves the source silent.
            canContinue = false;
            source->Stop();
            break;
        case OperatorType::Pause:
            // Only a source that was sounding earns a later Continue; one that was silent at the
            // pause is not started by it.
            if (source->IsPlaying()) {
                canContinue = true;
                source->Pause();
            }
            break;
        case OperatorType::Continue:
            if (canContinue) {
                // Used up at once, so a second Continue in a row does nothing.
                canContinue = false;
                // Goes on from where it was held, as the name says.
                if (source->IsPaused()) {
                    source->UnPause();
                } else {
                    // The source is no longer held, so there is no place to go on from and it is
                    // played anew.
                    source->Play();
                }
            }
            break;
        case OperatorType::Playing: break;
    }
}

void UISoundHandler::Reflect(engine::TypeBuilder<UISoundHandler>& type) {
    type.Base<engine::Script>();
}

void UISoundHandler::OnStart() {
    Follow();
}

void UISoundHandler::OnFrame() {
    Follow();
}

void UISoundHandler::Follow() {
    // The hub belongs to the scene that is loaded; a new scene brings a new one, which is heard from then on.
    UIActionHandler& current = UIActionHandler::Instance();
    // Without this return, each frame would add another listener and one click would be answered
    // many times.
    if (hub.TryGet() == &current) return;
    if (UIActionHandler* old = hub.TryGet()) old->onHandleAction.Remove(Clicks(this));
    current.onHandleAction.Add(Clicks(this));
    hub = engine::Ref<UIActionHandler>(&current);
}

void UISoundHandler::OnDestroyed() {
    if (UIActionHandler* old = hub.TryGet()) old->onHandleAction.Remove(Clicks(this));
    hub = nullptr;
}

void UISoundHandler::OnHandleAction(UIAction, const std::string&, UIEvent* uiEvent) {
    // An action without an event gets an empty name and so still plays "button".
    const std::string name = uiEvent ? uiEvent->GetGameObject()->GetName() : std::string();
    engine::LogDebug(name);
    SoundManager* sounds = SoundManager::TryInstance();
    if (!sounds || name == "playing_rotateview") return;
    // With `restart` false, a click that comes while the same sound is still playing does not cut
    // it off.
    sounds->PlayEffect(std::string(name == "mission_startbutton" ? "load" : "button"), false);
}
