#include "devtools/http/DebugServerHelper.h"

#include <deque>
#include <mutex>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb/stb_image_write.h>

#include "devtools/http/DebugServer.h"
#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/scene/TypeBuilder.h"

namespace {

struct Queues {
    std::mutex mutex;
    std::deque<DebugServerHelper::ActionAndCallback> actions;
    std::deque<DebugServerHelper::CoroutineAndCallback> routines;
};

Queues& SharedQueues() {
    static Queues queues;
    return queues;
}

struct Settings {
    std::optional<int> port;
    std::string host = "127.0.0.1";
    DebugServerHelper::ScreenReader screenReader;
};

Settings& SharedSettings() {
    static Settings settings;
    return settings;
}

DebugServerHelper* sInstance = nullptr;
std::string sScreenBytes;

}  // namespace

std::string EncodePng(const engine::Image& image) {
    std::vector<unsigned char> rgb(std::size_t(image.width) * std::size_t(image.height) * 3);
    for (int y = 0; y < image.height; ++y) {
        // PNG rows run from the top.
        unsigned char* row = rgb.data() + std::size_t(image.height - 1 - y) * std::size_t(image.width) * 3;
        for (int x = 0; x < image.width; ++x) {
            const auto pixel = image.At(x, y);
            row[x * 3] = pixel.r;
            row[x * 3 + 1] = pixel.g;
            row[x * 3 + 2] = pixel.b;
        }
    }
    std::string png;
    const auto append = [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data), std::size_t(size));
    };
    if (!stbi_write_png_to_func(append, &png, image.width, image.height, 3, rgb.data(), image.width * 3)) {
        throw std::runtime_error("the screen could not be encoded as PNG");
    }
    return png;
}

DebugServerHelper::DebugServerHelper() = default;
DebugServerHelper::~DebugServerHelper() = default;

void DebugServerHelper::Configure(std::optional<int> port, std::string host) {
    SharedSettings().port = port;
    SharedSettings().host = std::move(host);
}

void DebugServerHelper::SetScreenReader(ScreenReader reader) {
    SharedSettings().screenReader = std::move(reader);
}

DebugServerHelper* DebugServerHelper::Instance() {
    return sInstance;
}

void DebugServerHelper::RunInMainThread(std::function<void()> action, std::function<void()> callback,
                                        std::shared_ptr<HttpExchange> exchange) {
    auto& queues = SharedQueues();
    std::lock_guard lock(queues.mutex);
    queues.actions.push_back({std::move(action), std::move(callback), std::move(exchange)});
}

void DebugServerHelper::RunInMainThread(std::function<engine::Routine()> routine, std::function<void()> callback,
                                        std::shared_ptr<HttpExchange> exchange) {
    auto& queues = SharedQueues();
    std::lock_guard lock(queues.mutex);
    queues.routines.push_back({std::move(routine), std::move(callback), std::move(exchange)});
}

const std::string& DebugServerHelper::ScreenBytes() {
    return sScreenBytes;
}

void DebugServerHelper::ShowScreen(bool show) {
    showScreen = show;
    if (show) StartRoutine(ScreenToPngC());
}

engine::Routine DebugServerHelper::ScreenToPngC() {
    co_yield engine::WaitEndOfFrame{};
    ScreenToPng();
}

engine::Routine DebugServerHelper::ScreenToPngLoopC() {
    while (showScreen) {
        co_yield engine::WaitSeconds{1};
        co_yield engine::WaitEndOfFrame{};
        ScreenToPng();
    }
}

const std::string& DebugServerHelper::ScreenToPng() {
    const auto& reader = SharedSettings().screenReader;
    auto image = reader ? reader() : std::nullopt;
    if (!image || image->IsEmpty()) throw std::runtime_error("there is no screen to capture");
    sScreenBytes = EncodePng(*image);
    return sScreenBytes;
}

engine::Routine DebugServerHelper::CoroutineAndCallbackC(CoroutineAndCallback item) {
    engine::Routine routine;
    try {
        routine = item.coroutine();
    } catch (const std::exception& error) {
        Fail(item.exchange, error.what());
        co_return;
    }
    while (true) {
        bool more = false;
        try {
            more = routine.Step();
        } catch (const std::exception& error) {
            Fail(item.exchange, error.what());
            co_return;
        }
        if (!more) break;
        co_yield engine::Value(routine.Current());
    }
    if (item.exchange && item.exchange->IsClosed()) co_return;  // The server stopped meanwhile.
    try {
        if (item.callback) item.callback();
    } catch (const std::exception& error) {
        Fail(item.exchange, error.what());
    }
}

void DebugServerHelper::Fail(const std::shared_ptr<HttpExchange>& exchange, std::string_view what) {
    engine::LogError(std::string("debug server: ") + std::string(what));
    if (exchange && debugServer) debugServer->ResponseError(exchange);
}

void DebugServerHelper::OnCreate() {
    if (sInstance && sInstance != this) {
        engine::SceneRuntime::Get().Destroy(GetGameObject());
        return;
    }
    sInstance = this;
    GetGameObject()->KeepAcrossScenes();
    const auto& settings = SharedSettings();
    if (settings.port) debug = true;
    if (debug && !debugServer) {
        debugServer = std::make_unique<DebugServer>(settings.port.value_or(DebugServer::PORT), settings.host);
        engine::LogDebug("debug server on " + settings.host + ":" + std::to_string(debugServer->Port()));
    }
}

void DebugServerHelper::OnFrame() {
    std::optional<ActionAndCallback> action;
    std::optional<CoroutineAndCallback> routine;
    {
        auto& queues = SharedQueues();
        std::lock_guard lock(queues.mutex);
        if (!queues.actions.empty()) {
            action = std::move(queues.actions.front());
            queues.actions.pop_front();
        }
        if (!queues.routines.empty()) {
            routine = std::move(queues.routines.front());
            queues.routines.pop_front();
        }
    }
    if (action && !(action->exchange && action->exchange->IsClosed())) {
        try {
            action->action();
            if (action->callback) action->callback();
        } catch (const std::exception& error) {
            Fail(action->exchange, error.what());
        }
    }
    if (routine && !(routine->exchange && routine->exchange->IsClosed())) {
        StartRoutine(CoroutineAndCallbackC(std::move(*routine)));
    }
}

void DebugServerHelper::OnDestroyed() {
    if (debugServer) debugServer->Stop();
    debugServer.reset();
    if (sInstance == this) sInstance = nullptr;
}

void DebugServerHelper::Reflect(engine::TypeBuilder<DebugServerHelper>& type) {
    type.Base<engine::Script>()
        .Field("debug", &DebugServerHelper::debug)
        .Field("showScreen", &DebugServerHelper::showScreen);
}
