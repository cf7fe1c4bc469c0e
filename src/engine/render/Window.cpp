/*
 * Opens the desktop window with its OpenGL ES 3.0 context through SDL and records which full
 * screen and vsync state SDL granted. The constructor works in a fixed order: video and driver,
 * context attributes, window, context, then the driver's limits, which it hands to
 * `gl::BeginContext`. The drawable size is not stored: `Size` asks SDL, and the resize paths pass
 * the answer to `onResize`. Failures in set-up end in `Fail`, which throws with SDL's reason.
 */
#include "engine/render/Window.h"

#include <SDL2/SDL.h>

#include <stdexcept>

#include "engine/base/Log.h"
#include "engine/render/Gl.h"

namespace engine {
namespace {

[[noreturn]] void Fail(const std::string& what) {
    // SDL's message is copied at once, since a later SDL call may overwrite the buffer it sits in.
    std::string reason = SDL_GetError();
    // A message of several lines keeps its first, as the constructor promises a one-line reason.
    if (const auto newline = reason.find('\n'); newline != std::string::npos) reason.resize(newline);
    throw std::runtime_error(what + (reason.empty() ? "" : ": " + reason));
}

bool IsSoftwareName(const std::string& name) {
    for (const char* word : {"llvmpipe", "softpipe", "swrast", "Software"}) {
        if (name.find(word) != std::string::npos) return true;
    }
    return false;
}

// Needs a current context, because the limits and the extension list belong to it.
gl::Capabilities ReadCapabilities(const std::string& deviceName) {
    gl::Capabilities caps;
    caps.software = IsSoftwareName(deviceName);
    glGetIntegerv(GL_MAX_SAMPLES, &caps.maxSamples);
    glGetIntegerv(GL_MAX_VERTEX_UNIFORM_VECTORS, &caps.maxVertexUniformVectors);
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &caps.maxTextureSize);
    caps.reversedDepth = SDL_GL_ExtensionSupported("GL_EXT_clip_control") == SDL_TRUE;
    return caps;
}

/// SDL's video and the GL driver stay loaded once started: loading the driver again for every window is
/// slow, and unloading it would hide what it allocated from leak checkers.
void StartVideo() {
    // `started` is set after both steps have succeeded, so a failed start throws and the next
    // window tries again.
    static bool started = false;
    if (started) return;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) Fail("cannot start SDL's video");
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    if (SDL_GL_LoadLibrary(nullptr) != 0) Fail("cannot load OpenGL ES");
    started = true;
}

}  // namespace

Window::Window(const WindowSettings& settings) : fullscreen(settings.fullscreen), vsync(settings.vsync) {
    if (gl::HasContext()) throw std::runtime_error("a window with a drawing context already exists");
    StartVideo();
    // SDL reads these attributes when it makes the window and the context, so they are set before
    // both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    // The renderer draws into its own targets and copies the result here, so the window needs no depth.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, settings.width,
                              settings.height, flags);
    if (window == nullptr) Fail("cannot open a window");
    context = SDL_GL_CreateContext(window);
    if (context == nullptr) {
        SDL_DestroyWindow(window);
        Fail("cannot make an OpenGL ES 3.0 context");
    }
    SDL_GL_MakeCurrent(window, context);

    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    deviceName = renderer != nullptr ? renderer : "unknown device";
    gl::Capabilities caps = ReadCapabilities(deviceName);
    gl::ClipControlFunction clipControl = nullptr;
    // A driver may list the extension yet give no entry point; reversed depth stays on when both
    // are there.
    if (caps.reversedDepth) {
        clipControl = reinterpret_cast<gl::ClipControlFunction>(SDL_GL_GetProcAddress("glClipControlEXT"));
        caps.reversedDepth = clipControl != nullptr;
    }
    gl::BeginContext(caps);
    gl::SetClipControl(clipControl);
    // Held to at least 1 and at most `maxSamples`: a request for 4 gives 4 under a limit of 8 and
    // 2 under a limit of 2. A request or limit of 0 still gives 1.
    samples = caps.software ? 1 : std::max(1, std::min(settings.samples, caps.maxSamples));
    SetVsync(settings.vsync);
    LogDebug("Drawing with " + deviceName + " (" + (version != nullptr ? version : "?") + ")");
}

Window::~Window() {
    // Comes first, while the context still exists.
    gl::EndContext();
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
}

glm::ivec2 Window::Size() const {
    glm::ivec2 size{};
    SDL_GL_GetDrawableSize(window, &size.x, &size.y);
    return size;
}

void Window::SetSize(glm::ivec2 size) {
    SDL_SetWindowSize(window, size.x, size.y);
    if (onResize) onResize(Size());
}

void Window::SetFullscreen(bool on) {
    // `fullscreen` changes after SDL agrees, so a refused switch leaves `IsFullscreen` telling the
    // old state.
    if (SDL_SetWindowFullscreen(window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        LogWarning(std::string("Cannot change full screen: ") + SDL_GetError());
        return;
    }
    fullscreen = on;
    if (onResize) onResize(Size());
}

void Window::SetVsync(bool on) {
    // Adaptive sync first, which tears rather than halving the frame rate when a frame is late.
    if (on && SDL_GL_SetSwapInterval(-1) == 0) {
        vsync = true;
        return;
    }
    // When the call fails, the opposite of the request is recorded: a refused 1 leaves `vsync`
    // false and a refused 0 leaves it true.
    vsync = SDL_GL_SetSwapInterval(on ? 1 : 0) == 0 ? on : !on;
}

void Window::SetTitle(const std::string& title) {
    SDL_SetWindowTitle(window, title.c_str());
}

bool Window::IsSoftwareRenderer() const {
    return gl::Caps().software;
}

void Window::Swap() {
    SDL_GL_SwapWindow(window);
}

void Window::HandleEvent(const SDL_Event& event) {
    if (event.type != SDL_WINDOWEVENT || event.window.windowID != Id()) return;
    if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && onResize) onResize(Size());
}

unsigned Window::Id() const {
    return SDL_GetWindowID(window);
}

}  // namespace engine
