#pragma once

#include "core/pools/AbsRecycle.h"
#include "engine/audio/scene/AudioSource.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace recycle {

/// A copy of a sound source: retaining only marks it used; releasing stops it.
class AudioRecycleItem : public AbsRecycleItem {
public:
    explicit AudioRecycleItem(engine::GameObject* copy) : audio(copy->GetComponent<engine::AudioSource>()) {}
    void Retain() override { isUsing = true; }
    void Release() override {
        if (engine::AudioSource* source = audio.TryGet()) source->Stop();
        isUsing = false;
    }
    bool IsUsing() const override { return isUsing; }

    /// The copy's source; empty when the template has none.
    engine::Ref<engine::AudioSource> audio;
    bool isUsing = false;
};

}  // namespace recycle

/// Copies of one sound source under the sound manager, so that one sound can overlap itself (rapid fire) or
/// play at several places at once. Copies are light, so `WarmUp` makes them all at once, as active children
/// of the pool's object.
class AudioSourceRecycle : public AbsRecycle<recycle::AudioRecycleItem> {
public:
    using AudioRecycleItem = recycle::AudioRecycleItem;

    static void Reflect(engine::TypeBuilder<AudioSourceRecycle>& type);

    /// Fills the pool to `max` now.
    void WarmUp() override;
    /// Stops, or pauses, the source of every copy, in use or not.
    virtual void Stop();
    virtual void Pause();

protected:
    std::shared_ptr<AudioRecycleItem> NewRecycleItem(engine::GameObject* copy) override {
        return std::make_shared<AudioRecycleItem>(copy);
    }
};
