#include <gtest/gtest.h>

#include <string>

#include "engine/scene/SceneRuntime.h"
#include "framework/FrameworkFixture.h"
#include "framework/injection/InjectionBuilder.h"
#include "framework/injection/Injector.h"
#include "framework/injection/OrrinInjector.h"

using engine::LogLevel;
using engine::Ref;

namespace {

/// A mark on an object, which a scene injector adds where it is missing.
class Beacon : public engine::Script {
public:
    static void Reflect(engine::TypeBuilder<Beacon>& type) { type.Base<engine::Script>(); }
};

/// Imports an object by key and a beacon by type; its `aim` and `Tell` are for a scene injector to name.
class Sight : public engine::Script {
public:
    Ref<engine::GameObject> target;
    Ref<Beacon> beacon;
    Ref<engine::Transform> aim;
    Ref<engine::Transform> told;
    int tellings = 0;

    void Tell(Ref<engine::Transform> transform) {
        told = std::move(transform);
        ++tellings;
    }

    static void Reflect(engine::TypeBuilder<Sight>& type) {
        type.Base<engine::Script>().Method("Tell", &Sight::Tell);
        InjectionBuilder(type)
            .Import("target", &Sight::target, "Target")
            .Import("beacon", &Sight::beacon)
            .Field("aim", &Sight::aim);
    }
};

class SceneInjection : public FrameworkTest {
protected:
    SceneInjection() {
        engine::RegisterType<Beacon>("InjectionTest.Beacon");
        engine::RegisterType<Sight>("InjectionTest.Sight");
        Injector::Reset();
        sight = sightObject->AddComponent<Sight>();
    }
    ~SceneInjection() override { Injector::Reset(); }

    /// An injector over the objects above, created and started.
    OrrinInjector& Start(bool inited = false) {
        injectorObject->SetActive(false);
        auto* injector = injectorObject->AddComponent<OrrinInjector>();
        injector->inited = inited;
        injector->goExporters = {{"", target}, {"skipped", nullptr}};
        injector->compExporters = {{"beacon", "InjectionTest.Beacon", mark}, {"aimPoint", "Transform", aim}};
        injector->goImporters = {{"", sightObject}};
        injector->compImporters = {{"aimPoint", "InjectionTest.Sight", "aim", sightObject},
                                   {"late", "InjectionTest.Sight", "Tell", sightObject},
                                   {"", "InjectionTest.Sight", "aim", sightObject}};
        injectorObject->SetActive(true);
        runtime.RunFrame();
        return *injector;
    }

    Ref<engine::GameObject> target = engine::GameObject::Create("Target");
    Ref<engine::GameObject> mark = engine::GameObject::Create("Mark");
    Ref<engine::GameObject> aim = engine::GameObject::Create("Aim");
    Ref<engine::GameObject> sightObject = engine::GameObject::Create("Sight");
    Ref<engine::GameObject> injectorObject = engine::GameObject::Create("Injector");
    Sight* sight = nullptr;
};

}  // namespace

TEST_F(SceneInjection, PublishedObjectsAndComponentsReachTheListedMembersOnStart) {
    const OrrinInjector& injector = Start();

    EXPECT_EQ(injector.goExporters[0].goName, "Target") << "an empty key becomes the object's name, and stays";
    EXPECT_EQ(sight->target, target);
    ASSERT_NE(mark->GetComponent<Beacon>(), nullptr) << "the exported component was added";
    EXPECT_EQ(sight->beacon.TryGet(), mark->GetComponent<Beacon>()) << "a keyed export matches an import by type";
    EXPECT_EQ(sight->aim.TryGet(), aim->GetTransform());
    EXPECT_EQ(sight->tellings, 0) << "nothing is published under \"late\" yet";
    EXPECT_TRUE(log.Lines(LogLevel::Error).empty());

    const Ref<engine::GameObject> later = engine::GameObject::Create("Later");
    Injector::AddExporter(InjectTarget::Of(*later->GetTransform()), std::make_shared<ExportAttribute>("late"));
    EXPECT_EQ(sight->tellings, 1) << "a named method is called with a later export";
    EXPECT_EQ(sight->told.TryGet(), later->GetTransform());
}

TEST_F(SceneInjection, DestroyingTheInjectorWithdrawsWhatItPublished) {
    Start();
    engine::SceneRuntime::Get().DestroyImmediate(injectorObject.Get());

    EXPECT_FALSE(Injector::HasExporter("Target"));
    EXPECT_FALSE(Injector::HasExporter("beacon"));
    EXPECT_FALSE(Injector::HasExporter("aimPoint"));
    EXPECT_TRUE(Injector::Importers().empty());
    const Ref<engine::GameObject> next = engine::GameObject::Create("Next");
    Injector::AddExporter(InjectTarget::Of(*next), std::make_shared<ExportAttribute>("Target"));
    EXPECT_EQ(sight->target, target) << "its importers went first, so nothing reaches the member since";
}

TEST_F(SceneInjection, AnInitedInjectorPublishesAndInjectsNothing) {
    Start(true);
    EXPECT_EQ(sight->target, nullptr);
    EXPECT_EQ(mark->GetComponent<Beacon>(), nullptr);
    EXPECT_FALSE(Injector::HasExporter("Target"));
    EXPECT_TRUE(Injector::Importers().empty());
}

TEST_F(SceneInjection, AMemberThatTheClassLacksEndsTheStartWithAnError) {
    injectorObject->SetActive(false);
    auto* injector = injectorObject->AddComponent<OrrinInjector>();
    injector->compImporters = {{"Target", "InjectionTest.Sight", "nothing", sightObject}};
    injectorObject->SetActive(true);
    runtime.RunFrame();
    EXPECT_EQ(log.Count(LogLevel::Error, "InjectionTest.Sight has no member \"nothing\""), 1);
}
