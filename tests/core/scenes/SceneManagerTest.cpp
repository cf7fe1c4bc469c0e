/*
 * Plays scene loads frame by frame and compares a journal of what happened in which frame. The
 * scene source writes an entry when a scene is built, Run writes one when the engine is asked for
 * a scene, and the listeners passed by Load write the start and the finish. Because those entries
 * share one list, a test can check order and timing together. The last test covers the parameters
 * stored per scene, which need no load.
 */
#include <stdexcept>

#include "core/CoreFixture.h"
#include "core/handler/Handler.h"
#include "core/scenes/SceneManager.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"

using namespace engine;
using ::testing::ElementsAre;

namespace {

/// Scenes that note when they are built, and a loader whose listeners note what they hear, frame by frame.
class SceneLoading : public CoreTest {
protected:
    SceneLoading() {
        runtime.SetSceneSource([this](std::string_view name, Scene&) {
            Note("build " + std::string(name));
            return true;
        });
        // Creates the handler before a test starts a load. The cut-off test destroys this
        // handler's object to stop a load halfway.
        Handler::Instance();
    }

    void Note(const std::string& what) { journal.push_back(std::to_string(Time::FrameCount()) + " " + what); }

    /// Runs frames one by one, noting each frame in which the engine was asked for a scene.
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            // Sampled before the frame so that only the change from idle to loading is noted. A
            // load that lasts several frames therefore gives one "request" entry.
            const bool wasLoading = runtime.IsLoadingScene();
            runtime.RunFrame();
            if (!wasLoading && runtime.IsLoadingScene()) Note("request");
        }
    }

    void Load(const std::string& target, const std::string& loading) {
        manager.LoadLevelAsync(
            target, loading, [this] { Note("start"); },
            [this](float) {
                ++progressCalls;
                // Once false this stays false, so a single call made while the manager did not
                // read as loading fails the test at its end.
                loadingSeen = loadingSeen && manager.IsLoading();
            },
            [this] {
                Note("finish");
                loadingSeen = loadingSeen && manager.IsLoading();
            });
    }

    SceneManager manager;
    std::vector<std::string> journal;
    int progressCalls = 0;
    bool loadingSeen = true;
};

}  // namespace

TEST_F(SceneLoading, ATargetThroughALoadingSceneReportsOnlyItsOwnLoad) {
    Time::SetTimeScale(0);
    Load("Playing", "Loading");
    // The time scale is back at 1 as soon as the load is asked for, before a frame has run.
    EXPECT_EQ(Time::TimeScale(), 1);
    EXPECT_EQ(manager.GetTargetSceneName(), "Playing");
    EXPECT_TRUE(manager.IsLoading());
    Run(10);
    // The loading scene is requested in frame 1 and built in frame 3. The start is reported there,
    // not in frame 1, and the target follows with its own request in frame 4 and build in frame 6.
    EXPECT_THAT(journal,
                ElementsAre("1 request", "3 build Loading", "3 start", "4 request", "6 build Playing", "6 finish"));
    EXPECT_GE(progressCalls, 1);
    EXPECT_TRUE(loadingSeen);
    EXPECT_FALSE(manager.IsLoading());
    EXPECT_EQ(manager.GetCurrentSceneName(), "Playing");
    EXPECT_EQ(manager.GetCurrentSceneId(), 2);
    EXPECT_EQ(manager.GetTargetSceneName(), "Playing");
}

TEST_F(SceneLoading, WithoutALoadingSceneTheStartComesAtOnceAndTheRequestAFrameLater) {
    Load("Main", "");
    // Frame 0 means the start listener ran inside the call itself. The request still waits for the
    // first frame.
    EXPECT_THAT(journal, ElementsAre("0 start"));
    Run(5);
    EXPECT_THAT(journal, ElementsAre("0 start", "1 request", "3 build Main", "3 finish"));
}

TEST_F(SceneLoading, AListenerThatThrowsIsLoggedAndTheLoadGoesOn) {
    // The plus sign turns the lambda into a plain function pointer. The progress listener is null,
    // which the load accepts.
    manager.LoadLevelAsync(
        "Main", "", +[] { throw std::runtime_error("bar missing"); }, nullptr, [this] { Note("finish"); });
    Run(5);
    EXPECT_EQ(log.Count(LogLevel::Error, "bar missing"), 1);
    EXPECT_THAT(journal, ElementsAre("1 request", "3 build Main", "3 finish"));
}

// The manager lives as long as the router, beyond the game whose handler ran its load.
TEST_F(SceneLoading, ALoadCutOffWithItsGameNoLongerReadsAsLoading) {
    for (const char* loading : {"Loading", ""}) {
        Load("Playing", loading);
        // Two frames stop the load in the middle: the request goes out in the first and the scene
        // would be built in the third.
        Run(2);
        ASSERT_TRUE(manager.IsLoading()) << loading;
        runtime.DestroyImmediate(Handler::Instance().GetGameObject());
        Run(1);
        EXPECT_FALSE(manager.IsLoading()) << loading;
        // Makes a new handler for the next round, since this round destroyed the old one's object.
        Handler::Instance();
    }
}

TEST_F(SceneLoading, ParametersAreKeptPerSceneAndNoneIsNone) {
    struct Param : ISceneParam {};
    EXPECT_EQ(manager.GetSceneParam("Main"), nullptr);
    auto param = std::make_shared<Param>();
    manager.SetSceneParam("Main", param);
    EXPECT_EQ(manager.GetSceneParam("Main"), param);
    // Storing null reads back the same as never having stored a parameter.
    manager.SetSceneParam("Main", nullptr);
    EXPECT_EQ(manager.GetSceneParam("Main"), nullptr);
}
