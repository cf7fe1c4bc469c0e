#pragma once

#include "engine/widgets/UiInput.h"

namespace engine {

/// Feeds the interface from the game's input: fingers (the left mouse button among them) press, move and
/// release; the mouse alone hovers; the wheel and every key pass through by name.
class GamePointerSource : public PointerSource {
public:
    void Poll(std::vector<PointerEvent>& into) override;

private:
    Vec2 lastMouse{};
};

}  // namespace engine
