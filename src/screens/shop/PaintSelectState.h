#pragma once

#include <memory>
#include <optional>

#include "data/orm/SqliteOrmModel.h"
#include "data/records/Records.h"
#include "screens/bases/AbsRoduzaPanelState.h"
#include "ui/lists/AbsListAdapter.h"

class TopBarHolder;
class WeaponDetailHolder;
class WeaponTextureHolder;

namespace engine {
class Table;
class ScrollView;
}  // namespace engine

/// The paint shop of one weapon: its paints as a row of swatches, the chosen one's bonuses, and the buttons
/// to buy a pack of five missions, install or take it off, and switch its automatic recharge. Opened with the
/// weapon, optionally followed by its paint list; opened with nothing it shows what it showed before.
class PaintSelectState : public AbsRoduzaPanelState {
public:
    static void Reflect(engine::TypeBuilder<PaintSelectState>& type) { type.Base<AbsRoduzaPanelState>(); }

    static constexpr const char* kPanel = "paintshop_01panel";
    /// A pack of a paint lasts this many missions.
    static constexpr int kPackMissions = 5;
    /// After this many real seconds the swatch row scrolls to the paint shown.
    static constexpr float kScrollDelay = 1;

    std::shared_ptr<WidgetCompHolder> compHolder;
    std::shared_ptr<WeaponInfo> weaponInfo;
    RecordList<PaintInfo> paintInfos;
    std::shared_ptr<PaintInfo> paintInfo;
    int paintIndex = 0;

    void Init() override;
    void Reset(const UIMessages& messages) override;
    void OnClick(engine::GameObject* go) override;
    void OnShowAds() override {}
    void OnHideAds() override {}

    /// Shows the paint at `index`: its swatch selected, its bonuses and what can be done with it.
    void ResetView(int index);
    void ResetPaintInfo(engine::GameObject& view, const PaintInfo& paint);

private:
    void Refresh();
    void ScrollTo(int index);

    std::shared_ptr<TopBarHolder> topBar;
    std::shared_ptr<WeaponDetailHolder> detail;
    std::shared_ptr<WeaponTextureHolder> texture;
    /// Where the template lays the swatches out, before any scrolling.
    std::optional<engine::Vec2> rowsRest;
};

/// The swatches of the paint shop, one row per paint; a tap on a swatch shows that paint.
class PaintInfoAdapter : public AbsListAdapter<std::shared_ptr<PaintInfo>> {
public:
    static void Reflect(engine::TypeBuilder<PaintInfoAdapter>& type);

    /// The highlighted row, kept from one opening to the next.
    int selectedIndex = 0;
    engine::Ref<engine::Transform> rootTrans;
    engine::Ref<engine::ScrollView> scroll;
    engine::Ref<engine::Table> uiTable;

    engine::Transform* GetRowParent() const override;
    void ResetView(int index, engine::GameObject& view) override;
    void OnClick(engine::GameObject* go, const engine::Value& payload);
};
