#include "ui/styles/WidgetRes.h"

#include "engine/scene/Resources.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/widgets/Atlas.h"
#include "engine/widgets/Controls.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Sprite.h"

std::map<std::string, std::shared_ptr<engine::Atlas>>& WidgetRes::AtlasDict() {
    static std::map<std::string, std::shared_ptr<engine::Atlas>> atlases;
    return atlases;
}

std::shared_ptr<engine::Atlas> WidgetRes::GetAtlas(const std::string& path) {
    if (path.empty()) return nullptr;
    const std::string atlasPath = path.substr(0, path.find('.'));
    auto& dict = AtlasDict();
    if (const auto it = dict.find(atlasPath); it != dict.end()) return it->second;
    if (!engine::Resources::FindFile(typeid(engine::Atlas), atlasPath)) return nullptr;
    auto atlas = engine::Resources::Load<engine::Atlas>(atlasPath);
    if (atlas) dict[atlasPath] = atlas;
    return atlas;
}

std::string WidgetRes::GetSpriteName(const std::string& path) {
    const auto first = path.find('.');
    if (path.empty() || first == std::string::npos) return {};
    const auto second = path.find('.', first + 1);
    return path.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
}

void WidgetRes::SetSprite(engine::Sprite* sprite, const std::string& path) {
    if (!sprite) return;
    sprite->atlas = GetAtlas(path);
    sprite->spriteName = GetSpriteName(path);
}

void WidgetRes::SetSprite(const std::string& goName, const std::string& path) {
    if (engine::GameObject* go = engine::SceneRuntime::Get().Find(goName))
        SetSprite(go->GetComponent<engine::Sprite>(), path);
}

void WidgetRes::SetText(engine::Label* label, const std::string& text) {
    if (label) label->text = text;
}

void WidgetRes::SetText(const std::string& goName, const std::string& text) {
    if (engine::GameObject* go = engine::SceneRuntime::Get().Find(goName))
        SetText(go->GetComponent<engine::Label>(), text);
}

void WidgetRes::SetImageButton(engine::ImageButton* button, const std::string& normalName,
                               const std::string& pressedName) {
    if (!button) return;
    button->normalSprite = normalName;
    button->hoverSprite = pressedName;
    button->pressedSprite = pressedName;
    button->disabledSprite = normalName;
    button->Refresh();
}

void WidgetRes::SetImageButtonInv(engine::ImageButton* button) {
    if (!button) return;
    const std::string normal = button->normalSprite, pressed = button->pressedSprite;
    SetImageButton(button, pressed, normal);
}
