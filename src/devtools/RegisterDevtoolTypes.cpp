#include "devtools/RegisterDevtoolTypes.h"

#include "devtools/cameras/DebugCameras.h"
#include "devtools/http/DebugServerHelper.h"
#include "devtools/scenes/BundleTestScenes.h"
#include "engine/scene/TypeBuilder.h"

void RegisterDevtoolTypes() {
    engine::RegisterType<DebugServerHelper>("DebugServerHelper");
    engine::RegisterType<MouseLooker>("MouseLooker");
    engine::RegisterType<FreeMove>("FreeMove");
    engine::RegisterType<CameraDebug>("CameraDebug");
    engine::RegisterType<ViewCamera>("ViewCamera");
    engine::RegisterType<WidgetFps>("WidgetFps");
    engine::RegisterType<DownloadTest>("DownloadTest");
    engine::RegisterType<AssetBundleTest>("AssetBundleTest");
    engine::RegisterType<AssetBundlePrinter>("AssetBundlePrinter");
}
