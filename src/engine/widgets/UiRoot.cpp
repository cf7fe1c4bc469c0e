#include "engine/widgets/UiRoot.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <unordered_map>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "engine/widgets/UiSystem.h"
#include "engine/widgets/UiWalk.h"
#include "engine/widgets/Widget.h"

namespace engine {

namespace {

// The interface is drawn far behind every 3D camera's far plane, so a camera that forgets to leave out
// its layer still shows none of it.
constexpr float kUiPlane = -100000;
constexpr int kUiLayer = 5;

// Each batch draws two queues after the one before, so that a particle effect can be slotted in just
// behind any widget.
int BatchQueue(std::size_t index) {
    return kTransparentQueue + 2 * int(index + 1);
}

/// Answers the walks' questions about an object once for the whole build: every widget asks them again of the
/// same objects above it, and each answer costs a look through the object's components.
class RememberedUiParts {
public:
    const Widget* WidgetOf(const GameObject& object) const { return Of(object).widget; }
    const Panel* PanelOf(const GameObject& object) const { return Of(object).panel; }
    bool IsRoot(const GameObject& object) const { return Of(object).root; }

private:
    struct Parts {
        const Widget* widget;
        const Panel* panel;
        bool root;
    };
    const Parts& Of(const GameObject& object) const {
        const auto [it, fresh] = known.try_emplace(&object);
        if (fresh) {
            const FreshUiParts look;
            it->second = {look.WidgetOf(object), look.PanelOf(object), look.IsRoot(object)};
        }
        return it->second;
    }
    mutable std::unordered_map<const GameObject*, Parts> known;
};

}  // namespace

void UiRoot::Reflect(TypeBuilder<UiRoot>& type) {
    type.Base<Script>()
        .Field("manualWidth", &UiRoot::manualWidth)
        .Field("manualHeight", &UiRoot::manualHeight)
        .Field("cameraDepth", &UiRoot::cameraDepth);
}

int UiRoot::Layer() {
    if (Layers::Name(kUiLayer).empty()) Layers::SetName(kUiLayer, "UI");
    return kUiLayer;
}

float UiRoot::Scale() const {
    const Vec2 screen = UiSystem::ScreenSize();
    return std::max(1e-4f, std::min(screen.x / float(manualWidth), screen.y / float(manualHeight)));
}

Vec2 UiRoot::VirtualSize() const {
    return UiSystem::ScreenSize() / Scale();
}

Rect UiRoot::ScreenRect() const {
    const Vec2 size = VirtualSize();
    return {-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
}

Vec2 UiRoot::ScreenToRoot(Vec2 screenPoint) const {
    return (screenPoint - UiSystem::ScreenSize() * 0.5f) / Scale();
}

Vec2 UiRoot::RootToScreen(Vec2 rootPoint) const {
    return rootPoint * Scale() + UiSystem::ScreenSize() * 0.5f;
}

void UiRoot::OnActivated() {
    UiSystem::Get().AddRoot(*this);
}

void UiRoot::OnDeactivated() {
    UiSystem::Get().RemoveRoot(*this);
}

void UiRoot::LayoutObject(GameObject& object) {
    if (!object.IsActiveInHierarchy()) return;
    std::vector<UiLayout*> after;
    for (const auto& component : object.Components()) {
        auto* layout = CastComponent<UiLayout>(component.get());
        if (!layout || component->IsDestroyed() || !component->IsEnabled()) continue;
        if (layout->ArrangesChildren())
            after.push_back(layout);
        else
            layout->ApplyLayout(*this);
    }
    for (std::size_t i = 0; i < object.Children().size(); ++i) {
        GameObject& child = *object.Children()[i];
        if (!child.IsDestroyed()) LayoutObject(child);
    }
    for (UiLayout* layout : after) layout->ApplyLayout(*this);
}

void UiRoot::Layout() {
    LayoutObject(*GetGameObject());
}

void UiRoot::Collect(GameObject& object, Panel* panel, std::vector<std::pair<Panel*, Widget*>>& found) {
    if (!object.IsActiveInHierarchy()) return;
    if (Panel* own = object.GetComponent<Panel>(); own && own->IsEnabled()) panel = own;
    for (const auto& component : object.Components()) {
        Widget* widget = CastComponent<Widget>(component.get());
        if (!widget || component->IsDestroyed()) continue;
        widget->drawOrder = -1;
        widget->drawCallQueue = -1;
        if (widget->IsEnabled()) found.emplace_back(panel, widget);
    }
    for (std::size_t i = 0; i < object.Children().size(); ++i) {
        GameObject& child = *object.Children()[i];
        // A root below a root draws by itself.
        if (!child.IsDestroyed() && !child.GetComponent<UiRoot>()) Collect(child, panel, found);
    }
}

UiRoot::Batch& UiRoot::NextBatch(std::size_t index) {
    if (index >= batches.size()) {
        Batch batch;
        batch.mesh = std::make_shared<Mesh>();
        batch.mesh->MarkDynamic();
        batch.mesh->name = "interface batch";
        batch.material = std::make_shared<Material>("UI");
        if (!uiShader) uiShader = batch.material->GetShader();
        batches.push_back(std::move(batch));
    }
    return batches[index];
}

void UiRoot::Build() {
    std::vector<std::pair<Panel*, Widget*>> found;
    Collect(*GetGameObject(), nullptr, found);
    // Panels draw in increasing depth, those of one depth in the order met; widgets likewise within each.
    std::vector<Panel*> panelOrder;
    for (const auto& [panel, widget] : found) {
        if (std::find(panelOrder.begin(), panelOrder.end(), panel) == panelOrder.end()) panelOrder.push_back(panel);
    }
    auto panelRank = [&](Panel* p) {
        return int(std::find(panelOrder.begin(), panelOrder.end(), p) - panelOrder.begin());
    };
    std::vector<std::size_t> order(found.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(), [&](std::size_t i, std::size_t j) {
        const auto& a = found[i];
        const auto& b = found[j];
        const int da = a.first ? a.first->depth : 0, db = b.first ? b.first->depth : 0;
        if (da != db) return da < db;
        const int ra = panelRank(a.first), rb = panelRank(b.first);
        if (ra != rb) return ra < rb;
        if (a.second->depth != b.second->depth) return a.second->depth < b.second->depth;
        return i < j;
    });
    std::vector<std::pair<Panel*, Widget*>> sorted;
    sorted.reserve(order.size());
    for (std::size_t i : order) sorted.push_back(found[i]);
    found = std::move(sorted);

    drawList.clear();
    usedBatches = 0;
    coveringBatch = 0;
    coversScreen = false;
    covers.clear();
    const UiFillContext context{Scale()};
    const Rect screenRect = ScreenRect();
    const RememberedUiParts parts;
    std::vector<UiGeometry> geometry;

    // The batches of this frame, in drawing order. A piece joins the latest batch of its texture, clip and
    // material when nothing drawn after that batch overlaps it (so the picture stays the same), else it
    // opens a batch at the end: interleaved text and pictures that lie side by side draw as one each.
    struct Pending {
        std::shared_ptr<TextureBase> texture;
        const Material* custom = nullptr;
        Rect clip{};
        std::vector<Vec3> positions;
        std::vector<Vec2> uvs;
        std::vector<Color> colours;
        std::vector<Rect> pieces;
        Rect bound{};
    };
    std::vector<Pending> pending;
    const auto overlaps = [](const Rect& a, const Rect& b) {
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
    };
    const auto place = [&](const UiGeometry& g, const Material* custom, const Rect& clip, const Rect& area) {
        for (std::size_t k = pending.size(); k-- > 0;) {
            Pending& batch = pending[k];
            if (batch.texture == g.texture && batch.custom == custom && batch.clip == clip) {
                // A widget with a material of its own draws in a batch of its own, joined only by the widget
                // drawn just after it with the same material.
                if (custom == nullptr || k + 1 == pending.size()) return k;
                break;
            }
            if (!overlaps(batch.bound, area)) continue;
            if (std::any_of(batch.pieces.begin(), batch.pieces.end(),
                            [&](const Rect& piece) { return overlaps(piece, area); })) {
                break;
            }
        }
        pending.push_back({.texture = g.texture, .custom = custom, .clip = clip});
        return pending.size() - 1;
    };

    int drawn = 0;
    std::vector<Vec3> corners;
    for (const auto& [panel, widget] : found) {
        geometry.clear();
        widget->Fill(geometry, context);
        widget->drawOrder = drawn++;
        drawList.push_back(widget);
        const float own = widget->color.a;
        const float inherited = own > 0 ? FinalAlphaOf(*widget, parts) / own : 0;
        const Mat4 m = ToRootSpaceOf(*widget->GetGameObject(), parts);
        const Rect widgetClip = panel ? ClipRectOf(*panel, parts) : Rect{-1e5f, -1e5f, 2e5f, 2e5f};
        const Material* custom = widget->material.get();
        for (UiGeometry& g : geometry) {
            if (g.IsEmpty()) continue;
            // Where the piece shows: its corners' box, cut by the clip region.
            Vec2 low(1e30f), high(-1e30f);
            corners.clear();
            for (const UiVertex& v : g.vertices) {
                const Vec4 p = m * Vec4(v.position, 0, 1);
                corners.emplace_back(p.x, p.y, 0);
                low = glm::min(low, Vec2(p)), high = glm::max(high, Vec2(p));
            }
            low = glm::max(low, Vec2(widgetClip.x, widgetClip.y));
            high = glm::min(high, Vec2(widgetClip.x + widgetClip.width, widgetClip.y + widgetClip.height));
            const Rect area{low.x, low.y, std::max(0.0f, high.x - low.x), std::max(0.0f, high.y - low.y)};
            const std::size_t index = place(g, custom, widgetClip, area);
            Pending& batch = pending[index];
            if (widget->drawCallQueue < 0) widget->drawCallQueue = BatchQueue(batchesBefore + index);
            batch.positions.insert(batch.positions.end(), corners.begin(), corners.end());
            for (const UiVertex& v : g.vertices) {
                batch.uvs.push_back(v.uv);
                batch.colours.push_back(v.color.WithAlpha(v.color.a * inherited));
            }
            if (batch.pieces.empty()) {
                batch.bound = area;
            } else {
                const float x0 = std::min(batch.bound.x, area.x), y0 = std::min(batch.bound.y, area.y);
                const float x1 = std::max(batch.bound.x + batch.bound.width, area.x + area.width);
                const float y1 = std::max(batch.bound.y + batch.bound.height, area.y + area.height);
                batch.bound = {x0, y0, x1 - x0, y1 - y0};
            }
            batch.pieces.push_back(area);
            // An opaque picture over the whole screen hides all that was drawn before it, the scene too; one over
            // a band of it hides that band of the scene.
            if (custom != nullptr) continue;
            const std::optional<Rect> cover = OpaqueArea(g, inherited, m, screenRect, widgetClip);
            if (!cover) continue;
            if (cover->x <= screenRect.x + 0.5f && cover->y <= screenRect.y + 0.5f &&
                cover->x + cover->width >= screenRect.x + screenRect.width - 0.5f &&
                cover->y + cover->height >= screenRect.y + screenRect.height - 0.5f) {
                coversScreen = true;
                coveringBatch = index;
                covers.clear();
            } else {
                covers.push_back(*cover);
            }
        }
    }

    for (Pending& piece : pending) {
        const std::size_t index = usedBatches++;
        Batch& batch = NextBatch(index);
        std::vector<uint32_t> indices;
        indices.reserve(piece.positions.size() / 4 * 6);
        for (uint32_t q = 0; q + 3 < uint32_t(piece.positions.size()); q += 4) {
            indices.insert(indices.end(), {q, q + 1, q + 2, q, q + 2, q + 3});
        }
        batch.mesh->SetPositions(std::move(piece.positions));
        batch.mesh->SetUv0(std::move(piece.uvs));
        batch.mesh->SetColors(std::span<const Color>(piece.colours));
        batch.mesh->SetIndices(0, std::move(indices));
        if (piece.custom) {
            batch.material->SetShader(piece.custom->GetShader());
            for (const auto& [name, value] : piece.custom->Values()) batch.material->SetVector(name, value);
        } else if (batch.material->GetShader() != uiShader) {
            batch.material->SetShader(uiShader);
        }
        batch.material->SetRenderQueue(BatchQueue(batchesBefore + index));
        batch.material->SetTexture("_MainTex", piece.texture);
        const Rect& clip = piece.clip;
        batch.material->SetVector("_ClipRect", {clip.x, clip.y, clip.x + clip.width, clip.y + clip.height});
    }
}

std::optional<Rect> UiRoot::OpaqueArea(const UiGeometry& g, float inherited, const Mat4& toRoot, const Rect& screen,
                                       const Rect& clip) {
    // Unrotated quads of full alpha that tile a rectangle (a picture, or a sliced sprite's nine) and reach across
    // the screen one way or the other: only such a cover can hide a part of the scene that is worth not drawing.
    if (g.vertices.empty() || g.vertices.size() % 4 != 0 || !g.texture) return std::nullopt;
    const auto* texture = dynamic_cast<const Texture*>(g.texture.get());
    if (texture == nullptr) return std::nullopt;
    struct Quad {
        Vec2 low, high, uvLow, uvHigh;
    };
    std::vector<Quad> quads;
    Vec2 low(1e30f), high(-1e30f);
    float area = 0;
    for (std::size_t q = 0; q < g.vertices.size(); q += 4) {
        Quad quad{Vec2(1e30f), Vec2(-1e30f), Vec2(1e30f), Vec2(-1e30f)};
        Vec2 corners[4];
        for (std::size_t k = 0; k < 4; ++k) {
            const UiVertex& v = g.vertices[q + k];
            if (v.color.a * inherited < 0.999f) return std::nullopt;
            corners[k] = Vec2(toRoot * Vec4(v.position, 0, 1));
            quad.low = glm::min(quad.low, corners[k]), quad.high = glm::max(quad.high, corners[k]);
            quad.uvLow = glm::min(quad.uvLow, v.uv), quad.uvHigh = glm::max(quad.uvHigh, v.uv);
        }
        for (const Vec2 p : corners) {
            const bool onX = std::abs(p.x - quad.low.x) < 0.01f || std::abs(p.x - quad.high.x) < 0.01f;
            const bool onY = std::abs(p.y - quad.low.y) < 0.01f || std::abs(p.y - quad.high.y) < 0.01f;
            if (!onX || !onY) return std::nullopt;
        }
        low = glm::min(low, quad.low), high = glm::max(high, quad.high);
        area += (quad.high.x - quad.low.x) * (quad.high.y - quad.low.y);
        quads.push_back(quad);
    }
    // The pieces of one geometry do not overlap, so they fill their box when their areas add up to it.
    const float box = (high.x - low.x) * (high.y - low.y);
    if (box <= 0 || area < box * 0.999f) return std::nullopt;
    // Where it shows: its box cut by the clip region. It is left reaching past the screen, so that its edges there
    // are seen to hide the screen's last pixels.
    low = glm::max(low, Vec2(clip.x, clip.y));
    high = glm::min(high, Vec2(clip.x + clip.width, clip.y + clip.height));
    const Vec2 shownLow = glm::max(low, Vec2(screen.x, screen.y));
    const Vec2 shownHigh = glm::min(high, Vec2(screen.x + screen.width, screen.y + screen.height));
    const bool across = low.x <= screen.x + 0.5f && high.x >= screen.x + screen.width - 0.5f;
    const bool up = low.y <= screen.y + 0.5f && high.y >= screen.y + screen.height - 0.5f;
    if (shownHigh.x <= shownLow.x || shownHigh.y <= shownLow.y || (!across && !up)) return std::nullopt;
    for (const Quad& quad : quads) {
        if (!texture->IsOpaque(
                {quad.uvLow.x, quad.uvLow.y, quad.uvHigh.x - quad.uvLow.x, quad.uvHigh.y - quad.uvLow.y}))
            return std::nullopt;
    }
    return Rect{low.x, low.y, high.x - low.x, high.y - low.y};
}

CameraView UiRoot::View() const {
    CameraView view;
    view.position = {0, 0, kUiPlane - 10};
    view.orthographic = true;
    view.orthographicSize = VirtualSize().y * 0.5f;
    view.nearPlane = 1;
    view.farPlane = 20;
    view.depth = cameraDepth;
    view.clear = ClearMode::Depth;
    view.layerMask = Layers::Mask(Layer());
    return view;
}

void UiRoot::Submit(RenderFrame& frame, bool withCamera) const {
    if (withCamera) frame.cameras.push_back(View());
    // One box for all, so every batch lies at the same distance and they draw in the order given.
    Bounds box;
    box.Encapsulate(Vec3(-1e5f, -1e5f, kUiPlane - 1));
    box.Encapsulate(Vec3(1e5f, 1e5f, kUiPlane + 1));
    const Mat4 world = glm::translate(Mat4(1), Vec3(0, 0, kUiPlane));
    // What an opaque picture over the whole screen hides is not drawn at all: neither the batches before it
    // nor any camera drawn to the screen before this one.
    if (coversScreen) frame.coveredBelowDepth = std::max(frame.coveredBelowDepth, cameraDepth);
    for (const Rect& cover : covers) {
        const Vec2 low = RootToScreen({cover.x, cover.y});
        const Vec2 high = RootToScreen({cover.x + cover.width, cover.y + cover.height});
        frame.covers.push_back({.depth = cameraDepth, .pixels = {low.x, low.y, high.x - low.x, high.y - low.y}});
    }
    for (std::size_t i = coversScreen ? coveringBatch : 0; i < usedBatches; ++i) {
        DrawItem item;
        item.mesh = batches[i].mesh.get();
        item.material = batches[i].material.get();
        item.world = world;
        item.layer = Layer();
        item.bounds = box;
        frame.items.push_back(item);
    }
}

}  // namespace engine
