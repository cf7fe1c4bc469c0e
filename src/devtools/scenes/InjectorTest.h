#pragma once

#include <memory>
#include <string>

#include "engine/base/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Script.h"
#include "engine/scene/TypeBuilder.h"

namespace engine {
class Animation;
}

/// Members for a scene injector to fill and to offer: objects and components by key, two services by type, and
/// a transform it exports under a key of its own. The plain values show that unmarked members are left alone.
class InjectorTest : public engine::Script {
public:
    enum class TestEnum { AAA = 0, BBB = 1 };

    /// A plain class that imports match by type.
    class MyService {
    public:
        MyService();
        int testInt = 0;
        /// Made on first use.
        static std::shared_ptr<MyService> sMyService();

        static void Reflect(engine::TypeBuilder<MyService>& type);
    };

    std::string testStr = "123";
    int testInt = 1;
    float testFloat = 1.23f;
    bool testBool = true;
    engine::Vec2 testV2{2, 2};
    engine::Vec3 testV3{3, 3, 3};
    TestEnum testEnum = TestEnum::BBB;

    const std::shared_ptr<MyService>& MyService1() const { return myService1; }
    void MyService1(std::shared_ptr<MyService> value) { myService1 = std::move(value); }
    const std::shared_ptr<MyService>& MyService2() const { return myService2; }
    void MyService2(std::shared_ptr<MyService> value) { myService2 = std::move(value); }

    engine::Ref<engine::GameObject> test;
    engine::Ref<engine::Transform> transformTest;
    engine::Ref<engine::Animation> animationTest;
    engine::Ref<engine::Transform> transformTestExport;
    engine::Ref<engine::Transform> transformTestImport;

    void OnStart() override;

    static void Reflect(engine::TypeBuilder<InjectorTest>& type);

private:
    std::shared_ptr<MyService> myService1;
    std::shared_ptr<MyService> myService2;
};
