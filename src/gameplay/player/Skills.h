#pragma once

#include <memory>
#include <string>

class InputPlayerController;

/// One of the four in-mission powers beside the fire button. The player makes one object of each kind on its
/// first use in a mission and keeps it for the rest of the mission.
class AbsSkill : public std::enable_shared_from_this<AbsSkill> {
public:
    virtual ~AbsSkill() = default;
    virtual void Use(InputPlayerController* user) = 0;
};

/// Slow motion with bullet shots for three seconds of real time (more at VIP 4 and 5), then a cool-down.
class HoldBreathSkill : public AbsSkill {
public:
    static constexpr float kHoldSeconds = 3;
    static constexpr float kCoolDownSeconds = 5;
    static constexpr float kTimeScale = 0.1f;
    static constexpr float kNarrowing = 0.8f;
    /// Set by the tutorial: the hold lasts as good as for ever.
    static inline bool sInfinite = false;

    bool canUse = true;

    void Use(InputPlayerController* user) override;
};

/// The base of the three skills that spend a power-up item.
class AbsItemSkill : public AbsSkill {
public:
    void Use(InputPlayerController* user) override;

protected:
    /// Whether the skill may act at all now.
    virtual bool Gate(InputPlayerController* user) = 0;
    virtual void Apply(InputPlayerController* user) = 0;
    virtual const char* ItemId() const = 0;
    /// The HUD button: 1, 2 or 3.
    virtual int Button() const = 0;
};

/// The magazine never empties for the rest of the mission ("item05").
class UnlimtCartSkill : public AbsItemSkill {
protected:
    bool Gate(InputPlayerController* user) override;
    void Apply(InputPlayerController* user) override;
    const char* ItemId() const override { return "item05"; }
    int Button() const override { return 1; }
};

/// The next hit explodes ("item04").
class ExplodeBulletSkill : public AbsItemSkill {
protected:
    bool Gate(InputPlayerController* user) override;
    void Apply(InputPlayerController* user) override;
    const char* ItemId() const override { return "item04"; }
    int Button() const override { return 2; }
};

/// Targets glow through the scope and shots pass through cover for the rest of the mission ("item06").
class EagleEyeSkill : public AbsItemSkill {
public:
    static constexpr const char* EAGLEEYE_SHADER = "Fenra/Scan";

    bool IsUsed() const { return isUsed; }

protected:
    bool Gate(InputPlayerController* user) override;
    void Apply(InputPlayerController* user) override;
    const char* ItemId() const override { return "item06"; }
    int Button() const override { return 3; }

private:
    bool isUsed = false;
};
