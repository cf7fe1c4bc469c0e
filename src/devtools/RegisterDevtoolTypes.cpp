#include "devtools/RegisterDevtoolTypes.h"

#include "devtools/cameras/DebugCameras.h"
#include "devtools/http/DebugServerHelper.h"
#include "devtools/scenes/BehaviorTreeTestScene.h"
#include "devtools/scenes/BundleTestScenes.h"
#include "devtools/scenes/CrFSMTest.h"
#include "devtools/scenes/ExpressionTestScenes.h"
#include "devtools/scenes/FrameworkTestScenes.h"
#include "devtools/scenes/InjectorTest.h"
#include "devtools/scenes/MeshTestScenes.h"
#include "devtools/scenes/SmoothPolygonGeneratorTest.h"
#include "devtools/scenes/TaskTestScenes.h"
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
    engine::RegisterType<TaskTest>("TaskTest");
    engine::RegisterType<ThreadTest>("ThreadTest");
    engine::RegisterType<TestBehaviorTree>("TestBehaviorTree");
    engine::RegisterType<MeshUvTest>("MeshUvTest");
    engine::RegisterType<TestOrder>("TestOrder");
    engine::RegisterType<ExpressionTest>("ExpressionTest");
    engine::RegisterType<EvalExpression>("EvalExpression");
    EvalExpression::DescribeGameContextOperations();
    if (!engine::TypeRegistry::Get().Of<InjectorTest::TestEnum>()) {
        engine::TypeBuilder<InjectorTest::TestEnum>(
            engine::RegisterType<InjectorTest::TestEnum>("InjectorTest.TestEnum"))
            .Enumerator("AAA", InjectorTest::TestEnum::AAA)
            .Enumerator("BBB", InjectorTest::TestEnum::BBB);
    }
    engine::RegisterType<InjectorTest::MyService>("InjectorTest.MyService");
    engine::RegisterType<InjectorTest>("InjectorTest");
    engine::RegisterType<TestLightMap>("TestLightMap");
    engine::RegisterType<CrFSMTest>("CrFSMTest");
    engine::RegisterType<WidgetMapperTest>("WidgetMapperTest");
    engine::RegisterType<JsonTest>("JsonTest");
    engine::RegisterType<JsonTest::Person>("JsonTest.Person");
    engine::RegisterType<FenraSqliteTest>("FenraSqliteTest");
    engine::RegisterType<SmoothPolygonGeneratorTest>("SmoothPolygonGeneratorTest");
    TestScriptableObject::RegisterLoader();
}
