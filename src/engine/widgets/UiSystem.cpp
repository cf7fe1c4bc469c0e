#include "engine/widgets/UiSystem.h"

#include <algorithm>

#include "engine/scene/SceneRuntime.h"
#include "engine/widgets/UiInput.h"
#include "engine/widgets/UiRoot.h"

namespace engine {

namespace {

Vec2 screenSize{800, 480};
RenderFrame* attachedFrame = nullptr;

}  // namespace

UiSystem::UiSystem() : input(std::make_unique<UiInput>()) {}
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
    return screenSize;
}

void UiSystem::AttachFrame(RenderFrame* frame) {
    attachedFrame = frame;
}

void UiSystem::Hook() {
    SceneRuntime* runtime = SceneRuntime::TryGet();
    if (!runtime || !hooked.expired()) return;
    auto token = std::make_shared<int>(0);
    hooked = token;
    runtime->AddPhaseHandler(SceneRuntime::Phase::Input, [this, token] { input->Process(); });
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

void UiSystem::DrawAll() {
    for (UiRoot* root : Roots()) {
        SceneRuntime::Guard(*root, "the interface layout", [root] {
            root->Layout();
            root->Build();
        });
    }
    if (attachedFrame) SubmitAll(*attachedFrame);
}

void UiSystem::SubmitAll(RenderFrame& frame) const {
    for (UiRoot* root : Roots()) root->Submit(frame);
}

}  // namespace engine
