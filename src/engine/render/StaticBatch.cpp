#include "engine/render/StaticBatch.h"

#include "engine/render/Material.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <deque>
#include <map>
#include <thread>
#include <tuple>
#include <vector>

namespace engine {
namespace {

using Cell = std::pair<int, int>;

Cell CellOf(Vec3 point, float cellSize) {
    return {int(std::floor(point.x / cellSize)), int(std::floor(point.z / cellSize))};
}

/// The triangles of one submesh cut into the ground cells their centres fall in, each piece a mesh of only
/// the vertices it uses, in the item's own space.
std::map<Cell, Mesh> SplitByCell(const Mesh& mesh, int submesh, const Mat4& world, float cellSize) {
    std::map<Cell, std::vector<uint32_t>> triangles;
    const std::vector<uint32_t>& indices = mesh.Indices(submesh);
    const std::vector<Vec3>& positions = mesh.Positions();
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        const Vec3 centre = (positions[indices[i]] + positions[indices[i + 1]] + positions[indices[i + 2]]) / 3.0f;
        auto& list = triangles[CellOf(TransformPoint(world, centre), cellSize)];
        list.insert(list.end(), {indices[i], indices[i + 1], indices[i + 2]});
    }
    std::map<Cell, Mesh> pieces;
    for (auto& [cell, list] : triangles) {
        std::vector<int64_t> remap(positions.size(), -1);
        std::vector<uint32_t> used;
        for (uint32_t& index : list) {
            if (remap[index] < 0) {
                remap[index] = int64_t(used.size());
                used.push_back(index);
            }
            index = uint32_t(remap[index]);
        }
        Mesh& piece = pieces[cell];
        piece = mesh.WithVertices(used);
        piece.SetSubmeshCount(1);
        piece.SetIndices(0, std::move(list));
    }
    return pieces;
}

/// Whether a material takes its looks from the vertices alone: collapsing edges then drags no picture with them.
bool PaintedByVertices(const Material& material) {
    return std::all_of(material.Textures().begin(), material.Textures().end(),
                       [](const auto& texture) { return texture.second == nullptr; });
}

/// Orders a mesh's first submesh by the way its triangles face (`SideRuns`), and each run by where its planes lie.
/// Faces that stand square to an axis are nearly all of a city's. `toward` is where the cameras are likeliest to
/// stand (the middle of the district), for the two ways whose backs they see to lie at the ends.
std::unique_ptr<SideRuns> SortBySides(Mesh& mesh, Vec3 toward) {
    using Facing = SideRuns::Facing;
    const Vec3 centre = mesh.GetBounds().Center();
    auto sides = std::make_unique<SideRuns>();
    // +x, +z, down, the rest, -x, -z puts at the ends the backs seen from lower x or higher z, or from lower x and
    // z, or from higher x and z; from higher x and lower z, the backs are -x and +z, so -x goes first instead.
    const bool swapped = toward.x > centre.x && toward.z < centre.z;
    sides->facings = {swapped ? Facing::kMinusX : Facing::kPlusX, Facing::kPlusZ, Facing::kDown, Facing::kOther,
                      swapped ? Facing::kPlusX : Facing::kMinusX, Facing::kMinusZ};
    const std::vector<Vec3>& positions = mesh.Positions();
    const std::vector<uint32_t>& indices = mesh.Indices(0);
    // Each triangle with the plane it is seen from least widely: the lowest x of one facing +x is where a camera
    // must stand beyond to see it.
    std::array<std::vector<std::pair<float, std::size_t>>, SideRuns::kRunCount> runs;
    const auto into = [&](Facing facing, float plane, std::size_t i) {
        const auto run =
            std::size_t(std::find(sides->facings.begin(), sides->facings.end(), facing) - sides->facings.begin());
        runs[run].emplace_back(plane, i);
    };
    // Within a hundredth of a degree of the axis.
    constexpr float kSquare = 0.99999f;
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        const Vec3 a = positions[indices[i]], b = positions[indices[i + 1]], c = positions[indices[i + 2]];
        // Clockwise from the front: (b - a) x (c - a) points to the viewer.
        const Vec3 cross = glm::cross(b - a, c - a);
        const float length = glm::length(cross);
        const Vec3 facing = length > 0 ? cross / length : Vec3(0);
        if (facing.x > kSquare) {
            into(Facing::kPlusX, std::min({a.x, b.x, c.x}), i);
        } else if (facing.z > kSquare) {
            into(Facing::kPlusZ, std::min({a.z, b.z, c.z}), i);
        } else if (facing.y < -kSquare) {
            into(Facing::kDown, std::max({a.y, b.y, c.y}), i);
        } else if (facing.x < -kSquare) {
            into(Facing::kMinusX, std::max({a.x, b.x, c.x}), i);
        } else if (facing.z < -kSquare) {
            into(Facing::kMinusZ, std::max({a.z, b.z, c.z}), i);
        } else {
            into(Facing::kOther, 0, i);
        }
    }
    // A triangle facing +x or +z is seen from beyond its plane, one facing -x, -z or down from short of it. Those
    // seen from the fewest places go to the outer ends; triangles on one plane keep the order they came in.
    for (int run = 0; run < SideRuns::kRunCount; ++run) {
        if (run == SideRuns::kMiddle) continue;
        const Facing facing = sides->facings[std::size_t(run)];
        const bool beyond = facing == Facing::kPlusX || facing == Facing::kPlusZ;
        const bool highFirst = beyond == (run < SideRuns::kMiddle);
        std::sort(runs[std::size_t(run)].begin(), runs[std::size_t(run)].end(), [&](const auto& p, const auto& q) {
            if (p.first != q.first) return highFirst ? p.first > q.first : p.first < q.first;
            return p.second < q.second;
        });
    }
    std::vector<uint32_t> ordered;
    ordered.reserve(indices.size());
    for (int run = 0; run < SideRuns::kRunCount; ++run) {
        sides->starts[std::size_t(run)] = int(ordered.size());
        for (const auto& [plane, i] : runs[std::size_t(run)]) {
            ordered.insert(ordered.end(), {indices[i], indices[i + 1], indices[i + 2]});
            if (run != SideRuns::kMiddle) sides->planes[std::size_t(run)].push_back(plane);
        }
    }
    sides->starts[SideRuns::kRunCount] = int(ordered.size());
    mesh.SetIndices(0, std::move(ordered));
    return sides;
}

}  // namespace

