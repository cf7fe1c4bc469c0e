#include "platform/RegisterPlatformTypes.h"

#include "engine/scene/TypeBuilder.h"
#include "platform/bridge/PellamPlatform.h"

void RegisterPlatformTypes() {
    engine::RegisterType<PellamPlatformHandler>("PellamPlatformHandler");
}
