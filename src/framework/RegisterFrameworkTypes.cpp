#include "framework/RegisterFrameworkTypes.h"

#include "engine/scene/TypeBuilder.h"
#include "framework/items/AbsItem.h"

void RegisterFrameworkTypes() {
    engine::RegisterType<AbsItem>("AbsItem");
    engine::RegisterType<AbsController>("AbsController");
}
