/*
 * Builds one page from the shared interface templates, draws it off screen and keeps the picture
 * as a PNG. The copies are placed under one root and given sample texts, and frames are run so
 * that they start and finish their entrance. One more frame is then collected into a render frame
 * and drawn. The test passes when the tabs start correctly, no error was logged and a pixel behind
 * the dialog is dark.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/base/Log.h"
#include "engine/render/Image.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Resources.h"
#include "engine/widgets/Controls.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/UiRoot.h"
#include "engine/widgets/UiSystem.h"
#include "support/Pictures.h"
#include "ui/UiFixture.h"
#include "ui/helpers/UIHelpers.h"
#include "ui/tweens/UITweens.h"

using namespace engine;

TEST_F(UiTest, TheSharedTemplatesBuildAndDrawInTheGamesLook) {
    // The 0 keeps a driver that the environment has already chosen. This has to come before the
    // window is made.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    // Counts from zero, so errors logged by earlier tests do not fail the check at the end.
    ResetLoggedErrorCount();
    auto* root = GameObject::Create("UI Root")->AddComponent<UiRoot>();
    auto place = [&](const char* name, Vec2 at) {
        auto prefab = Resources::Load<GameObject>(std::string("UIPrefab/shared/") + name);
        EXPECT_TRUE(prefab) << name;
        GameObject* copy = SceneRuntime::Get().Instantiate(*prefab, root->GetTransform());
        // The copy takes the short template name, which the paths such as "tabs/tab1/tab_on" rely
        // on.
        copy->SetName(name);
        copy->GetTransform()->SetLocalPosition({at.x, at.y, 0});
        return copy;
    };
    place("panel", {-190, 40});
    place("card", {200, 60});
    place("tabs", {-190, 175});
    GameObject* bar = place("bar", {-190, -60});
    bar->GetComponent<ProgressBar>()->SetValue(0.4f);
    bar->FindChild("label")->GetComponent<Label>()->text = "ZOOM 40%";
    place("ring", {-60, -60})->FindChild("label")->GetComponent<Label>()->text = "8";
    // A flash part way across the main button, as the offer buttons have.
    auto* flash = place("button_main", {-280, -150})->AddComponent<FlashSprite>();
    flash->mUvStart = 0.35f;
    place("button_owned", {-80, -150});
    place("button_plain", {130, -150});
    place("button_danger", {320, -150});
    GameObject* dialog = place("dialog", {0, 0});
    dialog->FindChild("window/title")->GetComponent<Label>()->text = "QUIT THE MISSION?";
    dialog->FindChild("window/message")->GetComponent<Label>()->text =
        "The target is still in the crowd. Leaving now costs [ffc331]energy_01 5[-].";
    // Components need a frame to start before the choice of tab can be read.
    runtime.RunFrames(2);

    // The tabs leave the first one chosen.
    EXPECT_TRUE(root->GetGameObject()->FindChild("tabs/tab1/tab_on")->IsActiveSelf());
    EXPECT_FALSE(root->GetGameObject()->FindChild("tabs/tab2/tab_on")->IsActiveSelf());

    Window window(WindowSettings{.width = 800, .height = 480, .vsync = false});
    Renderer renderer(window);
    RenderFrame frame;
    CameraView& stage = frame.cameras.emplace_back();
    stage.clear = ClearMode::Color;
    stage.background = Color::Hex(0x1B2630);
    // The stage camera paints the background and leaves out the interface layer, which the
    // interface system adds to the frame on its own.
    stage.layerMask = ~Layers::Mask(UiRoot::Layer());
    runtime.RunFrames(10);  // The dialog's entrance has played.
    // Attached for a single frame, so the picture holds one pass of the interface. It is detached
    // before drawing because the system holds a pointer to a local variable.
    UiSystem::AttachFrame(&frame);
    runtime.RunFrame();
    UiSystem::AttachFrame(nullptr);
    renderer.Render(frame);
    const Image image = renderer.ReadScreen();
    image.SavePng(KeptPicturesFolder() / "shared-templates-800x480.png");
    // Read after drawing, so that errors from the renderer count too.
    EXPECT_EQ(LoggedErrorCount(), 0);
    // The dialog's cover darkens what lies behind it.
    const Color32 behind = image.At(60, 460);
    EXPECT_LT(int(behind.r) + behind.g + behind.b, 3 * 0x30);
}
