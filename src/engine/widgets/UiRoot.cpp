#include "engine/widgets/UiRoot.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "engine/widgets/UiSystem.h"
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
        auto* layout = dynamic_cast<UiLayout*>(component.get());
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
    for (Widget* widget : object.GetComponents<Widget>()) {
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
    for (std::size_t i : order) sorted.push_back(found[i]);
    found = std::move(sorted);

    drawList.clear();
    usedBatches = 0;
    const UiFillContext context{Scale()};
    std::vector<UiGeometry> geometry;
    std::vector<Vec3> positions;
    std::vector<Vec2> uvs;
    std::vector<Color> colours;
    std::shared_ptr<TextureBase> texture;
    const Material* custom = nullptr;
    Rect clip{};
    bool open = false;

    auto flush = [&] {
        if (!open || positions.empty()) return;
        const std::size_t index = usedBatches++;
        Batch& batch = NextBatch(index);
        std::vector<uint32_t> indices;
        indices.reserve(positions.size() / 4 * 6);
        for (uint32_t q = 0; q + 3 < uint32_t(positions.size()); q += 4) {
            indices.insert(indices.end(), {q, q + 1, q + 2, q, q + 2, q + 3});
        }
        batch.mesh->SetPositions(std::move(positions));
        batch.mesh->SetUv0(std::move(uvs));
        batch.mesh->SetColors(std::span<const Color>(colours));
        batch.mesh->SetIndices(0, std::move(indices));
        if (custom) {
            batch.material->SetShader(custom->GetShader());
            for (const auto& [name, value] : custom->Values()) batch.material->SetVector(name, value);
        } else if (batch.material->GetShader() != uiShader) {
            batch.material->SetShader(uiShader);
        }
        batch.material->SetRenderQueue(BatchQueue(index));
        batch.material->SetTexture("_MainTex", texture);
        batch.material->SetVector("_ClipRect", {clip.x, clip.y, clip.x + clip.width, clip.y + clip.height});
        positions = {};
        uvs = {};
        colours.clear();
    };

    int drawn = 0;
    for (const auto& [panel, widget] : found) {
        geometry.clear();
        widget->Fill(geometry, context);
        widget->drawOrder = drawn++;
        drawList.push_back(widget);
        const float own = widget->color.a;
        const float inherited = own > 0 ? widget->FinalAlpha() / own : 0;
        const Mat4 m = ToRootSpace(*widget->GetGameObject());
        const Rect widgetClip = panel ? panel->ClipRectInRoot() : Rect{-1e5f, -1e5f, 2e5f, 2e5f};
        for (UiGeometry& g : geometry) {
            if (g.IsEmpty()) continue;
            if (!open || g.texture != texture || !(widgetClip == clip) || widget->material.get() != custom) {
                flush();
                texture = g.texture;
                clip = widgetClip;
                custom = widget->material.get();
                open = true;
            }
            if (widget->drawCallQueue < 0) widget->drawCallQueue = BatchQueue(usedBatches);
            for (const UiVertex& v : g.vertices) {
                const Vec4 p = m * Vec4(v.position, 0, 1);
                positions.emplace_back(p.x, p.y, 0);
                uvs.push_back(v.uv);
                colours.push_back(v.color.WithAlpha(v.color.a * inherited));
            }
        }
    }
    flush();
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

void UiRoot::Submit(RenderFrame& frame) const {
    frame.cameras.push_back(View());
    // One box for all, so every batch lies at the same distance and they draw in the order given.
    Bounds box;
    box.Encapsulate(Vec3(-1e5f, -1e5f, kUiPlane - 1));
    box.Encapsulate(Vec3(1e5f, 1e5f, kUiPlane + 1));
    const Mat4 world = glm::translate(Mat4(1), Vec3(0, 0, kUiPlane));
    for (std::size_t i = 0; i < usedBatches; ++i) {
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
