#pragma once

#include <string>
#include <vector>

#include "missions/tutorials/RoduzaTutorial.h"

/// A first-run lesson on a menu screen: the screen dims, a working copy of one of its controls lies over it
/// with the arrow pointing at the screen's own control, and a tap on the copy does what the control does and
/// ends the step, sometimes handing over to another step. Each step has a flag of its own.
class AbsMenuTutorial : public AbsRoduzaTutorial {
public:
    int GetGroup() const override { return GROUP_INDEPENDENT; }
    void OnStart() override;
    void OnEnd() override;
    void OnClick(engine::GameObject* go, engine::Value obj) override;

    /// Where the step points: the screen, its part, the control's path in it (the first of these found), the
    /// arrow's turn, and the names of the copy's controls whose tap counts.
    struct Place {
        const char* screen;
        const char* holder;
        std::vector<std::string> paths;
        float angle;
        std::vector<std::string> taps;
    };
    virtual Place Where() const = 0;

protected:
    /// Readies the screen before the copy is made.
    virtual void Prepare() {}
    /// Sets the step that follows, once this one has ended.
    virtual void HandOver() {}
    /// Holds the back key once more after showing.
    virtual bool HoldsBackAgain() const { return false; }
    /// What the control does, the step's end included.
    virtual void Tap() = 0;
    /// "button", as menu taps sound.
    static void Click();
};

/// The play control of the main screen: it loads the first mission, where its own lesson takes over.
class MainPlay : public AbsMenuTutorial {
public:
    Place Where() const override {
        return {"MainState", "mainpanel", {"main_playpanel", "main_playbutton"}, -135, {"main_playbutton"}};
    }

protected:
    void Tap() override;
};

/// The guide dialog's action: it opens the weapon shop on the first roduza rifle.
class GuideBuyWeapon : public AbsMenuTutorial {
public:
    Place Where() const override {
        return {"GuideState", "guide_01panel", {"guide_01_panel01/guide_01_action"}, -135, {"guide_01_action01"}};
    }

protected:
    void Tap() override;
};

/// The shop's buy panel: either buy control gives the first rifle for 3000 cash, and the back control follows.
class WeaponBuyClick : public AbsMenuTutorial {
public:
    static constexpr const char* kWeapon = "WeaponInfo_01";
    static constexpr const char* kCash = "item01";
    static constexpr int kPrice = 3000;

    Place Where() const override {
        return {"WeaponSelectState",
                "weaponshop_01panel",
                {"weaponshop_01_panelbtn01/weaponshop_01_panelgold01"},
                -135,
                {"weaponshop_01_goldbtn101", "weaponshop_01_goldbtn1012"}};
    }

protected:
    void Prepare() override;
    void HandOver() override;
    void Tap() override;
};

class WeaponBuyBack : public AbsMenuTutorial {
public:
    Place Where() const override {
        return {"WeaponSelectState", "main_topbar", {"main_backpanel"}, 45, {"main_backbutton", "main_backbutton1"}};
    }

protected:
    void Tap() override;
};

/// The shop's upgrade control; counts as done once the upgrade screen's own lesson is.
class WeaponUpgradeClick : public AbsMenuTutorial {
public:
    Place Where() const override {
        return {"WeaponSelectState",
                "weaponshop_01panel",
                {"weaponshop_01_panelbtn01/weaponshop_01_panelgold02"},
                -135,
                {"weaponshop_01_goldbtn102"}};
    }
    bool IsDone() const override;
    void IsDone(bool done) override { AbsMenuTutorial::IsDone(done); }

protected:
    bool HoldsBackAgain() const override { return true; }
    void Tap() override;
};

class WeaponPartClick : public AbsMenuTutorial {
public:
    Place Where() const override {
        return {"WeaponUpgradeState",
                "upgrade_01panel",
                {"upgrade_01_panel01/upgrade_01_panelstyle02"},
                -135,
                {"upgrade_01_bg_body"}};
    }

protected:
    void Tap() override;
};

/// The upgrade control; when the screen was opened from the mission screen, its back control follows.
class WeaponPartUpgradeClick : public AbsMenuTutorial {
public:
    Place Where() const override {
        return {"WeaponUpgradeState", "upgrade_01panel", {"upgrade_01_panelbtn01"}, -135, {"upgrade_01_goldbtn101"}};
    }

protected:
    bool HoldsBackAgain() const override { return true; }
    void HandOver() override;
    void Tap() override;
};

class WeaponPartUpgradeBack : public AbsMenuTutorial {
public:
    Place Where() const override {
        return {"WeaponUpgradeState", "main_topbar", {"main_backpanel"}, 45, {"main_backbutton", "main_backbutton1"}};
    }

protected:
    void Tap() override;
};

class WeaponRecommendedDialog : public AbsMenuTutorial {
public:
    Place Where() const override {
        return {"RecommendState",
                "recommend_01panel",
                {"recommend_01_panel01/recommend_01_upgradebtn"},
                -135,
                {"recommend_01_upgradebtn"}};
    }

protected:
    void Tap() override;
};

/// The mission screen's start control, with the weapon check; three steps with flags of their own.
class AbsMissionStart : public AbsMenuTutorial {
public:
    Place Where() const override {
        return {"MissionState", "missionpanel", {"mission_detail/mission_startpanel"}, -135, {"mission_startbutton"}};
    }

protected:
    void Tap() override;
};
class MissionStart1 : public AbsMissionStart {};
class MissionStart2 : public AbsMissionStart {};
class MissionStart3 : public AbsMissionStart {};
