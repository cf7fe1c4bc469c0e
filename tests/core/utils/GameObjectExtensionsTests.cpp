/*
 * Exercises the helpers that find, create and destroy scene objects on a small tree of Root, Panel
 * and Button. Lookups differ in what they do when nothing is found: some throw, some return null
 * and some create what is missing. The tests set these side by side, along with the effect of
 * inactive objects. The last one runs simulated time to see delayed destruction take place.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/CoreFixture.h"
#include "core/Errors.h"
#include "core/utils/GameObjectExtensions.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/scene/TypeBuilder.h"

using engine::GameObject;
using engine::Ref;

namespace {

class Tag : public engine::Script {
public:
    static void Reflect(engine::TypeBuilder<Tag>& type) { type.Base<engine::Script>(); }
};

class GameObjectExtensionsTest : public CoreTest {
protected:
    GameObjectExtensionsTest() {
        // The text given here is the class name that the string lookups below use. It need not
        // match the C++ name.
        engine::RegisterType<Tag>("ExtensionsTest.Tag");
        // Builds Root/Panel/Button. The three objects are members with initialisers, so they exist
        // before this body runs.
        panel->GetTransform()->SetParent(root->GetTransform(), false);
        button->GetTransform()->SetParent(panel->GetTransform(), false);
    }
    Ref<GameObject> root = GameObject::Create("Root");
    Ref<GameObject> panel = GameObject::Create("Panel");
    Ref<GameObject> button = GameObject::Create("Button");
};

}  // namespace

TEST_F(GameObjectExtensionsTest, PathsFindChildrenAndRaiseWhenNothingIsThere) {
    EXPECT_EQ(&GameObjectExtensions::GetChild(*root, "Panel/Button"), button.Get());
    // A missing component gives null, whereas a missing object on the path throws.
    EXPECT_EQ(GameObjectExtensions::GetChild<Tag>(*root, "Panel"), nullptr);
    EXPECT_THROW(GameObjectExtensions::GetChild(*root, "Panel/Nothing"), MissingObjectError);
    EXPECT_EQ(GameObjectExtensions::GetFullPath(*button), "Root/Panel/Button");
    EXPECT_EQ(&GameObjectExtensions::FindByPath("Root/Panel"), panel.Get());
    // A bare name also finds an object deep in the tree, not just one at the top.
    EXPECT_EQ(&GameObjectExtensions::FindByPath("Button"), button.Get());
    EXPECT_THROW(GameObjectExtensions::FindByPath("Nobody/Panel"), MissingObjectError);
}

TEST_F(GameObjectExtensionsTest, ComponentsByClassNameAreFoundOrAddedOnce) {
    engine::Component& added = GameObjectExtensions::GetComponentOrNew(*panel, "ExtensionsTest.Tag");
    EXPECT_EQ(&GameObjectExtensions::GetComponentOrNew(*panel, "ExtensionsTest.Tag"), &added);
    // The lookup by type must arrive at the component that was added by name, or the panel would
    // end up with two.
    EXPECT_EQ(&GameObjectExtensions::GetComponentOrNew<Tag>(*panel), &added);
    EXPECT_EQ(panel->GetComponents<Tag>().size(), 1u);
    EXPECT_EQ(GameObjectExtensions::GetComponent(*panel, "Transform"), panel->GetTransform());
    // A class name that was never registered cannot be created, so this throws instead of
    // returning null.
    EXPECT_THROW(GameObjectExtensions::GetComponentOrNew(*panel, "NoSuchClass"), InvalidOperationError);
}

TEST_F(GameObjectExtensionsTest, FindOrNewTakesWhatIsThereAndMakesWhatIsNot) {
    // An object passed in is returned as it is, and the name plays no part.
    EXPECT_EQ(&GameObjectExtensions::FindOrNew("anything", button.Get()), button.Get());
    EXPECT_EQ(&GameObjectExtensions::FindOrNew("Panel"), panel.Get());
    panel->SetActive(false);
    GameObject& fresh = GameObjectExtensions::FindOrNew("Panel");
    EXPECT_NE(&fresh, panel.Get()) << "an inactive object is not found";
    // The replacement is made at the top of the scene, not beside the inactive panel under Root.
    EXPECT_EQ(fresh.GetParent(), nullptr);

    // The panel is still inactive, yet the path below a given parent finds it, unlike the search
    // by name above. The name "x" would be used only for a new object.
    EXPECT_EQ(&GameObjectExtensions::FindOrNew("x", "Panel", *root), panel.Get());
    GameObject& made = GameObjectExtensions::FindOrNew("Label", "Panel/Label", *root);
    // The new object is placed directly under the given parent. The "Panel" step of the path that
    // failed is not used for placing it.
    EXPECT_EQ(made.GetParent(), root.Get());
    EXPECT_EQ(made.GetName(), "Label");
}

TEST_F(GameObjectExtensionsTest, ACachedFindAnswersFromItsListBeforeTheScene) {
    // Has the same name as the fixture's button, so the result shows whether the list or the scene
    // answered.
    const Ref<GameObject> other = GameObject::Create("Button");
    std::vector<Ref<GameObject>> list{other};
    EXPECT_EQ(GameObjectExtensions::GetGameObject("Button", list), other.Get());
    EXPECT_EQ(list.size(), 1u);

    EXPECT_EQ(GameObjectExtensions::GetGameObject("Panel", list), panel.Get());
    EXPECT_EQ(GameObjectExtensions::GetGameObject("Nobody", list), nullptr);
    // The list grows from one entry to three: the panel found in the scene, and a null for the
    // name that nobody has.
    EXPECT_EQ(list.size(), 3u) << "what the scene gave is kept, none included";
}

TEST_F(GameObjectExtensionsTest, ADelayedDestructionWaitsRealTimeAndSkipsWhatIsGone) {
    const Ref<GameObject> gone = GameObject::Create("Gone");
    GameObjectExtensions::DestroyDelay(button, 1.0f);
    GameObjectExtensions::DestroyDelay(gone, 0.5f);
    // Destroyed before its delay of 0.5 seconds is over, so the pending destruction meets an
    // object that is already gone. It has to pass over it without logging an error.
    engine::SceneRuntime::Get().DestroyImmediate(gone.Get());
    RunSeconds(0.9f);
    EXPECT_TRUE(button);
    // Brings the total to 1.1 seconds, just past the button's delay of 1.
    RunSeconds(0.2f);
    EXPECT_FALSE(button);
    EXPECT_TRUE(log.Lines(engine::LogLevel::Error).empty());
}
