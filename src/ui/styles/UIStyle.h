#pragma once

#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Script.h"
#include "engine/scene/TypeBuilder.h"

namespace engine {
class ImageButton;
class Sprite;
class Widget;
}  // namespace engine

/// An entry of the style table; its key is its object's name unless set.
class AbsUIKV : public engine::Script {
public:
    static void Reflect(engine::TypeBuilder<AbsUIKV>& type) { type.Base<engine::Script>().Field("key", &AbsUIKV::key); }
    std::string key;
    void OnCreate() override {
        if (key.empty()) key = GetGameObject()->GetName();
    }
};

class UIColor : public AbsUIKV {
public:
    static void Reflect(engine::TypeBuilder<UIColor>& type) { type.Base<AbsUIKV>().Field("color", &UIColor::color); }
    engine::Color color;
};

class UISpriteName : public AbsUIKV {
public:
    static void Reflect(engine::TypeBuilder<UISpriteName>& type) {
        type.Base<AbsUIKV>().Field("uiSpriteName", &UISpriteName::uiSpriteName);
    }
    std::string uiSpriteName;
};

class UIGoName : public AbsUIKV {
public:
    static void Reflect(engine::TypeBuilder<UIGoName>& type) {
        type.Base<AbsUIKV>().Field("goName", &UIGoName::goName);
    }
    std::string goName;
};

class UIImageButtonName : public AbsUIKV {
public:
    static void Reflect(engine::TypeBuilder<UIImageButtonName>& type);
    std::string normalSprite, hoverSprite, pressedSprite, disabledSprite;
};

/// The designers' style table: colours, sprite names and object names by key, read once from the entries
/// under its object. Found in the scene as "_UIStyleManager", or made from the resource of that name.
class UIStyleManager : public engine::Script {
public:
    static void Reflect(engine::TypeBuilder<UIStyleManager>& type) { type.Base<engine::Script>(); }
    static constexpr const char* kName = "_UIStyleManager";

    static UIStyleManager& Instance();

    std::vector<engine::Ref<UIColor>> uiColors;
    std::vector<engine::Ref<UISpriteName>> uiSpriteNames;
    std::vector<engine::Ref<UIGoName>> uiGoNames;

    void OnCreate() override;

    /// The colour of the key; white, logged as an error, for a key the table lacks.
    engine::Color GetColor(const std::string& key) const;
    /// The names of the key; the key itself when the table lacks it.
    std::string GetSpriteName(const std::string& key) const;
    std::string GetGoName(const std::string& key) const;

    template <class T>
    static T* GetUIKV(const std::string& key, const std::vector<engine::Ref<T>>& kvs) {
        for (const auto& kv : kvs) {
            if (T* entry = kv.TryGet(); entry && entry->key == key) return entry;
        }
        return nullptr;
    }

private:
    template <class T>
    void Collect(std::vector<engine::Ref<T>>& list) {
        for (T* entry : GetGameObject()->GetComponentsInChildren<T>()) {
            // Entries key themselves when they are created, which may come after the table.
            if (entry->key.empty()) entry->key = entry->GetGameObject()->GetName();
            list.emplace_back(entry);
        }
    }
    static inline engine::Ref<UIStyleManager> sInstance;
};

/// One step of a look that designers chain in lists.
class AbsUIChange : public engine::Script {
public:
    static void Reflect(engine::TypeBuilder<AbsUIChange>& type) { type.Base<engine::Script>(); }
    virtual void Change() = 0;
};

class UIColorChange : public AbsUIChange {
public:
    static void Reflect(engine::TypeBuilder<UIColorChange>& type);
    engine::Ref<engine::Widget> uiWidget;
    engine::Ref<UIColor> uiColor;
    void Change() override;
};

class UIEnableChange : public AbsUIChange {
public:
    static void Reflect(engine::TypeBuilder<UIEnableChange>& type);
    engine::Ref<engine::Widget> uiWidget;
    bool enableValue = true;
    void Change() override;
};

class UIGoChange : public AbsUIChange {
public:
    static void Reflect(engine::TypeBuilder<UIGoChange>& type);
    engine::Ref<engine::GameObject> go;
    bool activeGo = true;
    void Change() override;
};

class UIImageButtonChange : public AbsUIChange {
public:
    static void Reflect(engine::TypeBuilder<UIImageButtonChange>& type);
    engine::Ref<engine::ImageButton> uiImageButton;
    engine::Ref<UIImageButtonName> uiImageButtonName;
    void Change() override;
};

class UISpriteChange : public AbsUIChange {
public:
    static void Reflect(engine::TypeBuilder<UISpriteChange>& type);
    engine::Ref<engine::Sprite> uiSprite;
    std::string spriteName;
    void Change() override;
};

/// Plays one list of changes while its target is pressed (or hovered) and another when it is let go.
class UIChangeButton : public engine::Script {
public:
    static void Reflect(engine::TypeBuilder<UIChangeButton>& type);
    engine::Ref<engine::GameObject> targetGo;
    std::vector<engine::Ref<AbsUIChange>> normalUIChanges;
    std::vector<engine::Ref<AbsUIChange>> pressedUIChanges;

    void OnTargetPress(engine::GameObject* go, bool state);
    void OnCreate() override;
    void OnActivated() override;
    void OnDestroyed() override;
};

/// Turns one item of a group on and the others off: tab bars and two-state toggles.
class UISwitcher : public engine::Script {
public:
    struct SwitcherItem {
        static void Reflect(engine::TypeBuilder<SwitcherItem>& type);
        std::vector<engine::Ref<AbsUIChange>> onUIChanges;
        std::vector<engine::Ref<AbsUIChange>> offUIChanges;
        bool operator==(const SwitcherItem&) const = default;
    };
    static void Reflect(engine::TypeBuilder<UISwitcher>& type);
    std::vector<SwitcherItem> switcherItems;

    /// Item `index` runs its on changes, every other its off changes; -1 turns all off.
    void Switch(int index);
};

/// A marker holding a screen's name; nothing reads it.
class UIStateChanger : public engine::Script {
public:
    static void Reflect(engine::TypeBuilder<UIStateChanger>& type) {
        type.Base<engine::Script>().Field("stateName", &UIStateChanger::stateName);
    }
    std::string stateName;
};

/// Runs every change of a list, in order.
void RunChanges(const std::vector<engine::Ref<AbsUIChange>>& changes);
