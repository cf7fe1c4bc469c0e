/*
 * Places an object's direct children by setting their local positions, either in cells of one size
 * or in a table fitted to what the children hold. Both layouts first collect the children that
 * take part, and a child's index in that list decides its cell. The grid works out each position
 * from the index and count alone, while the table measures every child before it places the first.
 * Positions run right along positive x and down along negative y. Both write only x and y, so a
 * child's depth stays as it was set.
 */
#include "engine/widgets/Grid.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/widgets/Widget.h"

namespace engine {

namespace {

// The pointers are borrowed from the parent's child list, so the result serves one layout pass and
// is not kept. Skipped children leave no empty cell, because the later ones move up in the index.
std::vector<GameObject*> Arranged(const GameObject& parent, bool hideInactive) {
    std::vector<GameObject*> list;
    for (const auto& child : parent.Children()) {
        if (child->IsDestroyed() || (hideInactive && !child->IsActiveSelf())) continue;
        list.push_back(child.get());
    }
    return list;
}

}  // namespace

void Grid::Reflect(TypeBuilder<Grid>& type) {
    type.Base<Script>()
        .Field("arrangement", &Grid::arrangement)
        .Field("cellWidth", &Grid::cellWidth)
        .Field("cellHeight", &Grid::cellHeight)
        .Field("maxPerLine", &Grid::maxPerLine)
        .Field("centered", &Grid::centered)
        .Field("hideInactive", &Grid::hideInactive);
}

Vec2 Grid::CellPosition(int index, int count) const {
    const int line = maxPerLine > 0 ? index / maxPerLine : 0;
    const int place = maxPerLine > 0 ? index % maxPerLine : index;
    Vec2 p = arrangement == GridArrangement::Horizontal ? Vec2(float(place) * cellWidth, -float(line) * cellHeight)
                                                        : Vec2(float(line) * cellWidth, -float(place) * cellHeight);
    if (centered && count > 0) {
        // A line that is not full counts only the cells it uses, so 2 children with `maxPerLine` 5
        // are centred as 2 cells. For 5 children at 3 to a line the block is 3 by 2, and with 100
        // unit cells the first one moves from (0, 0) to (-100, 50).
        const int perLine = maxPerLine > 0 ? std::min(maxPerLine, count) : count;
        const int lines = maxPerLine > 0 ? (count + maxPerLine - 1) / maxPerLine : 1;
        const int across = arrangement == GridArrangement::Horizontal ? perLine : lines;
        const int down = arrangement == GridArrangement::Horizontal ? lines : perLine;
        p -= Vec2(float(across - 1) * cellWidth * 0.5f, -float(down - 1) * cellHeight * 0.5f);
    }
    return p;
}

void Grid::ApplyLayout(UiRoot&) {
    const auto children = Arranged(*GetGameObject(), hideInactive);
    for (std::size_t i = 0; i < children.size(); ++i) {
        Transform* t = children[i]->GetTransform();
        const Vec2 p = CellPosition(int(i), int(children.size()));
        t->SetLocalPosition({p.x, p.y, t->GetLocalPosition().z});
    }
}

Rect SubtreeBounds(const GameObject& object) {
    const Mat4 toSelf = glm::inverse(ToRootSpace(object));
    // The limits start inside out, so the first corner sets both. If there is no widget they stay
    // that way, and the test after the loop returns an empty rectangle.
    Vec2 lo(1e30f), hi(-1e30f);
    for (const Widget* w : object.GetComponentsInChildren<Widget>()) {
        const Rect r = w->LocalRect();
        const Mat4 m = toSelf * ToRootSpace(*w->GetGameObject());
        for (const Vec2 corner : {Vec2(r.x, r.y), Vec2(r.x + r.width, r.y + r.height)}) {
            const Vec2 p(m * Vec4(corner, 0, 1));
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
    }
    if (lo.x > hi.x) return {};
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

void Table::Reflect(TypeBuilder<Table>& type) {
    type.Base<Script>()
        .Field("columns", &Table::columns)
        .Field("padding", &Table::padding)
        .Field("hideInactive", &Table::hideInactive);
}

void Table::ApplyLayout(UiRoot&) {
    const auto children = Arranged(*GetGameObject(), hideInactive);
    // With `columns` 0 the row length is the child count, so an empty list would lead to a
    // division by zero below.
    if (children.empty()) return;
    const int perRow = columns > 0 ? columns : int(children.size());
    // Rounds up so that a part-filled last row counts: 5 children in 2 columns make 3 rows.
    const int rows = (int(children.size()) + perRow - 1) / perRow;
    std::vector<Rect> bounds;
    std::vector<float> widths(std::size_t(perRow), 0), heights(std::size_t(rows), 0);
    for (std::size_t i = 0; i < children.size(); ++i) {
        const Rect b = SubtreeBounds(*children[i]);
        bounds.push_back(b);
        widths[i % std::size_t(perRow)] = std::max(widths[i % std::size_t(perRow)], b.width);
        heights[i / std::size_t(perRow)] = std::max(heights[i / std::size_t(perRow)], b.height);
    }
    // Each child's bounds go to the top left of its cell.
    float y = -padding.y;
    for (int row = 0; row < rows; ++row) {
        float x = padding.x;
        for (int column = 0; column < perRow; ++column) {
            const std::size_t i = std::size_t(row) * std::size_t(perRow) + std::size_t(column);
            if (i >= children.size()) break;
            Transform* t = children[i]->GetTransform();
            const Rect& b = bounds[i];
            // Subtracting the bounds makes up for a child whose origin is not its top left corner.
            // With x 10, y -5 and bounds (-50, -20, 100, 40), an unscaled child goes to (60, -25),
            // which puts its left edge at 10 and its top at -5.
            t->SetLocalPosition({x - b.x, y - (b.y + b.height), t->GetLocalPosition().z});
            // Twice the padding: the right side of this cell and the left side of the next.
            x += widths[std::size_t(column)] + padding.x * 2;
        }
        y -= heights[std::size_t(row)] + padding.y * 2;
    }
}

}  // namespace engine
