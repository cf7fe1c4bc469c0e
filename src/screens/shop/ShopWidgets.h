#pragma once

#include <string>

namespace engine {
class GameObject;
class Label;
class Sprite;
}  // namespace engine
class AbsWidgetState;

/// Small steps that the shop screens share when they fill rows that a list adapter made.
namespace ShopWidgets {

/// Chains the screen's click, drag, press and hover handlers onto every click component below `root`, after
/// dropping the listeners the components had, so that the taps on rows copied at run time reach the screen.
void RouteClicks(AbsWidgetState& state, engine::GameObject& root);

/// The label or sprite at a path below `root`; none, logged, when the template lacks it.
engine::Label* LabelAt(engine::GameObject& root, const std::string& path);
engine::Sprite* SpriteAt(engine::GameObject& root, const std::string& path);
void SetText(engine::GameObject& root, const std::string& path, const std::string& text);

/// A number with two decimals, as the shop shows multipliers: 1.05.
std::string TwoDecimals(float value);

}  // namespace ShopWidgets
