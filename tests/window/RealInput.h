#pragma once

#include <string>
#include <vector>

#include "engine/base/Math.h"

/// Real input for the game's window on an X display: every call runs xdotool, which sends the X server the
/// same events a mouse and a keyboard would. Positions are the game's pixels, from the bottom left of the
/// window's drawable, as `engine::Input` counts them.
class RealInput {
public:
    /// `windowOrigin` is the window's top left on the X screen, `height` its drawable height.
    RealInput(glm::ivec2 windowOrigin, int height) : origin(windowOrigin), height(height) {}

    void MoveTo(engine::Vec2 at);
    void ButtonDown();
    void ButtonUp();
    /// One notch of the wheel, away from the player (up) or towards him.
    void Wheel(bool up);
    /// An X key name, as xdotool spells it ("space", "r", "Shift_L", "Escape", "1").
    void KeyDown(const std::string& key);
    void KeyUp(const std::string& key);

    /// Runs xdotool with these arguments and waits for it; throws when it fails.
    static void Xdo(const std::vector<std::string>& arguments);

private:
    glm::ivec2 origin;
    int height;
};
