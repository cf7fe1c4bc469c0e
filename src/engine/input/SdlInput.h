#pragma once

#include <functional>

#include "engine/base/Math.h"
#include "engine/input/Keys.h"

struct SDL_Window;
union SDL_Event;

namespace engine {

/// Turns the system's events into the game's input events and posts them, the same way tests do. Positions
/// become drawable pixels from the bottom left. Mouse events that the system makes up from fingers are
/// dropped, since the fingers come on their own.
class SdlInput {
public:
    /// Reads sizes from the window, or uses `size` when there is none. Posts the screen's size and density
    /// and installs the input into the running frame.
    explicit SdlInput(SDL_Window* window, glm::ivec2 size = {1280, 720});

    /// Posts what one event means for input; events that are not input are ignored.
    void Feed(const SDL_Event& event);
    /// Takes every pending event, feeds it and hands it on to `also` (for the window), installing the input
    /// into the running frame if it is not yet. Returns false once the system asks the game to quit.
    bool Pump(const std::function<void(const SDL_Event&)>& also = {});

    static Key KeyOf(int sdlKeycode);

private:
    void RefreshSize();
    Vec2 FromWindow(float x, float y) const;

    SDL_Window* window = nullptr;
    glm::ivec2 windowSize;
    glm::ivec2 drawableSize;
};

}  // namespace engine
