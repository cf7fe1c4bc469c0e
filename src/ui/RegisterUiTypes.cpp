#include "ui/RegisterUiTypes.h"

#include "engine/widgets/RegisterWidgetTypes.h"

void RegisterUiTypes() {
    engine::RegisterWidgetTypes();
}
