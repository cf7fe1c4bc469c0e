/*
 * Runs the whole game on a small set of assets written to a temporary folder, and checks it with a
 * window, without one, and where no window can be opened. Each test writes the assets, points the
 * setup at them and then builds the game; the two that run it add the box mesh before starting,
 * then step frames by hand.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "app/GameApp.h"
#include "engine/app/StartupError.h"
#include "engine/base/Files.h"
#include "engine/render/RenderFixture.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneRuntime.h"
#include "support/FreshProcess.h"
#include "support/TempDir.h"

using namespace engine;

namespace {

/// Assets for a game whose first scene is a red box before a camera that clears to blue.
void WriteAssets(const std::filesystem::path& folder) {
    // The folder must exist before the copy, which creates "shaders" inside it but not the missing
    // parents.
    std::filesystem::create_directories(folder);
    std::filesystem::copy(ShaderFolder(), folder / "shaders", std::filesystem::copy_options::recursive);
    WriteFile(folder / "materials/red.mat", R"({"shader": "Unlit", "colors": {"_Color": "#FF0000"}})");
    // The camera stands 3 units behind the box on the z axis and looks along +z, so the box covers
    // the middle of the picture and the corners keep the clear colour.
    WriteFile(folder / "scenes/Loading.json", R"({"objects": [
        {"name": "camera", "position": [0, 0, -3],
         "components": {"Camera": {"clearFlags": "SolidColor", "backgroundColor": "#0000FF"}}},
        {"name": "box", "components": {"MeshRenderer": {"mesh": "shapes/box", "materials": ["materials/red"]}}}
    ]})");
}

TEST(GameWindow, TheGamesFrameLoopDrawsItsScenesAndClosingTheWindowEndsIt) {
    // Declared before the game, so it is destroyed after it and the assets outlast their user.
    TempDir folder;
    WriteAssets(folder.Path() / "assets");
    GameApp::Setup setup;
    setup.options.dataDir = folder.Path() / "data";
    setup.options.width = 400;
    setup.options.height = 240;
    setup.simulatedClock = true;
    setup.assets = folder.Path() / "assets";
    GameApp game(setup);
    // No file is written for "shapes/box", so the mesh is registered under that path before the
    // start, ready for the scene that names it.
    Resources::Add(typeid(Mesh), "shapes/box", MakeBox());
    game.Start();
    game.RunFrame();
    ASSERT_TRUE(game.GetRenderer());
    const Image screen = game.GetRenderer()->ReadScreen();
    ASSERT_EQ(screen.width, 400);
    ASSERT_EQ(screen.height, 240);
    // (200, 120) is the middle of the 400 by 240 picture, and (5, 5) lies near a corner, outside
    // the box. The unlit material lets the red be compared exactly.
    EXPECT_EQ(screen.At(200, 120), Color32(255, 0, 0, 255));
    EXPECT_EQ(screen.At(5, 5), Color32(0, 0, 255, 255));
    EXPECT_FALSE(game.ShouldQuit());

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    // The queued event takes effect only when a frame runs, so the quit flag is read after this
    // one.
    game.RunFrame();
    EXPECT_TRUE(game.ShouldQuit());
}

TEST(GameWindow, WithoutAWindowTheGameRunsTheSameAndDrawsNothing) {
    TempDir folder;
    WriteAssets(folder.Path() / "assets");
    GameApp::Setup setup;
    setup.options.dataDir = folder.Path() / "data";
    setup.window = false;
    setup.simulatedClock = true;
    setup.assets = folder.Path() / "assets";
    GameApp game(setup);
    Resources::Add(typeid(Mesh), "shapes/box", MakeBox());
    game.Start();
    for (int i = 0; i < 5; ++i) game.RunFrame();
    EXPECT_FALSE(game.GetRenderer());
    // Finding the box shows that the scene was loaded even though there is no renderer.
    EXPECT_TRUE(game.Runtime().Find("box"));
}

TEST(GameWindow, NoDrawingContextRefusesToStartWithOneLine) {
    // SDL keeps the driver it started with, so the one without OpenGL is tried in a process that started none.
    InAFreshProcess([] {
        TempDir folder;
        WriteAssets(folder.Path() / "assets");
        GameApp::Setup setup;
        setup.options.dataDir = folder.Path() / "data";
        setup.assets = folder.Path() / "assets";
        // Set before the game is built, because SDL reads the variable when its video starts; the
        // 1 replaces a value already there.
        setenv("SDL_VIDEODRIVER", "dummy", 1);  // A driver with no OpenGL at all.
        try {
            GameApp game(setup);
            // Reached only if the constructor does not throw; the refusal is expected there,
            // before any call to Start.
            ADD_FAILURE() << "the game started without a window";
        } catch (const StartupError& error) {
            const std::string message = error.what();
            EXPECT_TRUE(message.starts_with("cannot open the game's window: ")) << message;
            EXPECT_EQ(message.find('\n'), std::string::npos) << message;
        }
    });
}

}  // namespace
