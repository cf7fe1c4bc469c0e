/*
 * Turns a tree of item components into a tree of generated objects. Build gives an item a fresh
 * result object, lets OnBuild fill it, then builds the child items and hangs their results beneath
 * it. For a WBItem the filling is done by its processor, whose Process finds the concrete item on
 * the same object and passes it to OnProcess. The processors then copy template objects or
 * generate a mesh under that result. The shared state is targetGo, which must be renewed before
 * OnBuild runs.
 */
#include "world/builder/WorldBuilder.h"

#include <array>

#include "engine/base/Log.h"
#include "engine/render/Mesh.h"
#include "engine/render/scene/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TypeBuilder.h"

using namespace engine;

// --- Items ---------------------------------------------------------------------------------------------

void AbsWBItem::Reflect(TypeBuilder<AbsWBItem>& type) {
    // The processor is not among the reflected fields; reflection sees just the reference to the
    // last result.
    type.Base<Script>().Field("targetGo", &AbsWBItem::targetGo);
}

// Removes the previous result first, so building twice replaces the output instead of piling up a
// second copy. The new object takes the item's name, world position and rotation, but not its
// scale. It gets no parent here; the Build of the parent item attaches it.
void AbsWBItem::ResetTargetGo() {
    if (GameObject* old = targetGo.TryGet()) SceneRuntime::Get().DestroyImmediate(old);
    Ref<GameObject> fresh = GameObject::Create(GetGameObject()->GetName());
    fresh->GetTransform()->SetPositionAndRotation(GetGameObject()->GetTransform()->GetPosition(),
                                                  GetGameObject()->GetTransform()->GetRotation());
    targetGo = fresh;
}

// Order matters: OnBuild and the child loop both write into targetGo, so it has to be replaced
// before either runs. The loop walks the item's own children, not those of the result, so
// generated objects are never mistaken for items.
GameObject* AbsWBItem::Build() {
    ResetTargetGo();
    OnBuild();
    Transform* own = GetGameObject()->GetTransform();
    for (int i = 0; i < own->ChildCount(); ++i) {
        AbsWBItem* child = own->GetChild(i)->GetGameObject()->GetComponent<AbsWBItem>();
        // A child without an item ends the walk on that branch: items deeper beneath it are not
        // reached, because the recursion goes through Build alone.
        if (!child) continue;
        if (GameObject* built = child->Build()) built->GetTransform()->SetParent(targetGo->GetTransform(), true);
    }
    return targetGo.TryGet();
}

void WBItem::Reflect(TypeBuilder<WBItem>& type) {
    type.Base<AbsWBItem>();
}

void WBItem::OnBuild() {
    // Without a processor the result stays an empty object that still carries the results of child
    // items. A processor made for another item type does nothing either, since its component
    // lookup finds no match.
    if (processor && targetGo) processor->Process(*this, *targetGo);
}

void WorldBuilder::Reflect(TypeBuilder<WorldBuilder>& type) {
    type.Base<AbsWBItem>().Field("targetName", &WorldBuilder::targetName);
}

void WorldBuilder::OnBuild() {
    // ResetTargetGo has just named the result after the item, so this replaces that name. The root
    // derives from AbsWBItem directly and uses no processor.
    if (targetGo) targetGo->SetName(targetName);
}

void SingleWBItem::Reflect(TypeBuilder<SingleWBItem>& type) {
    type.Base<WBItem>();
}

void TileWBItem::Reflect(TypeBuilder<TileWBItem>& type) {
    // The tiles flags are not listed, so reflection knows the grid's dimensions but not which
    // cells are filled.
    type.Base<WBItem>()
        .Field("euler", &TileWBItem::euler)
        .Field("xCount", &TileWBItem::xCount)
        .Field("yCount", &TileWBItem::yCount)
        .Field("xWidth", &TileWBItem::xWidth)
        .Field("yWidth", &TileWBItem::yWidth)
        .Field("xSpacing", &TileWBItem::xSpacing)
        .Field("ySpacing", &TileWBItem::ySpacing);
}

void WallWBItem::Reflect(TypeBuilder<WallWBItem>& type) {
    type.Base<WBItem>()
        .Field("xCount", &WallWBItem::xCount)
        .Field("yCount", &WallWBItem::yCount)
        .Field("size", &WallWBItem::size)
        .Field("wallType", &WallWBItem::wallType);
}

// Counts nonzero entries in both lists, whatever their value: {0, 1, 2} adds two. This is the same
// test that decides whether WallWBProcessor emits a wall.
int WallWBItem::GetWallCount() const {
    int count = 0;
    for (const auto* walls : {&xWalls, &yWalls}) {
        for (const auto& column : *walls) {
            for (const int wall : column) count += wall != 0;
        }
    }
    return count;
}

