/*
 * Runs the framework's small developer components in a scene and reads what they leave behind:
 * label texts that change with game time, lines of text, and logged errors. The last test skips
 * the scene and calls JsonTest's static byte and text conversions directly.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "devtools/SceneTestFixture.h"
#include "devtools/scenes/FrameworkTestScenes.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/widgets/Label.h"
#include "support/TempDir.h"
#include "ui/mappers/WidgetMapper.h"

using ::testing::ElementsAre;

namespace {

class FrameworkScenes : public SceneTest {
protected:
    // Each test gets its own empty asset folder, so an asset exists only if the test writes it.
    FrameworkScenes() { engine::Resources::SetRoot(assets.Path()); }
    TempDir assets;
};

}  // namespace

TEST_F(FrameworkScenes, TheMapperShowsAaaForThreeSecondsAndThenBbb) {
    auto* mapper = engine::GameObject::Create("mapper")->AddComponent<WidgetMapper>();
    std::vector<engine::Label*> labels;
    // Four labels for a component that fills three: the last must keep its "-".
    for (int i = 0; i < 4; ++i) {
        labels.push_back(engine::GameObject::Create("label" + std::to_string(i))->AddComponent<engine::Label>());
        labels.back()->text = "-";
        mapper->gameObjects.emplace_back(labels.back()->GetGameObject());
    }
    engine::GameObject::Create("test")->AddComponent<WidgetMapperTest>()->widgetMapper =
        engine::Ref<WidgetMapper>(mapper);
    const auto texts = [&] {
        std::vector<std::string> found;
        for (const auto* label : labels) found.push_back(label->text);
        return found;
    };
    Run(kFrame);
    EXPECT_THAT(texts(), ElementsAre("AAA 0", "AAA 1", "AAA 2", "-"));
    // One frame plus 2.9 s stays short of the three seconds; the next 0.2 s goes past them.
    Run(2.9f);
    EXPECT_THAT(texts(), ElementsAre("AAA 0", "AAA 1", "AAA 2", "-"));
    Run(0.2f);
    EXPECT_THAT(texts(), ElementsAre("BBB 0", "BBB 1", "BBB 2", "-"));
}

TEST_F(FrameworkScenes, TheJsonTestDecodesTheSecondPersonsAgeAndReadsTheFirstProp) {
    std::filesystem::create_directories(assets.Path() / "Jsons");
    // The second entry has no UID, which must not count as an error.
    std::ofstream(assets.Path() / "Jsons" / "Props.json") << R"([{"UID": "p1", "Name": "Iron Gloves"}, {"Name": "x"}])";
    engine::GameObject::Create("json")->AddComponent<JsonTest>();
    Run(kFrame);
    EXPECT_EQ(Texts(" age ").size(), 1u);
    EXPECT_EQ(Texts(" age ").at(0), "Tomas age 27") << "the literal text's person, not the first one (34)";
    EXPECT_EQ(Texts("Person ").at(0), "Person Ilse Varga, 34, 03/14/1992 08:30:00") << "the byte round trip";
    EXPECT_EQ(Texts("\"Name\":\"Ilse Varga\"").size(), 1u) << "the facade's JSON of the first person";
    EXPECT_EQ(Texts("array").size(), 1u);
    EXPECT_EQ(Texts("Iron Gloves").size(), 1u);
    EXPECT_TRUE(log.Lines(engine::LogLevel::Error).empty());
}

TEST_F(FrameworkScenes, AMissingPropsAssetEndsTheJsonTestWithAnError) {
    engine::GameObject::Create("json")->AddComponent<JsonTest>();
    Run(kFrame);
    // The people are decoded before the props are looked up, so this text still appears.
    EXPECT_EQ(Texts(" age ").size(), 1u);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Jsons/Props"), 1);
}

TEST(JsonTestBytes, EveryByteSurvivesTheTripThroughText) {
    std::vector<std::uint8_t> bytes;
    // An int counter, since a std::uint8_t would wrap from 255 to 0 and never end the loop.
    for (int b = 0; b < 256; ++b) bytes.push_back(std::uint8_t(b));
    EXPECT_EQ(JsonTest::FromText(JsonTest::ToText(bytes)), bytes);
    const JsonTest::Person person{.Name = "Zoë", .Age = -200, .Birthday = "01/01/2000 00:00:00"};
    const auto back = JsonTest::Deserialize(JsonTest::Serialize(person));
    EXPECT_EQ(back.Name, person.Name);
    EXPECT_EQ(back.Age, -200) << "a negative age has bytes above 127";
    auto cut = JsonTest::Serialize(person);
    // One byte short must throw instead of giving back a person with a damaged field.
    cut.pop_back();
    EXPECT_THROW(JsonTest::Deserialize(cut), std::invalid_argument);
}
