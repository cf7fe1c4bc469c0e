#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/handler/AbsCustomCoroutine.h"
#include "core/handler/Handler.h"
#include "core/singletons/SingletonScript.h"
#include "engine/audio/scene/AudioSource.h"
#include "engine/base/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TypeBuilder.h"
#include "framework/pools/AudioSourceRecycle.h"

/// The generic sound manager: the scene's sources, found by the names of their objects, played as music or as
/// effects. It keeps short lists of what counts as playing music and effects (the oldest is stopped to make
/// room), stops a clip that does not loop once it has run out, plays after a delay or one sound after
/// another, and plays placed copies of a source from pools of copies that it keeps under its own object.
/// Every delay is real time, so slow motion does not stretch it. `T` is the game's manager.
template <class T>
class AbsSoundManager : public SingletonScript<T> {
public:
    using Source = engine::AudioSource;
    using SourceRef = engine::Ref<engine::AudioSource>;

    /// The sources that can be played by name, in the order they are looked up.
    std::vector<SourceRef> audioSources;
    /// What counts as playing music, and as playing effects (pooled copies too), oldest first.
    std::vector<SourceRef> currentMusics;
    std::vector<SourceRef> currentEffects;
    /// The pools of copies, one for each source that has been played in place.
    std::vector<engine::Ref<AudioSourceRecycle>> audioSourceRecycles;
    int maxMusicCount = 3;
    int maxEffectCount = 100;

    /// The first source whose object has this name, exactly; none when no source has it.
    Source* GetAudioSource(const std::string& name) const {
        for (const SourceRef& ref : audioSources) {
            Source* source = ref.TryGet();
            if (source && source->GetGameObject()->GetName() == name) return source;
        }
        return nullptr;
    }

    // By name: each looks its source up and does nothing when there is none.
    virtual bool IsPlaying(const std::string& name) { return IsPlaying(GetAudioSource(name)); }
    virtual void PlayMusic(const std::string& name) { PlayMusic(GetAudioSource(name)); }
    virtual void StopMusic(const std::string& name) { StopMusic(GetAudioSource(name)); }
    virtual void PauseMusic(const std::string& name) { PauseMusic(GetAudioSource(name)); }
    /// Stops every listed music source; the list stays as it is.
    virtual void StopAllMusic() { StopAll(currentMusics); }

    virtual void PlayEffect(const std::string& name, bool restart) { PlayEffect(GetAudioSource(name), restart); }
    virtual void PlayEffect(const std::string& name, float delay, bool restart) {
        PlayEffectDelay(GetAudioSource(name), delay, restart);
    }
    /// The sounds one after another: the first after 0.2 s, each next one as the one before ends.
    virtual void PlayEffectQueue(const std::vector<std::string>& names) {
        std::vector<Source*> sources;
        sources.reserve(names.size());
        for (const std::string& name : names) sources.push_back(GetAudioSource(name));
        PlayEffectQueue(sources);
    }
    virtual void StopEffect(const std::string& name) { StopEffect(GetAudioSource(name)); }
    virtual void PauseEffect(const std::string& name) { PauseEffect(GetAudioSource(name)); }
    /// Stops every listed effect; the list stays as it is.
    virtual void StopAllEffect() { StopAll(currentEffects); }

    /// A copy of the named source, played once at a world position.
    virtual void PlayEffect(const std::string& name, engine::Vec3 position) {
        PlayEffect(GetAudioSource(name), position);
    }
    virtual void PlayEffect(const std::string& name, engine::Vec3 position, float delay) {
        PlayEffect(GetAudioSource(name), position, delay);
    }
    virtual void PlayEffect(Source* source, engine::Vec3 position) {
        Handler::Instance().StartCoroutineCustom(PlayEffectC(Self(), SourceRef(source), position));
    }
    virtual void PlayEffect(Source* source, engine::Vec3 position, float delay) {
        Handler::Instance().StartCoroutineCustom(PlayEffectC(Self(), SourceRef(source), position, delay));
    }