void BuildingWBItem::Reflect(TypeBuilder<BuildingWBItem>& type) {
    type.Base<WBItem>().Field("totalFloor", &BuildingWBItem::totalFloor).Field("scale", &BuildingWBItem::scale);
}

// --- Processors ----------------------------------------------------------------------------------------

GameObject* AbsWBProcessor::NewGo(const GameObject& srcGo, GameObject& parentGo, const std::string& newName) {
    GameObject* copy = SceneRuntime::Get().Instantiate(srcGo, parentGo.GetTransform());
    // The template's own position and rotation are dropped here, so callers set the final place
    // after this call. Its scale is left alone.
    copy->GetTransform()->SetLocalPosition(Vec3(0));
    copy->GetTransform()->SetLocalRotation(kNoRotation);
    // The lambda receives itself as an argument because it has no name to recurse through. An
    // inactive object stops the descent, so it and everything below it keep their names.
    const auto rename = [&](auto&& self, GameObject& object) -> void {
        if (!object.IsActiveSelf()) return;
        object.SetName(newName + "_" + object.GetName());
        for (const auto& child : object.Children()) self(self, *child);
    };
    rename(rename, *copy);
    // Must follow the recursive pass, which also prefixes the root. With newName "A_0_1", a
    // template "Tile" with an active child "Top" ends as "A_0_1" holding "A_0_1_Top".
    copy->SetName(newName);
    return copy;
}

GameObject& AbsWBProcessor::Container(GameObject& targetGo, const std::string& processorName) {
    Ref<GameObject> container = GameObject::Create(targetGo.GetName() + processorName);
    container->GetTransform()->SetParent(targetGo.GetTransform(), false);
    container->GetTransform()->SetLocalPosition(Vec3(0));
    container->GetTransform()->SetLocalRotation(kNoRotation);
    return *container;
}

void SingleWBProcessor::OnProcess(SingleWBItem&, GameObject& targetGo) {
    GameObject& container = Container(targetGo, "SingleWBProcessor");
    if (singleGo) NewGo(*singleGo, container, targetGo.GetName());
}

// Classes 4 to 7 mean an empty side, 8 to 11 two adjoining empty sides, and 0 to 3 the first empty
// diagonal when no side is empty. Neighbours beyond xCount and yCount are not examined, so the
// grid's border does not count as empty. If the counts promise a neighbour that the flags do not
// hold, the result is -1. The cell's own flag is never read.
int TileWBProcessor::GetIndex(int x, int y, const TileWBItem& item) {
    const auto flag = [&](int cx, int cy) -> std::optional<bool> {
        if (cx < 0 || std::size_t(cx) >= item.tiles.size() || cy < 0 ||
            std::size_t(cy) >= item.tiles[std::size_t(cx)].size())
            return std::nullopt;
        return item.tiles[std::size_t(cx)][std::size_t(cy)];
    };
    const auto empty = [&](int cx, int cy) -> std::optional<bool> {
        const auto f = flag(cx, cy);
        return f ? std::optional<bool>(!*f) : std::nullopt;
    };
    int s = -1, b = 0;
    if (x >= 1) {
        const auto e = empty(x - 1, y);
        if (!e) return -1;
        if (*e) s = 0, b = 4;
    }
    if (x < item.xCount - 1) {
        const auto e = empty(x + 1, y);
        if (!e) return -1;
        if (*e) s = 1, b = 4;
    }
    if (y >= 1) {
        const auto e = empty(x, y - 1);
        if (!e) return -1;
        if (*e) {
            if (s == -1)
                s = 2, b = 4;
            else
                b = 8;
        }
    }
    if (y < item.yCount - 1) {
        const auto e = empty(x, y + 1);
        if (!e) return -1;
        if (*e) {
            if (s == -1 || s == 2)
                s = 3, b = 4;
            else
                s = s + 2, b = 8;
        }
    }
    // b stays 0 until a side is found empty. Empty at x - 1 and y - 1 gives s = 0, b = 8, class 8;
    // empty at x + 1 and y + 1 moves s from 1 to 3, class 11.
    if (b == 4 || b == 8) return b + s;
    const auto corner = [&](bool inside, int cx, int cy) -> std::optional<bool> {
        if (!inside) return false;
        return empty(cx, cy);
    };
    // The order fixes the class numbers: 0 is (-1, -1), 1 is (-1, +1), 2 is (+1, -1) and 3 is (+1,
    // +1).
    const std::array<std::optional<bool>, 4> corners = {
        corner(x >= 1 && y >= 1, x - 1, y - 1), corner(x >= 1 && y < item.yCount - 1, x - 1, y + 1),
        corner(y >= 1 && x < item.xCount - 1, x + 1, y - 1),
        corner(x < item.xCount - 1 && y < item.yCount - 1, x + 1, y + 1)};
    for (int k = 0; k < 4; ++k) {
        if (!corners[std::size_t(k)]) return -1;
        if (*corners[std::size_t(k)]) return k;
    }
    return 0;
}

