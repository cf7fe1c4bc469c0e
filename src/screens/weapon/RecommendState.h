#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/records/Records.h"
#include "screens/bases/AbsRoduzaPanelState.h"

/// The dialog that stops a mission start when the weapon falls short of the mission's recommendations: up to
/// three stats as the weapon's value against the recommended one, coloured by how far it falls short, and the
/// ways on: upgrade the part that helps, get a new weapon when it is far below, or start anyway when it is
/// only a little below.
class RecommendState : public AbsRoduzaDialogState {
public:
    static void Reflect(engine::TypeBuilder<RecommendState>& type) {
        // The lessons reach the screen by name.
        type.Base<AbsRoduzaDialogState>().Method("Upgrade", &RecommendState::Upgrade);
    }

    static constexpr const char* kPanel = "recommend_01panel";
    static constexpr float kFollowDelay = 0.1f;

    std::shared_ptr<WeaponInfo> currentWeaponInfo;
    std::vector<MissionInfo::RecommendInfo> recommendInfos;
    std::shared_ptr<WeaponInfo> recommendWeaponInfo;
    std::string recommendPart;
    int checkType = 0;

    void Init() override;
    void Reset(const UIMessages& messages) override;
    void OnClick(engine::GameObject* go) override;
    /// Closes the dialog and opens the upgrade screen on the part to upgrade.
    void Upgrade();

    /// The horizontal place of item `i` of `n` in a row spaced `step` apart round the middle.
    static float RowOffset(int i, int n, float step) { return 0.5f - float(n - 1) * 0.5f * step + float(i) * step; }
    /// The stat icon of a recommendation key; empty for a power-up.
    static std::string StatIcon(const std::string& key);

private:
    void SetRecommendInfos();
    void SetButtons();
    void StartAnyway();

    std::shared_ptr<WidgetCompHolder> panel;
};