StaticBatch StaticBatch::Build(std::span<const DrawItem> sources, float cellSize, int lightTriangles,
                               float paintedCellSize, bool bySides) {
    const auto cellSizeFor = [&](const Material& material) {
        return paintedCellSize > 0 && PaintedByVertices(material) ? paintedCellSize : cellSize;
    };
    StaticBatch batch;
    batch.sourceCount = int(sources.size());
    using Key = std::tuple<const Material*, int, int, int, int>;
    std::map<Key, std::vector<const DrawItem*>> groups;
    // Blocks bring materials of their own that are often alike (the same shader, pictures and values); alike
    // ones draw as one.
    std::vector<const Material*> distinct;
    const auto canonical = [&](const Material* material) {
        for (const Material* known : distinct) {
            if (known == material ||
                (known->GetShader() == material->GetShader() && known->RenderQueue() == material->RenderQueue() &&
                 known->Values() == material->Values() && known->Textures() == material->Textures())) {
                return known;
            }
        }
        distinct.push_back(material);
        return material;
    };
    // An item spread over many cells (a block's street furniture laid in one piece) is cut by cells, and each
    // piece joins the batch of its cell, so that it is culled with what stands there. The pieces of cells that
    // hold nothing else stay together as one draw, so that cutting costs few draws if any.
    std::vector<const DrawItem*> spread;
    for (const DrawItem& item : sources) {
        if (item.mesh == nullptr || item.material == nullptr) continue;
        if (!item.bones.empty() || item.mesh->IsSkinned()) {
            batch.items.push_back(item);
            continue;
        }
        const Bounds box = item.mesh->GetBounds().Transformed(item.world);
        const float cell = cellSizeFor(*item.material);
        if (box.Size().x > 2 * cell || box.Size().z > 2 * cell) {
            spread.push_back(&item);
            continue;
        }
        const auto [cellX, cellZ] = CellOf(box.Center(), cell);
        groups[{canonical(item.material), item.lightmapIndex, item.layer, cellX, cellZ}].push_back(&item);
    }
    std::deque<DrawItem> cutItems;
    std::vector<std::unique_ptr<Mesh>> cutMeshes;
    constexpr int kRemainder = 1 << 24;
    for (std::size_t s = 0; s < spread.size(); ++s) {
        const DrawItem& item = *spread[s];
        const Material* material = canonical(item.material);
        for (auto& [cell, piece] : SplitByCell(*item.mesh, item.submesh, item.world, cellSizeFor(*item.material))) {
            cutMeshes.push_back(std::make_unique<Mesh>(std::move(piece)));
            DrawItem& cut = cutItems.emplace_back(item);
            cut.mesh = cutMeshes.back().get();
            cut.submesh = 0;
            cut.world = item.world;
            cut.bounds.reset();
            const Key own{material, item.lightmapIndex, item.layer, cell.first, cell.second};
            const auto found = groups.find(own);
            if (found != groups.end()) {
                found->second.push_back(&cut);

            } else {
                groups[{material, item.lightmapIndex, item.layer, kRemainder, int(s)}].push_back(&cut);
            }
        }
    }
    // Light groups draw by larger blocks of cells: culling them apart would save less than their draws cost.
    std::map<Key, std::vector<const DrawItem*>> joined;
    for (auto& [key, members] : groups) {
        int triangles = 0;
        for (const DrawItem* item : members) triangles += item->mesh->TriangleCount(item->submesh);
        const auto [material, lightmap, layer, cellX, cellZ] = key;
        if (triangles >= lightTriangles || cellX == kRemainder) {
            joined[key] = std::move(members);
            continue;
        }
        const auto block = [](int cell) { return int(std::floor(float(cell) / float(kLightSpan))) - kRemainder; };
        auto& into = joined[{material, lightmap, layer, block(cellX), block(cellZ)}];
        into.insert(into.end(), members.begin(), members.end());
    }
    std::vector<std::size_t> needFar;
    // The pieces of a remainder lie far apart (a ring of hills round the city, kerbs along streets with nothing
    // else): its detail is chosen by where they lie, a box for each block of cells they fill, not by its bounds.
    std::vector<std::pair<std::size_t, std::vector<Bounds>>> spreadParts;
    for (const auto& [key, members] : joined) {
        if (std::get<3>(key) == kRemainder) {
            std::map<Cell, Bounds> blocks;
            for (const DrawItem* item : members) {
                const Bounds box = item->mesh->GetBounds().Transformed(item->world);
                blocks[CellOf(box.Center(), kPartBlock)].Encapsulate(box);
            }
            auto& list = spreadParts.emplace_back(batch.items.size(), std::vector<Bounds>()).second;
            for (const auto& [cell, box] : blocks) list.push_back(box);
        }
        std::vector<Mesh::Part> parts;
        for (const DrawItem* item : members) {
            parts.push_back({item->mesh, item->submesh, item->world, item->lightmapScaleOffset});
        }
        auto mesh = std::make_unique<Mesh>(Mesh::Combine(parts, true));
        mesh->name = "Static batch";
        // Its sources keep their own lists; the joined copy is only ever drawn.
        mesh->KeepOnGpuOnly();
        DrawItem combined = *members.front();
        combined.material = std::get<0>(key);
        combined.mesh = mesh.get();
        combined.submesh = 0;
        combined.world = Mat4(1);
        combined.lightmapScaleOffset = {1, 1, 0, 0};
        combined.bounds.reset();
        combined.coarse = nullptr;
        combined.middle = nullptr;
        combined.copies = {};
        combined.parts = {};
        if (PaintedByVertices(*combined.material) && mesh->TriangleCount() >= kFarTriangles)
            needFar.push_back(batch.items.size());
        batch.items.push_back(combined);
        batch.meshes.push_back(std::move(mesh));
    }
    std::size_t partCount = 0;
    for (const auto& [item, list] : spreadParts) partCount += list.size();
    // Filled once, so that the items' spans into it stay where they point.
    batch.parts.reserve(partCount);
    for (const auto& [item, list] : spreadParts) {
        const std::size_t first = batch.parts.size();
        batch.parts.insert(batch.parts.end(), list.begin(), list.end());
        batch.items[item].parts = std::span(batch.parts).subspan(first, list.size());
    }
    AddFarCopies(batch, needFar);
    if (bySides) {
        // After the copies are made, which read the meshes in any order. The cameras look out from among what is
        // joined.
        Bounds whole;
        for (const DrawItem& item : batch.items) whole.Encapsulate(item.mesh->GetBounds().Transformed(item.world));
        const Vec3 toward = whole.IsEmpty() ? Vec3(0) : whole.Center();
        batch.sides.reserve(batch.items.size() + batch.copies.size());
        for (DrawItem& item : batch.items) {
            // Those passed through are not the batch's to reorder.
            if (!item.bones.empty() || item.mesh->IsSkinned()) continue;
            batch.sides.push_back(SortBySides(*item.mesh, toward));
            item.sides = batch.sides.back().get();
        }
        for (CoarserCopy& copy : batch.copies) {
            batch.sides.push_back(SortBySides(*copy.mesh, toward));
            copy.sides = batch.sides.back().get();
        }
    }
    return batch;
}

