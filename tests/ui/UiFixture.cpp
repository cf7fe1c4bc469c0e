/*
 * Brings the state that interface tests share across the process to a known start before each
 * test; the runtime member is already built when the constructor's body runs.
 */
#include "ui/UiFixture.h"

#include "app/RegisterAllTypes.h"
#include "engine/render/Shader.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Template.h"
#include "engine/widgets/UiSystem.h"
#include "ui/click/WidgetClick.h"

UiTest::UiTest() {
    RegisterAllTypes();
    engine::Resources::SetRoot(ASSET_DIR);
    engine::AddTemplateLoader();
    engine::ShaderLibrary::Instance().SetFolder(std::filesystem::path(ASSET_DIR) / "shaders");
    engine::UiSystem::SetScreenSize({800, 480});
    journal.clear();
    WidgetClick::sIsEnable = true;
    WidgetClick::sLastTime = -1;
}

UiTest::~UiTest() = default;
