/*
 * Loads object templates from JSON files in a temporary folder and checks the trees that come out.
 * The fixture points Resources at that folder, adds the template loader and writes "props/post",
 * which other templates include. The first tests cover merging, references, layers and error
 * messages. The last two follow the resource cache through its rounds of use, with weak pointers
 * showing when an asset is let go.
 */
#include <gtest/gtest.h>

#include "SceneFixture.h"
#include "engine/base/Files.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Template.h"
#include "support/TempDir.h"

using namespace engine;

namespace {

class Templates : public SceneTest {
protected:
    void SetUp() override {
        RegisterType<Recorder>("Recorder");
        // The root and the loader have to be in place before a test's first Load, which passes a
        // path relative to this folder.
        Resources::SetRoot(folder.Path());
        AddTemplateLoader();
        Write("props/post", R"({
            "components": { "Recorder": { "count": 1, "target": "head/bulb" } },
            "children": [ { "name": "head", "children": [ { "name": "bulb", "active": false } ] } ]
        })");
    }
    // Adds the extension, so tests write and load a template under the same bare name.
    void Write(const std::string& path, const std::string& text) { WriteFile(folder.Path() / (path + ".json"), text); }

    TempDir folder;
};

}  // namespace

TEST_F(Templates, AnIncludeIsCopiedThenOverriddenAndItsReferencesFollowTheCopy) {
    Write("lamp", R"({
        "include": "props/post",
        "position": [1, 2, 3],
        "components": { "Recorder": { "count": 5 }, "Recorder#2": { "target": "/head" } },
        "children": [ { "name": "head", "children": [ { "name": "sign" } ] } ],
        "overrides": { "head/bulb": { "active": true } }
    })");
    // The lamp starts as a copy of the post. Its "Recorder" entry changes the copied component,
    // "Recorder#2" adds another, and the child "head" merges with the copied one of that name, so
    // "sign" ends up beside "bulb".
    auto lamp = Resources::Load<GameObject>("lamp");
    ASSERT_NE(lamp, nullptr);
    EXPECT_EQ(lamp->GetName(), "lamp");
    const auto recorders = lamp->GetComponents<Recorder>();
    ASSERT_EQ(recorders.size(), 2u);
    EXPECT_EQ(recorders[0]->count, 5);
    // The lamp does not set this target itself: it comes from the post, yet has to lead to the
    // lamp's own bulb.
    EXPECT_EQ(recorders[0]->target.Get(), lamp->FindChild("head/bulb"));
    EXPECT_EQ(recorders[1]->target.Get(), lamp->FindChild("head"));
    EXPECT_TRUE(lamp->FindChild("head/bulb")->IsActiveSelf());
    EXPECT_NE(lamp->FindChild("head/sign"), nullptr);
    EXPECT_EQ(lamp->GetTransform()->GetLocalPosition(), Vec3(1, 2, 3));

    // The template itself hears nothing; a copy in the scene is created and started.
    Recorder::journal.clear();
    GameObject* copy = runtime.Instantiate(*lamp);
    // Instantiating must redirect the reference once more, from the template's bulb to the copy's.
    EXPECT_EQ(copy->GetComponent<Recorder>()->target.Get(), copy->FindChild("head/bulb"));
    EXPECT_FALSE(Recorder::journal.empty());
}

TEST_F(Templates, ALayerPassesDownToChildrenThatNameNoneOfTheirOwn) {
    Write("block", R"({
        "layer": "Nav",
        "children": [
            { "name": "walls", "children": [
                { "name": "cover", "layer": "Scene1", "children": [ { "name": "crate" } ] },
                { "name": "door" } ] },
            { "name": "post", "include": "props/post" } ],
        "overrides": { "walls": { "layer": "UI" } }
    })");
    auto block = Resources::Load<GameObject>("block");
    ASSERT_NE(block, nullptr);
    // The override puts "walls" on UI, and "door" takes it from there, so overrides count before
    // layers pass down. "cover" names Scene1 and hands it on to "crate". The included post names
    // no layer, so it and its bulb get Nav from the block.
    const struct {
        const char* path;
        const char* layer;
    } cases[] = {
        {"walls", "UI"}, {"walls/door", "UI"},      {"walls/cover", "Scene1"}, {"walls/cover/crate", "Scene1"},
        {"post", "Nav"}, {"post/head/bulb", "Nav"},
    };
    for (const auto& c : cases) {
        const GameObject* object = block->FindChild(c.path);
        ASSERT_NE(object, nullptr) << c.path;
        EXPECT_EQ(object->GetLayer(), Layers::FromName(c.layer)) << c.path;
    }
}

