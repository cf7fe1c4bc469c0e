/*
 * Backs one-time achievements with two stored flags that `Check` and `Reward` test before acting.
 */
#include "missions/daily/AbsAchievement.h"

#include "core/types/TypeName.h"
#include "engine/app/PlayerPrefs.h"
#include "framework/PellamVantor.h"

#include <typeinfo>

std::string AbsAchievement::GetKey() const {
    // The dynamic type supplies the name, so every concrete class gets its own flags and renaming
    // a class loses its stored ones.
    return SimpleTypeName(typeid(*this));
}

void AbsAchievement::Check(const std::any& value) {
    if (IsDone()) return;
    if (!OnHappen(value)) return;
    Done();
    PellamVantor::Instance().EventPost<AbsAchievement*>(this);
}

void AbsAchievement::Reward() {
    if (IsRewarded()) return;
    // Set before the grant, so with these flags a nested call from `OnReward` returns early.
    Rewarded();
    OnReward();
}

bool AbsAchievement::IsDone() const {
    return engine::PlayerPrefs::GetInt(GetKey() + "_d") == 1;
}

void AbsAchievement::Done() {
    engine::PlayerPrefs::SetInt(GetKey() + "_d", 1);
}

bool AbsAchievement::IsRewarded() const {
    return engine::PlayerPrefs::GetInt(GetKey() + "_r") == 1;
}

void AbsAchievement::Rewarded() {
    engine::PlayerPrefs::SetInt(GetKey() + "_r", 1);
}