// Neighbours are consulted before the cell itself: a rule matches when the cell at offset (dx, dy)
// has class cls, and the first match wins. If the cell at (i + 1, j + 1) has class 2, for
// instance, the answer is 12. Tiles 12 to 19 come from this table alone, as GetIndex ends at 11.
int TileWBProcessor::Choose(int i, int j, const TileWBItem& item) {
    struct Rule {
        int dx, dy, cls, tile;
    };
    static const Rule rules[] = {{0, 1, 0, 12},  {1, 1, 2, 12},   {0, -1, 3, 13}, {-1, -1, 1, 13},
                                 {-1, 0, 2, 14}, {-1, 1, 3, 14},  {1, 0, 1, 15},  {1, -1, 0, 15},
                                 {0, 1, 2, 16},  {-1, 1, 0, 16},  {0, -1, 1, 17}, {1, -1, 3, 17},
                                 {-1, 0, 3, 18}, {-1, -1, 2, 18}, {1, 0, 0, 19},  {1, 1, 1, 19}};
    for (const Rule& rule : rules) {
        if (GetIndex(i + rule.dx, j + rule.dy, item) == rule.cls) return rule.tile;
    }
    return GetIndex(i, j, item);
}

void TileWBProcessor::OnProcess(TileWBItem& item, GameObject& targetGo) {
    GameObject& container = Container(targetGo, "TileWBProcessor");
    // There is one gap fewer than there are cells. With 21 cells of width 5 and no spacing the
    // span is 105, so the grid starts 52.5 before the item and cell 10 is centred on it.
    const float wx = item.xWidth * float(item.xCount) + item.xSpacing * float(item.xCount - 1);
    const float wz = item.yWidth * float(item.yCount) + item.ySpacing * float(item.yCount - 1);
    const Vec3 at = item.GetGameObject()->GetTransform()->GetPosition();
    const float x0 = at.x - wx / 2, z0 = at.z - wz / 2;
    for (int i = 0; i < item.xCount; ++i) {
        for (int j = 0; j < item.yCount; ++j) {
            const Vec3 cell(x0 + (float(i) + 0.5f) * item.xWidth + float(i) * item.xSpacing, 0,
                            z0 + (float(j) + 0.5f) * item.yWidth + float(j) * item.ySpacing);
            const std::string name =
                item.GetGameObject()->GetName() + "_" + std::to_string(i) + "_" + std::to_string(j);
            // Flags may cover less than the counts; a cell without a flag is treated as unfilled
            // and gets the empty template, if there is one.
            const bool filled = std::size_t(i) < item.tiles.size() &&
                                std::size_t(j) < item.tiles[std::size_t(i)].size() &&
                                item.tiles[std::size_t(i)][std::size_t(j)];
            if (filled) {
                const int choice = Choose(i, j, item);
                // A filled cell with no usable template is left bare; it does not fall back to the
                // empty template.
                if (choice < 0 || std::size_t(choice) >= tiles.size() || !tiles[std::size_t(choice)]) continue;
                GameObject* copy = NewGo(*tiles[std::size_t(choice)], container, name);
                copy->GetTransform()->SetPosition(cell);
                LogDebug(name + ":" + std::to_string(choice));
            } else if (empty) {
                NewGo(*empty, container, name)->GetTransform()->SetPosition(cell);
            }
        }
    }
}

