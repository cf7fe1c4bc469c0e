#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/scene/Script.h"
#include "engine/scene/TypeBuilder.h"
#include "engine/widgets/UiGeometry.h"

namespace engine {

class Material;
class Mesh;
class Shader;
class Widget;
class Panel;
class UiRoot;
struct RenderFrame;

/// Something under an interface root that places or sizes widgets each frame before they draw: anchors,
/// stretches, grids and tables. Those that arrange their children run after the children's own.
class UiLayout {
public:
    virtual ~UiLayout() = default;
    virtual void ApplyLayout(UiRoot& root) = 0;
    virtual bool ArrangesChildren() const { return false; }
};

/// The interface's root and camera. Everything below it is laid out in interface units: the design screen
/// of `manualWidth` x `manualHeight` scaled to fit the real screen whole, so 4:3 gains height and 21:9
/// gains width, with the origin at the screen's centre and y up. Each frame, in the draw phase and after
/// the 3D cameras, it lays out, collects its widgets in drawing order, batches them by texture and clip
/// region, and submits one orthographic camera that draws over the scene.
class UiRoot : public Script {
public:
    static void Reflect(TypeBuilder<UiRoot>& type);
    /// The layer that interface draws go on; 3D cameras leave it out of their masks.
    static int Layer();

    int manualWidth = 800;
    int manualHeight = 480;
    /// Cameras draw in increasing depth: the interface's comes after the scene's. Of two roots, the deeper draws
    /// over the other.
    float cameraDepth = 100;
    /// The batches of the roots that draw before this one through the same camera; its own come after them.
    std::size_t batchesBefore = 0;

    /// Real pixels per interface unit.
    float Scale() const;
    /// The screen in interface units.
    Vec2 VirtualSize() const;
    /// The screen as a rectangle of the root's space.
    Rect ScreenRect() const;
    /// A point in real pixels from the bottom left of the screen, in the root's space.
    Vec2 ScreenToRoot(Vec2 screenPoint) const;
    Vec2 RootToScreen(Vec2 rootPoint) const;

    /// Places and sizes everything below, parents first.
    void Layout();
    /// Collects the widgets and rebuilds the batches.
    void Build();
    /// Adds its batches to a frame, and its camera unless another root's camera draws them.
    void Submit(RenderFrame& frame, bool withCamera = true) const;

    /// The widgets drawn in the last build, first drawn first.
    const std::vector<Widget*>& DrawList() const { return drawList; }
    int BatchCount() const { return int(batches.size()); }
    /// The draw calls of the last build.
    int UsedBatchCount() const { return int(usedBatches); }
    /// Whether the last build laid an opaque picture over the whole screen, which hides the scene below.
    bool CoversScreen() const { return coversScreen; }
    CameraView View() const;

    void OnActivated() override;
    void OnDeactivated() override;

private:
    struct Batch {
        std::shared_ptr<Mesh> mesh;
        std::shared_ptr<Material> material;
    };
    void Collect(GameObject& object, Panel* panel, std::vector<std::pair<Panel*, Widget*>>& found);
    void LayoutObject(GameObject& object);
    Batch& NextBatch(std::size_t index);
    /// Where a piece hides what was drawn before it, in the root's space: an opaque rectangle cut to the clip
    /// region and the screen, when it reaches across the screen or from its bottom to its top; none otherwise.
    static std::optional<Rect> OpaqueArea(const UiGeometry& geometry, float inherited, const Mat4& toRoot,
                                          const Rect& screen, const Rect& clip);

    std::vector<Widget*> drawList;
    std::vector<Batch> batches;
    std::shared_ptr<Shader> uiShader;
    std::size_t usedBatches = 0;
    std::size_t coveringBatch = 0;
    bool coversScreen = false;
    /// The opaque bands of the last build, drawn after the whole-screen cover if there is one.
    std::vector<Rect> covers;
};

}  // namespace engine
