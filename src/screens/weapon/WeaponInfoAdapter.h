#pragma once

#include <memory>

#include "engine/scene/TypeBuilder.h"
#include "ui/lists/AbsListAdapter.h"

class WeaponInfo;

namespace engine {
class Table;
}

/// The row list of the weapon shop: one row per weapon of the list browsed, with its name, its VIP tag, an
/// owned or equipped corner and a sale mark; the selected row is drawn red. A row's tap selects it.
class WeaponInfoAdapter : public AbsListAdapter<std::shared_ptr<WeaponInfo>> {
public:
    static void Reflect(engine::TypeBuilder<WeaponInfoAdapter>& type);

    /// The parent of the rows.
    engine::Ref<engine::Transform> rootTrans;
    engine::Ref<engine::Transform> scroll;
    engine::Ref<engine::Table> uiTable;
    /// The row drawn as selected; set by the shop before each rebuild.
    int selectedIndex = 0;

    engine::Transform* GetRowParent() const override { return rootTrans ? rootTrans.Get() : GetTransform(); }
    /// Takes the rows that the template already holds, the first of which is copied for new rows.
    void OnCreate() override;
    void ResetView(int index, engine::GameObject& view) override;

private:
    void OnRowClick(engine::GameObject* go, const engine::Value& payload);
};
