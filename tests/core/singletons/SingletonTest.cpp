/*
 * Covers the lifetime of plain singletons, of singleton components and of objects kept across
 * scene loads. Ledger stands for the plain kind, made on first use and destroyed through the
 * registry, while Radio is a component that lives on a scene object. For components the order
 * matters: flags have to be set while the object is still detached, because adding it to a scene
 * runs the creation step that reads them. Removals are checked after a further frame.
 */
#include "core/CoreFixture.h"
#include "core/singletons/DontDestroyThis.h"
#include "core/singletons/Singleton.h"
#include "core/singletons/SingletonScript.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TypeBuilder.h"

using namespace engine;

namespace {

class Radio : public SingletonScript<Radio> {
public:
    int setUps = 0;
    // The base call comes first and settles whether this copy is the instance. The count goes up
    // either way, which lets a test see that a surplus copy was set up too.
    void OnCreate() override {
        SingletonScript::OnCreate();
        ++setUps;
    }
    static void Reflect(TypeBuilder<Radio>& type) {
        type.Base<Script>();
        ReflectSingleton(type);
    }
};

struct Ledger : Singleton<Ledger> {
    int entries = 0;
};

class Singletons : public CoreTest {
protected:
    Singletons() { RegisterType<Radio>("Radio"); }

    /// Scenes made of objects that each carry a radio, or a kept marker with a key.
    void UseScenes() {
        runtime.SetSceneSource([](std::string_view name, Scene& scene) {
            auto object = GameObject::CreateDetached(std::string(name) + "-object");
            // The key is the same in each scene, so objects of different scenes compete for it. It
            // is set before AddRoot, while the object is still detached.
            object->AddComponent<DontDestroyThis>()->key = "music";
            scene.AddRoot(object);
            return true;
        });
    }
};

}  // namespace

TEST_F(Singletons, APlainSingletonIsMadeOnceOnFirstUse) {
    // TryInstance only looks and never creates, so it is null until Instance has been called.
    EXPECT_EQ(Ledger::TryInstance(), nullptr);
    Ledger::Instance().entries = 3;
    EXPECT_EQ(Ledger::Instance().entries, 3);
    EXPECT_EQ(&Ledger::Instance(), Ledger::TryInstance());
}

TEST_F(Singletons, DestroyingThemAllLetsTheNextUseMakeAFreshOneAndDestroysWhatThatMakesToo) {
    struct Made : Singleton<Made> {
        // If the ledger is already gone at this point, Instance makes a new one in the middle of
        // the teardown. DestroyAll has to destroy that one as well.
        ~Made() { Ledger::Instance().entries = 7; }  // Made while the others go.
    };
    Made::Instance();
    Ledger::Instance().entries = 3;
    SingletonRegistry::DestroyAll();
    EXPECT_EQ(Made::TryInstance(), nullptr);
    EXPECT_EQ(Ledger::TryInstance(), nullptr);
    // Zero shows a fresh ledger: 3 would be the one filled before the teardown, 7 the one touched
    // by the destructor.
    EXPECT_EQ(Ledger::Instance().entries, 0);
}

TEST_F(Singletons, InstanceMakesExactlyOneObjectNamedAfterTheType) {
    Radio& first = Radio::Instance();
    Radio& again = Radio::Instance();
    EXPECT_EQ(&first, &again);
    GameObject* object = runtime.Find("_Radio");
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->GetComponents<Radio>().size(), 1u);
    EXPECT_EQ(runtime.Roots().size(), 1u);
}

TEST_F(Singletons, ASecondCopyRemovesItselfAndStillRunsItsOwnSetUp) {
    auto a = GameObject::Create("a");
    Radio* first = a->AddComponent<Radio>();
    auto b = GameObject::Create("b");
    Radio* second = b->AddComponent<Radio>();
    EXPECT_TRUE(first->IsInstance());
    // The surplus copy knows at once that it is not the instance, but it can still be used until
    // the frame below has run.
    EXPECT_FALSE(second->IsInstance());
    EXPECT_EQ(second->setUps, 1);  // Its subclass's set-up ran all the same.

    runtime.RunFrame();
    EXPECT_EQ(&Radio::Instance(), first);
    EXPECT_TRUE(b);  // Only the component went.
    EXPECT_EQ(b->GetComponent<Radio>(), nullptr);

    auto c = GameObject::Create("c");
    c->AddComponent<Radio>()->IsDestroyGameObject = true;  // Too late to matter: creation already ran.
    auto d = GameObject::CreateDetached("d");
    d->AddComponent<Radio>()->IsDestroyGameObject = true;
    // A Ref reads as false once its object is destroyed, which makes it a probe for whether the
    // object lives.
    const Ref<GameObject> live(d.get());
    // Creation runs here, with the flag already set, so the surplus radio takes its object with
    // it.
    runtime.GetActiveScene().AddRoot(d);
    runtime.RunFrame();
    EXPECT_TRUE(c);
    EXPECT_FALSE(live);  // Set before creation, the flag takes the whole object.
    EXPECT_EQ(&Radio::Instance(), first);
}

TEST_F(Singletons, AnInactiveObjectOfTheNameIsNotFoundAndAGoneInstanceIsReplaced) {
    auto hidden = GameObject::Create("_Radio");
    hidden->SetActive(false);
    Radio& made = Radio::Instance();
    // The name "_Radio" is taken, but by an inactive object. The lookup passes over it and the
    // radio gets an active object of its own.
    EXPECT_NE(made.GetGameObject(), hidden.Get());
    EXPECT_TRUE(made.GetGameObject()->IsActiveInHierarchy());

    runtime.DestroyImmediate(made.GetGameObject());
    // The instance went with its object, so this call has to make a new one instead of handing
    // back the old. The reference made is no longer used from here on.
    Radio& fresh = Radio::Instance();
    EXPECT_TRUE(fresh.GetGameObject()->IsActiveInHierarchy());
    EXPECT_FALSE(fresh.IsDestroyed());
}

TEST_F(Singletons, AnInstanceFlaggedToStaySurvivesASceneLoad) {
    UseScenes();
    auto object = GameObject::CreateDetached("keeper");
    auto* radio = object->AddComponent<Radio>();
    // Set while the object is detached, so that the flag is in place when AddRoot runs creation.
    radio->IsDontDestroy = true;
    runtime.GetActiveScene().AddRoot(object);
    ASSERT_TRUE(radio->IsInstance());

    ASSERT_TRUE(runtime.LoadScene("Main"));
    runtime.RunFrame();
    EXPECT_FALSE(radio->IsDestroyed());
    EXPECT_EQ(&Radio::Instance(), radio);
}

TEST_F(Singletons, DontDestroyThisKeepsTheFirstObjectOfAKeyAcrossLoads) {
    UseScenes();
    ASSERT_TRUE(runtime.LoadScene("Loading"));
    const Ref<GameObject> first(runtime.Find("Loading-object"));
    ASSERT_TRUE(first);
    ASSERT_TRUE(runtime.LoadScene("Main"));
    runtime.RunFrame();
    EXPECT_TRUE(first);
    // The object from "Main" carries the key "music" that the first object already holds, so the
    // newcomer is the one removed.
    EXPECT_EQ(runtime.Find("Main-object"), nullptr);
    EXPECT_TRUE(first->GetComponent<DontDestroyThis>()->isInstance);

    // The second copy went without unregistering the key: a third scene is turned away too.
    ASSERT_TRUE(runtime.LoadScene("Playing"));
    runtime.RunFrame();
    EXPECT_EQ(runtime.Find("Playing-object"), nullptr);
    EXPECT_TRUE(first);
}
