#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/base/Math.h"
#include "engine/scene/Object.h"

namespace engine {

class UiRoot;
class UiInput;
struct RenderFrame;

/// Joins the interface roots to the frame: it lays out and draws every active root in the draw phase (into
/// the frame the host attached, if any), and routes pointer input in the input phase. One exists for each
/// scene runtime, made when the first root appears.
class UiSystem {
public:
    static UiSystem& Get();

    /// The drawable size of the screen in real pixels: as set here, else the input layer's screen.
    static void SetScreenSize(Vec2 size);
    static Vec2 ScreenSize();
    /// The frame that each draw phase adds the interface to; none to only build it.
    static void AttachFrame(RenderFrame* frame);

    void AddRoot(UiRoot& root);
    void RemoveRoot(UiRoot& root);
    /// The active roots, in the order they were activated.
    std::vector<UiRoot*> Roots() const;
    /// The active roots, the deepest last.
    std::vector<UiRoot*> RootsInDrawingOrder() const;

    /// Lays out and builds every root, and submits them to the attached frame.
    void DrawAll();
    /// Adds every root to `frame`.
    void SubmitAll(RenderFrame& frame) const;

    UiInput& Input() { return *input; }

    UiSystem();
    ~UiSystem();

private:
    void Hook();
    /// Lays out and builds every root, once a frame.
    void BuildOnce();
    std::int64_t builtFrame = -1;
    std::optional<int> submitter;
    std::vector<Ref<UiRoot>> roots;
    std::unique_ptr<UiInput> input;
    // Lives inside the runtime's phase handlers: when it expires the runtime has gone, and a new one
    // needs the handlers again.
    std::weak_ptr<int> hooked;
};

}  // namespace engine
