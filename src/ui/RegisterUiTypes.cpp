#include "ui/RegisterUiTypes.h"

#include "engine/scene/TypeBuilder.h"
#include "engine/widgets/RegisterWidgetTypes.h"
#include "ui/click/WidgetClick.h"
#include "ui/manager/WidgetManager.h"
#include "ui/mask/BlackUIMask.h"
#include "ui/states/WidgetState.h"

void RegisterUiTypes() {
    engine::RegisterWidgetTypes();
    engine::RegisterType<AbsWidgetState>("AbsWidgetState");
    engine::TypeBuilder<AbsWidgetTweenState>(engine::RegisterType<AbsWidgetTweenState>("AbsWidgetTweenState"))
        .Base<AbsWidgetState>();
    engine::TypeBuilder<AbsWidgetPanelState>(engine::RegisterType<AbsWidgetPanelState>("AbsWidgetPanelState"))
        .Base<AbsWidgetTweenState>();
    engine::TypeBuilder<AbsWidgetDialogState>(engine::RegisterType<AbsWidgetDialogState>("AbsWidgetDialogState"))
        .Base<AbsWidgetTweenState>();
    engine::RegisterType<UIEvent>("UIEvent");
    engine::RegisterType<WidgetClick>("WidgetClick");
    engine::RegisterType<UIActionHandler>("UIActionHandler");
    engine::RegisterType<WidgetManager>("WidgetManager");
    engine::RegisterType<BlackUIMask>("BlackUIMask");
}
