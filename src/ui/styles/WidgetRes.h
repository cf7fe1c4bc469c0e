#pragma once

#include <map>
#include <memory>
#include <string>

namespace engine {
class Atlas;
class Label;
class Sprite;
class ImageButton;
}  // namespace engine

/// Dresses widgets from text: a sprite path is the atlas's resource path, a '.', and the sprite's name
/// ("ui/icons.gold"). Content tables store icons this way. Each atlas loads once and stays for the run.
class WidgetRes {
public:
    static std::shared_ptr<engine::Atlas> GetAtlas(const std::string& path);
    static std::string GetSpriteName(const std::string& path);
    /// Sets atlas and sprite; an empty path clears both.
    static void SetSprite(engine::Sprite* sprite, const std::string& path);
    static void SetSprite(const std::string& goName, const std::string& path);
    static void SetText(engine::Label* label, const std::string& text);
    static void SetText(const std::string& goName, const std::string& text);
    static void SetImageButton(engine::ImageButton* button, const std::string& normalName,
                               const std::string& pressedName);
    /// Swaps the normal and pressed looks.
    static void SetImageButtonInv(engine::ImageButton* button);

private:
    static std::map<std::string, std::shared_ptr<engine::Atlas>>& AtlasDict();
};
