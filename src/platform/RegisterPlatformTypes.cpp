#include "platform/RegisterPlatformTypes.h"

#include "engine/scene/TypeBuilder.h"
#include "platform/bridge/PellamPlatform.h"
#include "platform/bundles/AssetBundleLoader.h"

void RegisterPlatformTypes() {
    engine::RegisterType<PellamPlatformHandler>("PellamPlatformHandler");
    RegisterBundleTypes();
}
