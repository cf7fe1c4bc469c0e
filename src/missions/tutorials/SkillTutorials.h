#pragma once

#include <string>

#include "missions/tutorials/RoduzaTutorial.h"

/// A one-step lesson on a power-up, in the mission built around it: the screen dims, a text explains the
/// power-up and a working copy of its HUD button waits for the press, which uses the power-up and ends the step
/// whether or not the player has one to spend.
class AbsSkillTutorial : public AbsRoduzaTutorial {
public:
    int GetGroup() const override { return GROUP_INDEPENDENT; }
    void OnStart() override;
    void OnEnd() override;
    void OnClick(engine::GameObject* go, engine::Value obj) override;

protected:
    /// The power-up's panel under the HUD's skill panel.
    virtual const char* Panel() const = 0;
    virtual std::string Text() const = 0;
    virtual void UseSkill() = 0;
};

class SkillEagleEye : public AbsSkillTutorial {
protected:
    const char* Panel() const override { return "play_01_skill03P"; }
    std::string Text() const override;
    /// Thermal vision; the wanted photo, if it shows, goes away so the glow can be seen.
    void UseSkill() override;
};

class SkillExplodeBullet : public AbsSkillTutorial {
protected:
    const char* Panel() const override { return "play_01_skill02P"; }
    std::string Text() const override;
    void UseSkill() override;
};

class SkillUnlimitCart : public AbsSkillTutorial {
protected:
    const char* Panel() const override { return "play_01_skill01P"; }
    std::string Text() const override;
    void UseSkill() override;
};