    /// Makes the named source's pool 30 copies big, all made now.
    virtual void WarmUp(const std::string& name) {
        AudioSourceRecycle* pool = GetOrNewAudioSourceRecycle(name);
        if (!pool) return;
        pool->max = kWarmCopies;
        pool->WarmUp();
    }
    virtual void Loop(const std::string& name) {
        if (Source* source = GetAudioSource(name)) source->SetLoop(true);
    }

    // By source: each does nothing for none.
    bool IsPlaying(const Source* source) const { return source && source->IsPlaying(); }

    virtual void PlayMusic(Source* source) {
        if (!source) return;
        Enqueue(source, currentMusics, maxMusicCount);
        source->Play();
        if (!source->GetLoop()) StopMusicDelay(source, source->ClipLength());
    }
    virtual void PlayMusicDelay(Source* source, float delay) {
        Handler::Instance().StartCoroutineCustom(PlayMusicDelayC(Self(), SourceRef(source), delay));
    }
    void StopMusic(Source* source) {
        if (!source) return;
        source->Stop();
        Dequeue(source, currentMusics);
    }
    void StopMusicDelay(Source* source, float delay) {
        Handler::Instance().StartCoroutineCustom(StopMusicDelayC(Self(), SourceRef(source), delay));
    }
    void PauseMusic(Source* source) {
        if (source) source->Pause();
    }

    /// With `restart` false, a source that is playing is left alone.
    virtual void PlayEffect(Source* source, bool restart) {
        if (!source || (!restart && source->IsPlaying())) return;
        Enqueue(source, currentEffects, maxEffectCount);
        source->Play();
        if (!source->GetLoop()) StopEffectDelay(source, source->ClipLength());
    }
    virtual void StopEffect(Source* source) {
        if (!source) return;
        source->Stop();
        Dequeue(source, currentEffects);
    }
    virtual void PauseEffect(Source* source) {
        if (source) source->Pause();
    }
    void PlayEffectQueue(const std::vector<Source*>& sources) {
        float offset = 0;
        for (Source* source : sources) {
            if (!source) continue;
            PlayEffectDelay(source, offset + kQueueLead, false);
            offset += source->ClipLength();
        }
    }
    void PlayEffectDelay(Source* source, float delay, bool restart) {
        Handler::Instance().StartCoroutineCustom(PlayEffectDelayC(Self(), SourceRef(source), delay, restart));
    }
    void StopEffectDelay(Source* source, float delay) {
        Handler::Instance().StartCoroutineCustom(StopEffectDelayC(Self(), SourceRef(source), delay));
    }

    // The pools of copies.
    AudioSourceRecycle* GetOrNewAudioSourceRecycle(const std::string& name) {
        return GetOrNewAudioSourceRecycle(GetAudioSource(name));
    }
    AudioSourceRecycle* GetOrNewAudioSourceRecycle(Source* source) {
        if (!source) return nullptr;
        if (AudioSourceRecycle* pool = GetAudioSourceRecycle(source->GetGameObject()->GetName())) return pool;
        return AddAudioSourceRecycle(source);
    }
    /// The first pool whose template bears the name.
    AudioSourceRecycle* GetAudioSourceRecycle(const std::string& name) const {
        for (const auto& ref : audioSourceRecycles) {
            AudioSourceRecycle* pool = ref.TryGet();
            if (pool && pool->originObj && pool->originObj->GetName() == name) return pool;
        }
        return nullptr;
    }
    /// A new pool of the source's copies, on an object of its own under the manager.
    AudioSourceRecycle* AddAudioSourceRecycle(Source* source) {
        engine::GameObject* object = engine::GameObject::Create(source->GetGameObject()->GetName() + "_recycle").Get();
        engine::Transform* transform = object->GetTransform();
        transform->SetParent(this->GetTransform(), true);
        transform->SetPosition(engine::Vec3(0));
        transform->SetLocalRotation(engine::kNoRotation);
        // The template is set before the pool's creation runs, which would otherwise make the pool copy itself.
        auto fresh = std::make_shared<AudioSourceRecycle>();
        fresh->originObj = engine::Ref<engine::GameObject>(source->GetGameObject());
        auto* pool = static_cast<AudioSourceRecycle*>(object->AddComponent(fresh));
        audioSourceRecycles.emplace_back(pool);
        return pool;
    }