TEST_F(Templates, MistakesNameTheFileAndTheNode) {
    const struct {
        const char* text;
        // A part of the expected error text. Where it starts with "bad: ", the node's path
        // follows: "/" for the root, "/a" for its child.
        const char* message;
    } cases[] = {
        {R"({"components": {"Nope": {}}})", "bad: /: unknown component type \"Nope\""},
        {R"({"children": [{"name": "a", "components": {"Recorder": {"cuont": 1}}}]})",
         "bad: /a: Recorder has no field \"cuont\""},
        {R"({"components": {"Recorder": {"target": "missing/child"}}})",
         "bad: /: reference \"missing/child\" leads nowhere"},
        {R"({"include": "props/none"})", "included template \"props/none\" cannot be loaded"},
        {R"({"colour": 1})", "unknown key \"colour\""},
        // Numbers that the field's type cannot hold, whose conversion would be undefined.
        {R"({"children": [{"name": "a", "components": {"Recorder": {"count": 1e20}}}]})",
         "bad: /a: 1e+20 is out of range"},
        {R"({"components": {"Recorder": {"count": -2147483649}}})", "bad: /: -2147483649 is out of range"},
        {R"({"layer": 8.8e95})", "bad: /: 8.8e+95 is out of range"},
        {R"({"position": [1, 1e300, 0]})", "bad: /: 1e+300 is out of range"},
    };
    for (const auto& c : cases) {
        try {
            // Parsing happens inside the try as well, so a failure there would also be held
            // against the expected message.
            ReadTemplate(ParseJson(c.text, "bad"), "bad");
            // Reached only if the mistake went unnoticed. It records a failure and lets the
            // remaining cases run.
            ADD_FAILURE() << "accepted " << c.text;
        } catch (const std::runtime_error& error) {
            // Searches for a substring, because some cases give just the end of the message.
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
    }
}

TEST_F(Templates, UnusedAssetsUnderAPrefixAreLetGoOnceARoundPassesWithoutThem) {
    Write("blocks/a", R"({ "name": "a" })");
    Write("blocks/b", R"({ "name": "b" })");
    const auto made = GameObject::CreateDetached("made");
    Resources::Add(typeid(GameObject), "blocks/made", made);
    // The shared pointer that Load returns is gone at the end of this statement, so from here the
    // cache alone keeps "a" alive. The next line holds on to "b" instead.
    std::weak_ptr<GameObject> a = Resources::Load<GameObject>("blocks/a");
    std::shared_ptr<GameObject> b = Resources::Load<GameObject>("blocks/b");
    std::weak_ptr<GameObject> post = Resources::Load<GameObject>("props/post");
    // Asked for in this round: everything stays.
    Resources::ReleaseUnused("blocks/");
    EXPECT_FALSE(a.expired());
    // Unused for a round: "a" goes; "b" is held, the post lies outside the prefix, the made one has no file.
    Resources::ReleaseUnused("blocks/");
    EXPECT_TRUE(a.expired());
    EXPECT_FALSE(post.expired());
    // Equal pointers prove that the cache still had this very object and did not read the file
    // again.
    EXPECT_EQ(Resources::Load<GameObject>("blocks/b"), b);
    EXPECT_EQ(Resources::Load<GameObject>("blocks/made"), made);
    // Let go, it loads again from its file.
    const auto again = Resources::Load<GameObject>("blocks/a");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->GetName(), "a");
}

TEST_F(Templates, WhatOnlyTheSceneBeforeAskedForGoesOnceTheNextSceneIsIn) {
    Write("blocks/menu", R"({ "name": "menu" })");
    Write("blocks/shared", R"({ "name": "shared" })");
    Write("blocks/mission", R"({ "name": "mission" })");
    runtime.SetSceneSource([](std::string_view, Scene&) {
        // The mission's scene asks for its own block and one the menu showed too.
        for (const char* path : {"blocks/shared", "blocks/mission"}) Resources::Load<GameObject>(path);
        return true;
    });
    // Both blocks are asked for before the scene change, but the scene source asks again only for
    // "shared".
    std::weak_ptr<GameObject> menu = Resources::Load<GameObject>("blocks/menu");
    std::weak_ptr<GameObject> shared = Resources::Load<GameObject>("blocks/shared");
    ASSERT_TRUE(runtime.LoadScene("Mission"));
    // One call is enough here, though the test above needed two. The scene load must therefore
    // begin a new round before the source runs, or "menu" would still count as used.
    Resources::ReleaseUnused("blocks/");
    EXPECT_TRUE(menu.expired());
    EXPECT_FALSE(shared.expired());
    EXPECT_NE(Resources::Load<GameObject>("blocks/mission"), nullptr);
}
