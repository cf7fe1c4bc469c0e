#include "core/RegisterCoreTypes.h"

#include "core/handler/Handler.h"
#include "core/singletons/DontDestroyThis.h"
#include "engine/scene/TypeBuilder.h"

void RegisterCoreTypes() {
    engine::RegisterType<DontDestroyThis>("DontDestroyThis");
    engine::RegisterType<Handler>("Handler");
}
