/*
 * Makes the widget toolkit known to the engine in one call, by pairing each component class with a
 * name and teaching the resource system to read atlases.
 */
#include "engine/widgets/RegisterWidgetTypes.h"

#include "engine/scene/Resources.h"
#include "engine/widgets/Atlas.h"
#include "engine/widgets/Controls.h"
#include "engine/widgets/Grid.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Layout.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/Tweener.h"
#include "engine/widgets/UiInput.h"
#include "engine/widgets/UiRoot.h"
#include "engine/widgets/Widget.h"

namespace engine {

void RegisterWidgetTypes() {
    // Each string repeats its class name. Renaming a class in code need not change its string, and
    // anything that looks a type up by name depends on the string.
    RegisterType<UiRoot>("UiRoot");
    RegisterType<Widget>("Widget");
    RegisterType<WidgetContainer>("WidgetContainer");
    RegisterType<Panel>("Panel");
    RegisterType<Sprite>("Sprite");
    RegisterType<TextureWidget>("TextureWidget");
    RegisterType<Label>("Label");
    RegisterType<Anchor>("Anchor");
    RegisterType<Stretch>("Stretch");
    RegisterType<EventListener>("EventListener");
    RegisterType<WidgetCollider>("WidgetCollider");
    RegisterType<KeyBinding>("KeyBinding");
    RegisterType<Button>("Button");
    RegisterType<ImageButton>("ImageButton");
    RegisterType<ProgressBar>("ProgressBar");
    RegisterType<Slider>("Slider");
    RegisterType<ScrollView>("ScrollView");
    RegisterType<Grid>("Grid");
    RegisterType<Table>("Table");
    RegisterType<Tweener>("Tweener");
    RegisterType<TweenPosition>("TweenPosition");
    RegisterType<TweenRotation>("TweenRotation");
    RegisterType<TweenScale>("TweenScale");
    RegisterType<TweenAlpha>("TweenAlpha");
    RegisterType<TweenColor>("TweenColor");
    RegisterType<TweenSize>("TweenSize");

    // Label icons ask `Resources` for an `Atlas` by name, so this has to run before the first of
    // them is drawn. The loader works from the file path alone and ignores its second argument.
    Resources::AddLoader<Atlas>(
        {".json"}, [](const std::filesystem::path& file, const std::string&) { return Atlas::Load(file); });
}

}  // namespace engine
