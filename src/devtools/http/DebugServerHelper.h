#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/render/Image.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Script.h"

class DebugServer;
class HttpExchange;

/// Owns the debug server while `debug` is on and runs the work its requests queue, one action and one routine
/// at most each frame, on the main thread.
class DebugServerHelper : public engine::Script {
public:
    struct ActionAndCallback {
        std::function<void()> action;
        std::function<void()> callback;
        /// The request waiting on this work, answered with 500 when it fails.
        std::shared_ptr<HttpExchange> exchange;
    };
    struct CoroutineAndCallback {
        /// Makes the routine on the main thread, where it runs.
        std::function<engine::Routine()> coroutine;
        std::function<void()> callback;
        std::shared_ptr<HttpExchange> exchange;
    };

    /// Reads the screen as it was last drawn; none without a window.
    using ScreenReader = std::function<std::optional<engine::Image>()>;

    /// Whether helpers start the server, whatever their own flag says, and where it listens. The command line
    /// sets this before the first scene.
    static void Configure(std::optional<int> port, std::string host);
    static void SetScreenReader(ScreenReader reader);

    static DebugServerHelper* Instance();
    static void RunInMainThread(std::function<void()> action, std::function<void()> callback = {},
                                std::shared_ptr<HttpExchange> exchange = {});
    static void RunInMainThread(std::function<engine::Routine()> routine, std::function<void()> callback = {},
                                std::shared_ptr<HttpExchange> exchange = {});
    /// The last capture as PNG; empty before the first.
    static const std::string& ScreenBytes();

    DebugServerHelper();
    ~DebugServerHelper() override;

    bool debug = false;
    bool showScreen = true;

    DebugServer* Server() const { return debugServer.get(); }
    void ShowScreen(bool show);
    engine::Routine ScreenToPngC();
    engine::Routine ScreenToPngLoopC();
    /// Captures the screen into `ScreenBytes` and returns it. Throws when there is no screen to read.
    const std::string& ScreenToPng();
    engine::Routine CoroutineAndCallbackC(CoroutineAndCallback item);

    void OnCreate() override;
    void OnFrame() override;
    void OnDestroyed() override;

    static void Reflect(engine::TypeBuilder<DebugServerHelper>& type);

private:
    void Fail(const std::shared_ptr<HttpExchange>& exchange, std::string_view what);

    std::unique_ptr<DebugServer> debugServer;
};

/// Encodes pixels (bottom row first) as an RGB PNG.
std::string EncodePng(const engine::Image& image);
