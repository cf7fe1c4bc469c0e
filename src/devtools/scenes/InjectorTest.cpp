/*
 * Describes to the type registry which members of a test script are plain data and which an
 * injector fills or reads. The service class logs from its constructor, so every instance made
 * leaves a line in the log.
 */
#include "devtools/scenes/InjectorTest.h"

#include "core/Logger.h"
#include "devtools/scenes/MeshTestScenes.h"
#include "engine/animation/Animation.h"
#include "framework/injection/InjectionBuilder.h"

InjectorTest::MyService::MyService() {
    Logger::D("???");
}

std::shared_ptr<InjectorTest::MyService> InjectorTest::MyService::sMyService() {
    // Later calls return the same instance, and the static pointer keeps it alive after callers
    // drop theirs.
    static const std::shared_ptr<MyService> instance = std::make_shared<MyService>();
    return instance;
}

void InjectorTest::MyService::Reflect(engine::TypeBuilder<MyService>& type) {
    type.Field("testInt", &MyService::testInt);
}

void InjectorTest::OnStart() {
    // A fresh data asset, made without its resource, and let go at once.
    [[maybe_unused]] const auto asset = std::make_shared<TestScriptableObject>();
}

void InjectorTest::Reflect(engine::TypeBuilder<InjectorTest>& type) {
    using Service = std::shared_ptr<MyService>;
    // These members are described as ordinary fields, without an injection mark.
    type.Base<engine::Script>()
        .Field("testStr", &InjectorTest::testStr)
        .Field("testInt", &InjectorTest::testInt)
        .Field("testFloat", &InjectorTest::testFloat)
        .Field("testBool", &InjectorTest::testBool)
        .Field("testV2", &InjectorTest::testV2)
        .Field("testV3", &InjectorTest::testV3)
        .Field("testEnum", &InjectorTest::testEnum);
    // Extends the same type description. An import names the member, where it is stored and the
    // key; the two services give no key and go through lambdas, which pick between a getter and a
    // setter of the same name. transformTestImport is added here as a plain field, despite its
    // name.
    InjectionBuilder(type)
        .Import("test", &InjectorTest::test, "Test")
        .Import("transformTest", &InjectorTest::transformTest, "transformTest")
        .Import("animationTest", &InjectorTest::animationTest, "animationTest")
        .Export("transformTestExport", &InjectorTest::transformTestExport, "transformTestExport")
        .Field("transformTestImport", &InjectorTest::transformTestImport)
        .ImportProperty(
            "MyService1", [](const InjectorTest& t) { return t.MyService1(); },
            [](InjectorTest& t, const Service& s) { t.MyService1(s); })
        .ImportProperty(
            "MyService2", [](const InjectorTest& t) { return t.MyService2(); },
            [](InjectorTest& t, const Service& s) { t.MyService2(s); });
}
