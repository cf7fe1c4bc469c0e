/*
 * Fills a pool with copies of one sound object and stops or pauses them together.
 */
#include "framework/pools/AudioSourceRecycle.h"

#include "engine/scene/TypeBuilder.h"

void AudioSourceRecycle::Reflect(engine::TypeBuilder<AudioSourceRecycle>& type) {
    type.Base<engine::Script>()
        .Field<engine::Ref<engine::GameObject>>("originObj", &AudioSourceRecycle::originObj)
        .Field<int>("max", &AudioSourceRecycle::max);
}

void AudioSourceRecycle::WarmUp() {
    // The cast keeps the comparison signed, so a negative `max` makes no copies. With `max` 5 and
    // 2 items present, 3 are added.
    while (int(recycleItems.size()) < max && originObj) {
        engine::GameObject* copy = Copy();
        copy->GetTransform()->SetParent(GetGameObject()->GetTransform());
        recycleItems.push_back(NewRecycleItem(copy));
    }
}

void AudioSourceRecycle::Stop() {
    for (const auto& item : recycleItems) {
        // Copies without a source are skipped, and `isUsing` stays as it was.
        if (engine::AudioSource* source = item->audio.TryGet()) source->Stop();
    }
}

void AudioSourceRecycle::Pause() {
    for (const auto& item : recycleItems) {
        if (engine::AudioSource* source = item->audio.TryGet()) source->Pause();
    }
}