/// At most this many items have their copies made at once: each holds its working tables while it runs.
constexpr unsigned kFarWorkers = 4;

void StaticBatch::AddFarCopies(StaticBatch& batch, const std::vector<std::size_t>& items) {
    // Each item's copies stand alone, so they are made side by side: a district's take a good part of a second on
    // one core, while its loading screen is up.
    std::vector<std::vector<std::pair<std::unique_ptr<Mesh>, float>>> made(items.size());
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        for (std::size_t i; (i = next++) < items.size();) {
            const Mesh& whole = *batch.items[items[i]].mesh;
            std::vector<Mesh> steps = whole.SimplifiedSteps(0, kCopyTolerances);
            int kept = whole.TriangleCount();
            for (std::size_t step = 0; step < steps.size(); ++step) {
                // One that sheds little beside the one before is not worth its memory.
                if (steps[step].TriangleCount() > kept * 9 / 10) continue;
                kept = steps[step].TriangleCount();
                made[i].emplace_back(std::make_unique<Mesh>(std::move(steps[step])), kCopyTolerances[step]);
            }
        }
    };
    const std::size_t helpers =
        std::min<std::size_t>(items.size(), std::clamp(std::thread::hardware_concurrency(), 1u, kFarWorkers)) -
        (items.empty() ? 0 : 1);
    std::vector<std::thread> threads;
    threads.reserve(helpers);
    for (std::size_t t = 0; t < helpers; ++t) threads.emplace_back(work);
    work();
    for (std::thread& thread : threads) thread.join();
    std::size_t total = 0;
    for (const auto& list : made) total += list.size();
    // Filled once, so that the items' spans into it stay where they point.
    batch.copies.reserve(total);
    for (std::size_t i = 0; i < items.size(); ++i) {
        const std::size_t first = batch.copies.size();
        for (auto& [mesh, strays] : made[i]) {
            mesh->name = "Static batch, far";
            mesh->KeepOnGpuOnly();
            batch.copies.push_back({mesh.get(), strays});
            batch.meshes.push_back(std::move(mesh));
        }
        batch.items[items[i]].copies = std::span(batch.copies).subspan(first, batch.copies.size() - first);
    }
}

bool StaticBatch::Lost() const {
    return std::any_of(meshes.begin(), meshes.end(), [](const auto& mesh) { return mesh->Lost(); });
}

}  // namespace engine
