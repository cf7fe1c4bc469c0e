#include "ui/RegisterUiTypes.h"

#include "engine/scene/TypeBuilder.h"
#include "engine/widgets/RegisterWidgetTypes.h"
#include "ui/click/WidgetClick.h"
#include "ui/helpers/UIHelpers.h"
#include "ui/manager/WidgetManager.h"
#include "ui/mappers/WidgetMapper.h"
#include "ui/mask/BlackUIMask.h"
#include "ui/states/WidgetState.h"
#include "ui/styles/UIStyle.h"
#include "ui/tweens/UITweens.h"

namespace {

template <class T, class B>
void RegisterDerived(std::string name) {
    engine::TypeBuilder<T>(engine::RegisterType<T>(std::move(name))).template Base<B>();
}

}  // namespace

void RegisterUiTypes() {
    engine::RegisterWidgetTypes();

    // Screens derive from these; each is found by its class name.
    engine::RegisterType<AbsWidgetState>("AbsWidgetState");
    RegisterDerived<AbsWidgetTweenState, AbsWidgetState>("AbsWidgetTweenState");
    RegisterDerived<AbsWidgetPanelState, AbsWidgetTweenState>("AbsWidgetPanelState");
    RegisterDerived<AbsWidgetDialogState, AbsWidgetTweenState>("AbsWidgetDialogState");

    engine::RegisterType<UIEvent>("UIEvent");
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
    engine::RegisterType<UISwitcher::SwitcherItem>("SwitcherItem");
    engine::RegisterType<UISwitcher>("UISwitcher");
    engine::RegisterType<UIStateChanger>("UIStateChanger");

    engine::RegisterType<TweenAlphas>("TweenAlphas");
    engine::RegisterType<TweenAnchor>("TweenAnchor");
    engine::RegisterType<TweenCameraPosition>("TweenCameraPosition");
    engine::RegisterType<TweenProgress>("TweenProgress");
    engine::RegisterType<TweenSprite>("TweenSprite");
    engine::RegisterType<TweenStretch>("TweenStretch");
    engine::RegisterType<TweenStretchRelative>("TweenStretchRelative");
    engine::RegisterType<TweenVector2>("TweenVector2");
    engine::RegisterType<ButtonTweenStretchRelative>("ButtonTweenStretchRelative");
    engine::RegisterType<UIEffects>("UIEffects");

    engine::RegisterType<UIStretcher>("UIStretcher");
    engine::RegisterType<NinePatchScale>("NinePatchScale");
    engine::RegisterType<UIAnchorButton>("UIAnchorButton");
    engine::RegisterType<WidgetToggle>("WidgetToggle");
    engine::RegisterType<WidgetToggleGroup>("WidgetToggleGroup");
    engine::RegisterType<FenraUITag>("FenraUITag");
}
