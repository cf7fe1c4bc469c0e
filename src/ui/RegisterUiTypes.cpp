/*
 * Registers the interface's types with the engine under fixed text names and sets up the icon
 * words used in texts. The engine's own widget types go first, then the icon words, then the
 * interface types group by group. Where a base is shown here, it is registered before the types
 * that derive from it, and new entries should keep that order.
 */
#include "ui/RegisterUiTypes.h"

#include "engine/scene/TypeBuilder.h"
#include "engine/widgets/RegisterWidgetTypes.h"
#include "engine/widgets/TextMarkup.h"
#include "ui/click/WidgetClick.h"
#include "ui/helpers/UIHelpers.h"
#include "ui/manager/WidgetManager.h"
#include "ui/mappers/WidgetMapper.h"
#include "ui/mask/BlackUIMask.h"
#include "ui/states/WidgetState.h"
#include "ui/styles/UIStyle.h"
#include "ui/tweens/UITweens.h"

namespace {

// Registers T and then names B as its base on the builder made from the result, for types whose
// base is stated here. Types such as WidgetClick state theirs in their own Reflect function and
// are registered directly.
template <class T, class B>
void RegisterDerived(std::string name) {
    engine::TypeBuilder<T>(engine::RegisterType<T>(std::move(name))).template Base<B>();
}

// The item and weapon words that the game's texts carry, drawn as their icons wherever they stand alone.
constexpr std::pair<const char*, const char*> kIconWords[] = {
    {"gold_01", "ui/icons.gold"},
    {"money_01", "ui/icons.cash"},
    {"energy_01", "ui/icons.energy"},
    {"roduza_01", "ui/widgets.weapon_roduza"},
    {"assault_01", "ui/widgets.weapon_assault"},
    {"pistol_01", "ui/widgets.weapon_pistol"},
    {"explode_01", "UI/2_all_01.ic_explode_02"},
    {"umlimit_01", "UI/2_all_01.ic_bullet_01"},
    {"radar_01", "UI/2_all_01.ic_radar_01"},
};

}  // namespace

// The names are plain strings, independent of the C++ identifiers: renaming a class does not
// change the name it is found by, and a new class is not registered until it gets a line here.
void RegisterUiTypes() {
    engine::RegisterWidgetTypes();
    // For example, the word gold_01 is set to the sprite ui/icons.gold. The table has static
    // storage, so its strings stay valid for the whole run.
    for (const auto& [word, sprite] : kIconWords) engine::InlineIcons::Set(word, sprite);

    // Screens derive from these; each is found by its class name.
    engine::RegisterType<AbsWidgetState>("AbsWidgetState");
    // The chain is built from the root down: the panel and dialog states both name
    // AbsWidgetTweenState as their base, which in turn names AbsWidgetState.
    RegisterDerived<AbsWidgetTweenState, AbsWidgetState>("AbsWidgetTweenState");
    RegisterDerived<AbsWidgetPanelState, AbsWidgetTweenState>("AbsWidgetPanelState");
    RegisterDerived<AbsWidgetDialogState, AbsWidgetTweenState>("AbsWidgetDialogState");

    engine::RegisterType<UIEvent>("UIEvent");
    // WidgetClick names UIEvent as its base in Reflect, so UIEvent stands before it.
    engine::RegisterType<WidgetClick>("WidgetClick");
    engine::RegisterType<UIActionHandler>("UIActionHandler");
    engine::RegisterType<WidgetManager>("WidgetManager");
    engine::RegisterType<BlackUIMask>("BlackUIMask");

    engine::RegisterType<AbsMapper>("AbsMapper");
    engine::RegisterType<WidgetMapper>("WidgetMapper");
    engine::RegisterType<AbsViewModel>("AbsViewModel");
    RegisterDerived<WidgetViewModel, AbsViewModel>("WidgetViewModel");

    engine::RegisterType<AbsUIKV>("AbsUIKV");
    engine::RegisterType<UIColor>("UIColor");
    engine::RegisterType<UISpriteName>("UISpriteName");
    engine::RegisterType<UIGoName>("UIGoName");
    engine::RegisterType<UIImageButtonName>("UIImageButtonName");
    engine::RegisterType<UIStyleManager>("UIStyleManager");
    engine::RegisterType<AbsUIChange>("AbsUIChange");
    engine::RegisterType<UIColorChange>("UIColorChange");
    engine::RegisterType<UIEnableChange>("UIEnableChange");
    engine::RegisterType<UIGoChange>("UIGoChange");
    engine::RegisterType<UIImageButtonChange>("UIImageButtonChange");
    engine::RegisterType<UISpriteChange>("UISpriteChange");
    engine::RegisterType<UIChangeButton>("UIChangeButton");
    // The nested type is registered under its short name, without the UISwitcher prefix, so no
    // other type can use the name SwitcherItem without a clash.
    engine::RegisterType<UISwitcher::SwitcherItem>("SwitcherItem");
    engine::RegisterType<UISwitcher>("UISwitcher");
    engine::RegisterType<UIStateChanger>("UIStateChanger");

    engine::RegisterType<TweenAlphas>("TweenAlphas");
    engine::RegisterType<TweenAnchor>("TweenAnchor");
    engine::RegisterType<TweenCameraPosition>("TweenCameraPosition");
    engine::RegisterType<TweenCameraScale>("TweenCameraScale");
    engine::RegisterType<TweenProgress>("TweenProgress");
    engine::RegisterType<TweenSprite>("TweenSprite");
    engine::RegisterType<TweenStretch>("TweenStretch");
    engine::RegisterType<TweenStretchRelative>("TweenStretchRelative");
    engine::RegisterType<TweenVector2>("TweenVector2");
    engine::RegisterType<ButtonTweenStretchRelative>("ButtonTweenStretchRelative");
    engine::RegisterType<FlashSprite>("FlashSprite");
    engine::RegisterType<UIEffects>("UIEffects");

    engine::RegisterType<UIStretcher>("UIStretcher");
    engine::RegisterType<NinePatchScale>("NinePatchScale");
    engine::RegisterType<UIAnchorButton>("UIAnchorButton");
    engine::RegisterType<UITextureCamera>("UITextureCamera");
    engine::RegisterType<WidgetToggle>("WidgetToggle");
    engine::RegisterType<WidgetToggleGroup>("WidgetToggleGroup");
    engine::RegisterType<FenraUITag>("FenraUITag");
}
