/*
 * Opens the developer scenes from the content and checks what their components hold or print once
 * they run: injected members, lightmap settings and text lines. The last test opens no scene and
 * evaluates expression trees built by hand against the game context. The fixture registers the
 * component types before a scene is opened and clears the injector before and after each test.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "data/context/GameContext.h"
#include "devtools/SceneTestFixture.h"
#include "devtools/scenes/ExpressionTestScenes.h"
#include "devtools/scenes/InjectorTest.h"
#include "engine/animation/Animation.h"
#include "engine/animation/RegisterAnimationTypes.h"
#include "engine/render/scene/MeshRenderer.h"
#include "engine/render/scene/RegisterRenderTypes.h"
#include "engine/render/scene/RenderWorld.h"
#include "engine/scene/Scene.h"
#include "framework/RegisterFrameworkTypes.h"
#include "framework/injection/Injector.h"
#include "world/RegisterWorldTypes.h"

using engine::LogLevel;
using ::testing::ElementsAre;

namespace {

class DeveloperScenes : public ContentSceneTest {
protected:
    DeveloperScenes() {
        engine::RegisterRenderTypes();
        engine::RegisterAnimationTypes();
        RegisterFrameworkTypes();
        RegisterWorldTypes();
        RegisterDevtoolTypes();
        // Drops exporters that an earlier test may have left, as the injector is reached through
        // static calls and outlives the fixture.
        Injector::Reset();
    }
    ~DeveloperScenes() override { Injector::Reset(); }

    // The first name picks a root and the rest is handed to it as a child path:
    // "BlockB/House/Roof" looks in BlockB for "House/Roof". A root without that child is passed
    // over, and a later one of the same name gets its turn. Nothing found throws, so callers need
    // no null check.
    engine::GameObject& Find(const std::string& path) {
        const auto slash = path.find('/');
        for (const auto& root : runtime.GetActiveScene().Roots()) {
            if (root->GetName() != path.substr(0, slash)) continue;
            if (slash == std::string::npos) return *root;
            if (engine::GameObject* found = root->FindChild(path.substr(slash + 1))) return *found;
        }
        throw std::runtime_error("no object " + path);
    }
};

}  // namespace

TEST_F(DeveloperScenes, TheInjectorSceneFillsTheMarkedMembersAndWithdrawsWhenItCloses) {
    Open("TestInjector");
    // The message after << is evaluated only on failure, when the list has a first entry.
    ASSERT_TRUE(log.Lines(LogLevel::Error).empty()) << log.Lines(LogLevel::Error).front();
    const InjectorTest& test = *Find("TestInjector/Watcher").GetComponent<InjectorTest>();
    engine::GameObject& target = Find("TestInjector/Target");

    EXPECT_EQ(test.test.TryGet(), &target);
    EXPECT_EQ(test.transformTest.TryGet(), target.GetTransform());
    EXPECT_EQ(test.animationTest.TryGet(), Find("TestInjector/Dancer").GetComponent<engine::Animation>())
        << "the exported component was added to its object";
    EXPECT_EQ(test.transformTestImport.TryGet(), Find("TestInjector/Marker").GetTransform())
        << "a member's export reaches the member that a scene injector names";
    EXPECT_EQ(test.MyService1(), nullptr) << "nothing in a scene exports a plain service";
    EXPECT_EQ(test.testStr, "123");
    EXPECT_EQ(test.testEnum, InjectorTest::TestEnum::BBB);

    // Loading another scene closes this one, and its exports have to go with it, or the injector
    // would go on offering objects of a closed scene.
    runtime.LoadScene("TestExpression");
    Run(kFrame);
    EXPECT_FALSE(Injector::HasExporter("Test"));
    EXPECT_FALSE(Injector::HasExporter("transformTestExport"));
}

TEST_F(DeveloperScenes, TheLightmapSceneAnnouncesItselfAndGivesEachItemItsPartOfTheTable) {
    Open("TestLightMap");
    EXPECT_EQ(log.Count(LogLevel::Warning, "test light map awake"), 1);
    EXPECT_THAT(Texts("test lightmap wake"), ElementsAre("test lightmap wake"));

    EXPECT_EQ(engine::RenderWorld::Get().Lightmaps().size(), 3u);
    EXPECT_EQ(engine::RenderWorld::Get().GetLightmapsMode(), engine::RenderWorld::LightmapsMode::NonDirectional);
    struct Case {
        const char* path;
        int index;
        engine::Vec4 scaleOffset;
    };
    // Both blocks have a Ground, so a lookup by name alone would give one of them the wrong index.
    for (const Case& c : {Case{"BlockA/Ground", 0, {0.5f, 0.5f, 0, 0}}, Case{"BlockB/Ground", 1, {1, 1, 0, 0}},
                          Case{"BlockB/House/Roof", 2, {0.5f, 0.5f, 0.5f, 0}}}) {
        SCOPED_TRACE(c.path);
        const auto* renderer = Find(c.path).GetComponent<engine::MeshRenderer>();
        EXPECT_EQ(renderer->lightmapIndex, c.index);
        EXPECT_EQ(renderer->lightmapScaleOffset, c.scaleOffset);
    }
}

TEST_F(DeveloperScenes, TheExpressionSceneParsesWithoutEvaluating) {
    Open("TestExpression");
    // The search takes a part of the text, and a single element in the matcher also rules out a
    // second match.
    EXPECT_THAT(Texts("==="), ElementsAre("==================="));
    EXPECT_TRUE(log.Lines(LogLevel::Error).empty());
}

TEST_F(DeveloperScenes, TheTreeEvaluatorCombinesNumbersReadsKeysAndCallsOperationsByName) {
    // Gives the key the value 1 that the trees below read.
    GameContext::Instance().og_time_used(1);
    const auto constant = [](ExprValue v) { return ExprNode::Constant(std::move(v)); };
    // A call without arguments reads the key of that name.
    const auto key = ExprNode::Call("og_time_used", ExprType::Int());
    // The key was never written, so GetKv falls back to its second argument; swapped arguments
    // would not give 7.
    const auto call = ExprNode::Call("GetKv", ExprType::Int(), {constant("never_written_key"), constant(7)});
    struct Case {
        const char* what;
        ExprNodePtr tree;
        engine::Value expected;
    };
    const Case cases[] = {
        {"3.0 + 4.5", ExprNode::Binary(ExprNodeKind::Add, constant(3.0f), constant(4.5f)), engine::Value(7.5f)},
        {"key == 1", ExprNode::Binary(ExprNodeKind::Equal, key, constant(1)), engine::Value(true)},
        {"key != 1", ExprNode::Binary(ExprNodeKind::NotEqual, key, constant(1)), engine::Value(false)},
        {"key >= 2", ExprNode::Binary(ExprNodeKind::GreaterThanOrEqual, key, constant(2)), engine::Value(false)},
        {"a call passes its arguments in order", call, engine::Value(7)},
        {"false && true", ExprNode::Binary(ExprNodeKind::And, constant(false), constant(true)), engine::Value(false)},
        {"false || key == 1",
         ExprNode::Binary(ExprNodeKind::Or, constant(false), ExprNode::Binary(ExprNodeKind::Equal, key, constant(1))),
         engine::Value(true)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(EvalExpression::EvalGameContextExpression(*c.tree), c.expected);
    }
    // The second argument is itself a call. Arguments have to be constants, so this throws instead
    // of being evaluated to 1.
    const auto notConstant = ExprNode::Call("GetKv", ExprType::Int(), {constant("k"), key});
    EXPECT_THROW(EvalExpression::EvalGameContextExpression(*notConstant), InvalidCastError);
}
