/*
 * Sets up a fresh interface scene for each test and turns a click into two queued pointer events.
 */
#include "engine/widgets/WidgetFixture.h"

#include "engine/render/Shader.h"
#include "engine/scene/Resources.h"
#include "engine/widgets/RegisterWidgetTypes.h"
#include "engine/widgets/UiInput.h"
#include "engine/widgets/UiSystem.h"

using namespace engine;

WidgetTest::WidgetTest() {
    RegisterWidgetTypes();
    Resources::SetRoot(ASSET_DIR);
    ShaderLibrary::Instance().SetFolder(std::filesystem::path(ASSET_DIR) / "shaders");
    UiSystem::SetScreenSize({800, 480});
    root = GameObject::Create("UI Root")->AddComponent<UiRoot>();
}

WidgetTest::~WidgetTest() {
    // UiSystem is reached through statics and not owned by the fixture, so a frame attached by a
    // test is detached here.
    UiSystem::AttachFrame(nullptr);
}

void WidgetTest::SetScreen(Vec2 size) {
    UiSystem::SetScreenSize(size);
}

void WidgetTest::Click(Vec2 screenPoint) {
    UiInput& input = UiSystem::Get().Input();
    input.Queue({PointerEvent::Kind::Down, 0, screenPoint});
    input.Queue({PointerEvent::Kind::Up, 0, screenPoint});
}