    /// Appends a source to a list that holds it not yet, first stopping and dropping the oldest when full.
    static void Enqueue(Source* source, std::vector<SourceRef>& list, int maxCount) {
        if (!source || Contains(list, source)) return;
        if (int(list.size()) >= maxCount && !list.empty()) {
            if (Source* oldest = list.front().TryGet()) oldest->Stop();
            list.erase(list.begin());
        }
        list.emplace_back(source);
    }
    static void Dequeue(Source* source, std::vector<SourceRef>& list) {
        std::erase_if(list, [&](const SourceRef& ref) { return ref.Raw() == source; });
    }

protected:
    static constexpr int kWarmCopies = 30;
    /// How long the first sound of a queue waits.
    static constexpr float kQueueLead = 0.2f;

    template <class Derived>
    static void ReflectManager(engine::TypeBuilder<Derived>& type) {
        SingletonScript<T>::ReflectSingleton(type);
        type.template Field<std::vector<SourceRef>>("audioSources", &Derived::audioSources)
            .template Field<int>("maxMusicCount", &Derived::maxMusicCount)
            .template Field<int>("maxEffectCount", &Derived::maxEffectCount);
    }

    engine::Ref<T> Self() { return engine::Ref<T>(static_cast<T*>(this)); }

    /// A wait of real seconds, for a routine run on the handler.
    static std::shared_ptr<AbsCustomCoroutine> Wait(float seconds) {
        return std::make_shared<WaitForRealSeconds>(seconds);
    }

    // The delayed steps hold the manager and the source weakly: one that has gone by then is skipped.
    static engine::Routine PlayMusicDelayC(engine::Ref<T> manager, SourceRef source, float delay) {
        co_yield Wait(delay);
        if (T* live = manager.TryGet()) live->PlayMusic(source.TryGet());
    }
    static engine::Routine StopMusicDelayC(engine::Ref<T> manager, SourceRef source, float delay) {
        co_yield Wait(delay);
        if (T* live = manager.TryGet()) live->StopMusic(source.TryGet());
    }
    static engine::Routine PlayEffectDelayC(engine::Ref<T> manager, SourceRef source, float delay, bool restart) {
        co_yield Wait(delay);
        if (T* live = manager.TryGet()) live->PlayEffect(source.TryGet(), restart);
    }
    static engine::Routine StopEffectDelayC(engine::Ref<T> manager, SourceRef source, float delay) {
        co_yield Wait(delay);
        if (T* live = manager.TryGet()) live->StopEffect(source.TryGet());
    }
    /// One copy of the source, placed and played once, then handed back after the source's own clip length.
    static engine::Routine PlayEffectC(engine::Ref<T> manager, SourceRef source, engine::Vec3 position) {
        T* live = manager.TryGet();
        Source* original = source.TryGet();
        if (!live || !original) co_return;
        AudioSourceRecycle* pool = live->GetOrNewAudioSourceRecycle(original);
        const auto item = pool ? pool->Retain() : nullptr;
        Source* copy = item ? item->audio.TryGet() : nullptr;
        if (!copy) co_return;
        engine::Transform* placed = copy->GetTransform();
        placed->SetParent(live->GetTransform(), true);
        placed->SetPosition(position);
        copy->PlayOneShot(copy->GetClip());
        Enqueue(copy, live->currentEffects, live->maxEffectCount);
        co_yield Wait(original->ClipLength());
        if (T* still = manager.TryGet()) Dequeue(copy, still->currentEffects);
        item->Release();
    }
    static engine::Routine PlayEffectC(engine::Ref<T> manager, SourceRef source, engine::Vec3 position, float delay) {
        co_yield Wait(delay);
        if (T* live = manager.TryGet()) live->PlayEffect(source.TryGet(), position);
    }

private:
    static bool Contains(const std::vector<SourceRef>& list, const Source* source) {
        return std::any_of(list.begin(), list.end(), [&](const SourceRef& ref) { return ref.Raw() == source; });
    }
    static void StopAll(const std::vector<SourceRef>& list) {
        const std::vector<SourceRef>& copy = list;
        for (const SourceRef& ref : copy) {
            if (Source* source = ref.TryGet()) source->Stop();
        }
    }
};
