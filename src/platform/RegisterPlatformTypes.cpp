/*
 * Registers the platform side's script types with the engine under fixed names and connects the
 * bundle loader to the resources provider.
 */
#include "platform/RegisterPlatformTypes.h"

#include "engine/scene/TypeBuilder.h"
#include "platform/ads/OrrinAds.h"
#include "platform/bridge/PellamPlatform.h"
#include "platform/bundles/AssetBundleLoader.h"
#include "platform/messages/OrrinHandler.h"
#include "platform/messages/RoduzaOrrinHandler.h"

void RegisterPlatformTypes() {
    // The name is plain text, so renaming a class leaves it unchanged for whatever looks the type
    // up.
    engine::RegisterType<PellamPlatformHandler>("PellamPlatformHandler");
    RegisterBundleTypes();
    // Addresses of bundled content ("r://bundle.asset") reach the bundle registry.
    AssetBundleLoader::InstallIntoResourcesProvider();
    engine::RegisterType<OrrinHandler>("OrrinHandler");
    engine::RegisterType<RoduzaOrrinHandler>("RoduzaOrrinHandler");
    engine::RegisterType<OrrinAds>("OrrinAds");
    engine::RegisterType<OrrinAdsAdapter>("OrrinAdsAdapter");
}
