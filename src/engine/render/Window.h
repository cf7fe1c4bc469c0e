#pragma once

#include <functional>
#include <string>

#include <glm/vec2.hpp>

struct SDL_Window;
union SDL_Event;

namespace engine {

struct WindowSettings {
    std::string title = "Roduza City Watch";
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool resizable = true;
    bool vsync = true;
    /// Samples per pixel on a graphics card; Mesa's software rasteriser always draws with one.
    int samples = 4;
};

/// The desktop window with its OpenGL ES 3.0 context, made once by the host and owned by it. It also
/// runs under SDL's offscreen driver, where the context renders through EGL with no display.
/// Events are pumped by the input layer, which hands window events to `HandleEvent`.
class Window {
public:
    using ResizeHandler = std::function<void(glm::ivec2 size)>;

    /// Throws `std::runtime_error` with a one-line reason when no window or context can be made.
    explicit Window(const WindowSettings& settings = {});
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// The drawable size in pixels, read from the system each time.
    glm::ivec2 Size() const;
    void SetSize(glm::ivec2 size);
    bool IsFullscreen() const { return fullscreen; }
    void SetFullscreen(bool on);
    bool Vsync() const { return vsync; }
    void SetVsync(bool on);
    void SetTitle(const std::string& title);

    /// Multisampling the renderer should use: `settings.samples` on a graphics card, 1 otherwise.
    int Samples() const { return samples; }
    bool IsSoftwareRenderer() const;
    /// The driver's name for the device, for the log.
    const std::string& DeviceName() const { return deviceName; }

    /// Shows the finished frame.
    void Swap();

    /// Called with the new drawable size whenever `HandleEvent` sees the window change size.
    void SetResizeHandler(ResizeHandler handler) { onResize = std::move(handler); }
    /// Lets the window react to an event that the input layer pumped; other windows' events are ignored.
    void HandleEvent(const SDL_Event& event);

    SDL_Window* Handle() const { return window; }
    unsigned Id() const;

private:
    SDL_Window* window = nullptr;
    void* context = nullptr;
    bool fullscreen = false;
    bool vsync = true;
    int samples = 1;
    std::string deviceName;
    ResizeHandler onResize;
};

}  // namespace engine
