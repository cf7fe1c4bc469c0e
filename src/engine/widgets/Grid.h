#pragma once

#include "engine/widgets/EnumNames.h"

#include "engine/scene/Script.h"
#include "engine/scene/TypeBuilder.h"
#include "engine/widgets/UiRoot.h"

namespace engine {

enum class GridArrangement { Horizontal, Vertical };
template <>
struct EnumNames<GridArrangement> {
    static constexpr std::pair<const char*, GridArrangement> values[] = {
        std::pair{"Horizontal", GridArrangement::Horizontal}, std::pair{"Vertical", GridArrangement::Vertical}};
};

/// Places its active children in cells of one size, row by row (or column by column), `maxPerLine` to a
/// line, from its own position down and to the right. It keeps them there every frame.
class Grid : public Script, public UiLayout {
public:
    static void Reflect(TypeBuilder<Grid>& type);

    GridArrangement arrangement = GridArrangement::Horizontal;
    float cellWidth = 100;
    float cellHeight = 100;
    /// 0 for a single line.
    int maxPerLine = 0;
    /// Centres the whole grid on its position instead of starting there.
    bool centered = false;
    bool hideInactive = true;

    void ApplyLayout(UiRoot& root) override;
    bool ArrangesChildren() const override { return true; }
    /// Where child `index` goes.
    Vec2 CellPosition(int index, int count) const;
};

/// Places its active children in rows of `columns` (0 for one row), each column as wide and each row as
/// tall as its largest child, with `padding` around every cell.
class Table : public Script, public UiLayout {
public:
    static void Reflect(TypeBuilder<Table>& type);

    int columns = 0;
    Vec2 padding{};
    bool hideInactive = true;

    void ApplyLayout(UiRoot& root) override;
    bool ArrangesChildren() const override { return true; }
};

/// The rectangle that the widgets of an object and those below it cover, in the object's own space.
Rect SubtreeBounds(const GameObject& object);

}  // namespace engine
