#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/events/GameEvents.h"
#include "screens/bases/AbsRoduzaPanelState.h"

class ItemInfo;
class MissionInfo;
class InputPlayerController;

namespace engine {
class Label;
}

/// The in-mission HUD, current while a mission runs in "Playing". It turns drags on its full-screen area into
/// view turns, and its buttons into the player's fire, reload, hold-breath and power-ups; it counts the
/// mission's targets, shows the power-ups left and the short markers of head shots, warnings and soccer, and
/// hides itself when the mission ends. Leaving it for another screen stops game time. It also serves the
/// player's hooks into the interface (the lock, the skill buttons, the hold-breath ring, the drag area's depth)
/// while it exists.
class PlayingState : public AbsRoduzaPanelState {
public:
    static void Reflect(engine::TypeBuilder<PlayingState>& type) {
        // The lessons turn the view through the screen.
        type.Base<AbsRoduzaPanelState>().Method("Drag", &PlayingState::Drag);
    }

    static constexpr const char* kPanel = "play_01panel";
    /// Missions whose HUD shows neither the hold-breath button nor the power-ups: the guided first ones.
    static constexpr const char* kNoSkillMissions =
        "MissionInfo_01,MissionInfo_02,MissionInfo_add01,MissionInfo_add02,MissionInfo_itemtutorial_01,"
        "MissionInfo_itemtutorial_02,MissionInfo_03,MissionInfo_add04,MissionInfo_add03,MissionInfo_Daily_04,";
    static constexpr const char* kCounterFormat = "{0}([ff0000]{1}/{2}[-])";
    /// Drag units for a dpi: a drag of one inch turns the view by this, before the field of view scales it.
    static constexpr float kDragFactor = 20;
    static constexpr float kTipSeconds = 1;
    static constexpr int kDragAreaDepth = -100;

    engine::Ref<engine::Label> targetLabel;
    std::string targetDes;
    std::string targetKey;
    int targetValue = 0;
    std::optional<NpcWarningEvent> lastNpcWarningEvent;

    void Init() override;
    void Destroy() override;
    void Reset(const UIMessages& messages) override;
    void OnClick(engine::GameObject* go) override;
    void OnDrag(engine::GameObject* go, engine::Vec2 delta) override;
    void OnPress(engine::GameObject* go, bool pressed) override;
    void OnHover(engine::GameObject* go, bool isOver) override;
    std::shared_ptr<IUIState> GetLastState() const override;
    bool IsBlackIn() override { return false; }
    void OnShowAds() override {}
    void OnHideAds() override {}

    engine::Routine PushInStep(std::shared_ptr<IUIState> state, UIMessages messages) override;
    engine::Routine PopInStep(std::shared_ptr<IUIState> state, UIMessages messages) override;
    engine::Routine PushOutStep(std::shared_ptr<IUIState> state, UIMessages messages) override;
    engine::Routine PopOutStep(std::shared_ptr<IUIState> state, UIMessages messages) override;

    void OnTargetKey(const std::string& key, const int& oldValue, const int& newValue,
                     const std::vector<engine::Value>& messages);
    void OnItemInfo(const std::shared_ptr<ItemInfo>& itemInfo);
    void OnHeadShotEvent(const HeadShotEvent& event);
    void OnNpcWarningEvent(const NpcWarningEvent& event);
    void OnSoccerGoalEvent(const SoccerGoalEvent& event);
    void OnSoccerOutEvent(const SoccerOutEvent& event);
    void OnHidePlayingEvent(const HidePlayingEvent& event);

    /// Turns the view by a drag in interface pixels; the tutorials pass their copies' drags here too.
    void Drag(engine::Vec2 delta);

    /// The counter's text for a description, a count and a target.
    static std::string CounterText(const std::string& description, int count, int target);

private:
    engine::Routine ExitThenStopC(std::shared_ptr<IUIState> other);
    engine::Routine EnterThenRestartC(std::shared_ptr<IUIState> other, UIMessages messages);
    void Subscribe(bool on);
    void WirePlayer(bool on);
    void SetSkillLayout(const std::string& missionId, int weaponType);
    void BindCounter(const MissionInfo& mission);
    void RestoreScopeLayer();
    void ShowTip(const char* path);
    void SetActive(const std::string& path, bool active);
    engine::GameObject* Child(const std::string& path) const;

    std::shared_ptr<WidgetCompHolder> panel;
};

/// The HUD's way to the player and the wanted photo of the running mission; none between missions.
InputPlayerController* MissionPlayer();
/// Puts the wanted photo away when the running mission has one.
void HideWantedPhoto();
/// Takes the wanted photo out when the running mission has one.
void ShowWantedPhoto();
