#include "screens/RegisterScreenTypes.h"

#include "engine/scene/TypeBuilder.h"
#include "screens/bases/AbsRoduzaPanelState.h"
#include "screens/loading/LoadingState.h"
#include "screens/main/MainState.h"
#include "screens/mission/MissionState.h"
#include "screens/shop/RegisterShopTypes.h"

void RegisterScreenTypes() {
    engine::RegisterType<RedPoint>("RedPoint");
    engine::RegisterType<AbsRoduzaPanelState>("AbsRoduzaPanelState");
    engine::RegisterType<AbsRoduzaDialogState>("AbsRoduzaDialogState");

    engine::RegisterType<LoadingState>("LoadingState");
    engine::RegisterType<MainState>("MainState");
    engine::RegisterType<MissionState>("MissionState");
    RegisterShopTypes();
}
