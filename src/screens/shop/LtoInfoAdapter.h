#pragma once

#include <memory>

#include "data/records/Records.h"
#include "ui/lists/AbsListAdapter.h"

namespace engine {
class Table;
}

/// The rows of the shop's offers page: one per running offer, with its contents, price, discount and the
/// time it has left, which every row counts down each frame while the page is shown.
class LtoInfoAdapter : public AbsListAdapter<std::shared_ptr<LtoInfo>> {
public:
    static void Reflect(engine::TypeBuilder<LtoInfoAdapter>& type);

    /// The parent of the rows, and the table that lays them out.
    engine::Ref<engine::Transform> rootTrans;
    engine::Ref<engine::Table> uiTable;

    engine::Transform* GetRowParent() const override;
    void Reset() override;
    void ResetView(int index, engine::GameObject& view) override;
    void OnFrame() override;
};
