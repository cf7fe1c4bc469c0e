#include "engine/widgets/UiSystem.h"

#include <utility>

#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/scene/RenderWorld.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/scene/Time.h"
#include "engine/widgets/GamePointerSource.h"
#include "engine/widgets/UiInput.h"
#include "engine/widgets/UiRoot.h"

namespace engine {

namespace {

std::optional<Vec2> screenSize;
RenderFrame* attachedFrame = nullptr;
GamePointerSource gameInput;

}  // namespace

UiSystem::UiSystem() : input(std::make_unique<UiInput>()) {
    input->SetSource(&gameInput);
}
UiSystem::~UiSystem() = default;

UiSystem& UiSystem::Get() {
    static UiSystem system;
    system.Hook();
    return system;
}

void UiSystem::SetScreenSize(Vec2 size) {
    screenSize = glm::max(size, Vec2(1));
}

Vec2 UiSystem::ScreenSize() {
    // The size set by the host or a test, else the one the input layer has from the window.
    if (screenSize) return *screenSize;
    return glm::max(RenderWorld::Get().ScreenSize(), Vec2(1));
}

void UiSystem::AttachFrame(RenderFrame* frame) {
    attachedFrame = frame;
}

void UiSystem::Hook() {
    SceneRuntime* runtime = SceneRuntime::TryGet();
    if (!runtime || !hooked.expired()) return;
    auto token = std::make_shared<int>(0);
    hooked = token;
    // The input layer takes in the frame's events first, so pointers are read the frame they happen.
    InputSystem::EnsureInstalled();
    runtime->AddPhaseHandler(SceneRuntime::Phase::Input, [this, token] { input->Process(); });
    // Where the scene is drawn, the interface joins its frame after the 3D cameras; elsewhere it is only
    // laid out and built, in the draw phase.
    if (submitter) RenderWorld::Get().RemoveSubmitter(*submitter);
    submitter = RenderWorld::Get().AddSubmitter([this](RenderFrame& frame) {
        BuildOnce();
        SubmitAll(frame);
    });
    runtime->AddPhaseHandler(SceneRuntime::Phase::Draw, [this, token] { DrawAll(); });
}

void UiSystem::AddRoot(UiRoot& root) {
    Hook();
    std::erase_if(roots, [](const Ref<UiRoot>& r) { return !r; });
    for (const auto& r : roots) {
        if (r.TryGet() == &root) return;
    }
    roots.emplace_back(&root);
}

void UiSystem::RemoveRoot(UiRoot& root) {
    std::erase_if(roots, [&](const Ref<UiRoot>& r) { return !r || r.TryGet() == &root; });
}

std::vector<UiRoot*> UiSystem::Roots() const {
    std::vector<UiRoot*> live;
    for (const auto& r : roots) {
        if (UiRoot* root = r.TryGet(); root && root->IsActiveAndEnabled()) live.push_back(root);
    }
    return live;
}

std::vector<UiRoot*> UiSystem::RootsInDrawingOrder() const {
    std::vector<UiRoot*> roots = Roots();
    // By depth; roots of one depth keep the order they came in.
    for (std::size_t i = 1; i < roots.size(); ++i) {
        for (std::size_t j = i; j > 0 && roots[j - 1]->cameraDepth > roots[j]->cameraDepth; --j) {
            std::swap(roots[j - 1], roots[j]);
        }
    }
    return roots;
}

void UiSystem::BuildOnce() {
    if (builtFrame == Time::FrameCount()) return;
    builtFrame = Time::FrameCount();
    std::size_t batches = 0;
    for (UiRoot* root : RootsInDrawingOrder()) {
        root->batchesBefore = batches;
        SceneRuntime::Guard(*root, "the interface layout", [root] {
            root->Layout();
            root->Build();
        });
        batches += std::size_t(root->UsedBatchCount());
    }
}

void UiSystem::DrawAll() {
    BuildOnce();
    if (attachedFrame) SubmitAll(*attachedFrame);
}

void UiSystem::SubmitAll(RenderFrame& frame) const {
    // An interface camera sees the whole interface layer: a camera for each root would draw every root again.
    // The roots draw once, through the camera of the deepest, each after those of lesser depth (their batches'
    // queues follow on), so that a root laid over the screens, the tutorial's, lies over them.
    const std::vector<UiRoot*> roots = RootsInDrawingOrder();
    if (roots.empty()) return;
    for (UiRoot* root : roots) root->Submit(frame, false);
    frame.cameras.push_back(roots.back()->View());
}

}  // namespace engine