// Builds all walls into one mesh in the result's local space, centred on its origin, and puts the
// renderer on the result itself without a container. Each wall is two quads in the same plane with
// opposite winding, so it shows from both sides.
void WallWBProcessor::OnProcess(WallWBItem& item, GameObject& targetGo) {
    const float s = item.size.x, h = item.size.y;
    const float x0 = -s * float(item.xCount) / 2, z0 = -s * float(item.yCount) / 2;
    std::vector<Vec3> positions;
    std::vector<Vec2> uvs;
    std::vector<std::uint32_t> triangles;
    // Each group of four corners must run top start, top end, bottom end, bottom start to fit the
    // texture coordinates and the triangles. The two faces share no vertices, which lets each have
    // its own normal.
    const auto wall = [&](std::array<Vec3, 8> corners) {
        const auto n = std::uint32_t(positions.size());
        positions.insert(positions.end(), corners.begin(), corners.end());
        triangles.insert(triangles.end(), {n, n + 1, n + 2, n, n + 2, n + 3, n + 4, n + 5, n + 6, n + 4, n + 6, n + 7});
        uvs.insert(uvs.end(), {{0, 1}, {1, 1}, {1, 0}, {0, 0}, {0, 1}, {1, 1}, {1, 0}, {0, 0}});
    };
    for (std::size_t a = 0; a < item.xWalls.size(); ++a) {
        for (std::size_t k = 0; k < item.xWalls[a].size(); ++k) {
            if (item.xWalls[a][k] == 0) continue;
            // These walls run along x, with k choosing the z line. The list lengths set the loops,
            // so an entry at k = yCount lies on the far edge of the grid.
            const float X = x0 + s * float(a), Z = z0 + s * float(k);
            wall({Vec3(X, h, Z),
                  {X + s, h, Z},
                  {X + s, 0, Z},
                  {X, 0, Z},
                  {X + s, h, Z},
                  {X, h, Z},
                  {X, 0, Z},
                  {X + s, 0, Z}});
        }
    }
    for (std::size_t b = 0; b < item.yWalls.size(); ++b) {
        for (std::size_t k = 0; k < item.yWalls[b].size(); ++k) {
            if (item.yWalls[b][k] == 0) continue;
            // These walls run along z from Z to Z + s, with b choosing the x line.
            const float X = x0 + s * float(b), Z = z0 + s * float(k);
            wall({Vec3(X, h, Z),
                  {X, h, Z + s},
                  {X, 0, Z + s},
                  {X, 0, Z},
                  {X, h, Z + s},
                  {X, h, Z},
                  {X, 0, Z},
                  {X, 0, Z + s}});
        }
    }
    auto mesh = std::make_shared<Mesh>();
    mesh->SetPositions(std::move(positions));
    mesh->SetUv0(std::move(uvs));
    mesh->SetSubmeshCount(1);
    mesh->SetIndices(0, std::move(triangles));
    // Normals are derived from the triangles, so positions and indices have to be in place first.
    mesh->RecalculateNormals();
    MeshRenderer* renderer = targetGo.AddComponent<MeshRenderer>();
    renderer->mesh = mesh;
    if (wallMat) renderer->materials = {wallMat};
}

Bounds BuildingWBProcessor::GetBounds(const GameObject& go) {
    Bounds bounds;
    // Starting from the object's position means an object without renderers yields a box of zero
    // size, not an empty one. It also keeps the pivot inside: a model spanning 1 to 3 above its
    // pivot measures 3 high, not 2.
    bounds.Encapsulate(go.GetTransform()->GetPosition());
    for (const MeshRenderer* renderer : go.GetComponentsInChildren<MeshRenderer>()) {
        const Bounds b = renderer->GetBounds();
        if (b.IsEmpty()) continue;
        bounds.Encapsulate(b.min);
        bounds.Encapsulate(b.max);
    }
    return bounds;
}

void BuildingWBProcessor::OnProcess(BuildingWBItem& item, GameObject& targetGo) {
    GameObject& container = Container(targetGo, "BuildingWBProcessor");
    const std::string base = targetGo.GetName();
    const auto place = [&](const std::shared_ptr<GameObject>& source, int floor, float running) {
        // A missing template returns the running height unchanged, so the next piece takes its
        // place without a gap.
        if (!source) return running;
        GameObject* copy = NewGo(*source, container, base + "_floor" + std::to_string(floor));
        // Scale has to be applied before measuring, because the box gives the height used for
        // stacking. NewGo has left the copy at the container's origin, so c is read from there.
        copy->GetTransform()->SetLocalScale(item.scale);
        const Bounds b = GetBounds(*copy);
        const float c = b.Center().y, t = b.Size().y;
        const float y = floor == 1 ? t / 2 - c : running + t / 2 - c;
        copy->GetTransform()->SetLocalPosition({0, y, 0});
        return floor == 1 ? c + t / 2 : y + t;
    };
    // Each call hands its height to the next. With totalFloor 10 the base is floor 1, the middle
    // template fills floors 2 to 9 and the roof is floor 10; with 2 the roof follows the base
    // directly.
    float m = place(baseGo, 1, 0);
    for (int f = 2; f <= item.totalFloor - 1; ++f) m = place(floorGo, f, m);
    place(roofGo, item.totalFloor, m);
}
