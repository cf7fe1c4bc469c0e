#pragma once

#include <any>
#include <string>

/// A one-time achievement kept in the preference store: done once when `OnHappen` says so, rewarded once.
/// Its flags are the ints under its key followed by "_d" and "_r"; 1 means set.
class AbsAchievement {
public:
    virtual ~AbsAchievement() = default;

    /// Whether the value completes the achievement.
    virtual bool OnHappen(const std::any& value) = 0;
    virtual void OnReward() = 0;
    /// The class name without namespace; the stem of the preference keys.
    virtual std::string GetKey() const;

    /// Tests the value unless already done; on success marks it done and announces it on the event bus.
    virtual void Check(const std::any& value);
    /// Grants the reward once.
    virtual void Reward();
    virtual bool IsDone() const;
    virtual void Done();
    virtual bool IsRewarded() const;
    virtual void Rewarded();
};
