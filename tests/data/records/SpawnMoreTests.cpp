/*
 * Checks how SpawnInfo moves settings between a row's JSON text and the fields of a reflected
 * object. Fields take part only if their Reflect entry carries MoreAttribute, and inherited ones
 * count as well. FromMore converts each text to its field's type and, where that fails, logs an
 * error and keeps the field. ToMore writes the same form, so its output can be fed back to
 * FromMore.
 */
#include "data/records/SpawnInfo.h"

#include "data/DataFixture.h"
#include "engine/scene/TypeBuilder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using testing::HasSubstr;

// Stand-ins for a spawned object's classes: a base with the parent path, and an aim position.
struct SpawnedBase {
    // The defaults here and in Aim differ from the values the tests expect to read, so a field set
    // to empty or zero can be told from one never touched.
    std::string parentPath = "unset";
    static void Reflect(engine::TypeBuilder<SpawnedBase>& type) {
        type.Field("parentPath", &SpawnedBase::parentPath, SpawnInfo::MoreAttribute{});
    }
};

struct Aim : SpawnedBase {
    engine::Vec2 xRotationLimit{1, 1};
    engine::Vec3 defaultLocalEulers{1, 1, 1};
    float duration = -1;
    int cloneCount = -1;
    std::vector<std::string> sortIds;
    int notMarked = 4;
    static void Reflect(engine::TypeBuilder<Aim>& type) {
        type.Base<SpawnedBase>()
            .Field("xRotationLimit", &Aim::xRotationLimit, SpawnInfo::MoreAttribute{})
            .Field("defaultLocalEulers", &Aim::defaultLocalEulers, SpawnInfo::MoreAttribute{})
            .Field("duration", &Aim::duration, SpawnInfo::MoreAttribute{})
            .Field("cloneCount", &Aim::cloneCount, SpawnInfo::MoreAttribute{})
            .Field("sortIds", &Aim::sortIds, SpawnInfo::MoreAttribute{})
            .Field("notMarked", &Aim::notMarked);
    }
};

class SpawnMoreTest : public DataTest {
protected:
    // The comma expression registers the base first, because Aim's Reflect names it as its Base,
    // and then binds the reference to Aim's TypeInfo.
    const engine::TypeInfo& type = (engine::RegisterType<SpawnedBase>("SpawnedBase"), engine::RegisterType<Aim>("Aim"));
};

TEST_F(SpawnMoreTest, FillsTheMarkedFieldsFromTheRowsSettings) {
    Aim aim;
    // Vector parts are joined by an underscore and list items by a comma. An empty text sets the
    // Vec3 to zero and the string to empty; notMarked is ignored although the row names it.
    SpawnInfo::FromMore(R"({"xRotationLimit":"-30.00_15.00","defaultLocalEulers":"","duration":"5","cloneCount":"3",)"
                        R"("sortIds":"a,b,c","notMarked":"9","parentPath":""})",
                        &aim, type);
    EXPECT_EQ(aim.xRotationLimit, engine::Vec2(-30, 15));
    EXPECT_EQ(aim.defaultLocalEulers, engine::Vec3(0));
    EXPECT_EQ(aim.duration, 5);
    EXPECT_EQ(aim.cloneCount, 3);
    EXPECT_EQ(aim.sortIds, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(aim.notMarked, 4);
    EXPECT_EQ(aim.parentPath, "");
    EXPECT_TRUE(errors.Lines().empty()) << errors.Text();
}

TEST_F(SpawnMoreTest, AValueThatDoesNotConvertKeepsItsField) {
    Aim aim;
    // "3.0" is refused for an int, even though its value is whole. An empty text is refused for a
    // Vec2, unlike for the Vec3 above.
    SpawnInfo::FromMore(R"({"cloneCount":"3.0","xRotationLimit":"","duration":"0.1"})", &aim, type);
    EXPECT_EQ(aim.cloneCount, -1);
    EXPECT_EQ(aim.xRotationLimit, engine::Vec2(1, 1));
    EXPECT_FLOAT_EQ(aim.duration, 0.1f);
    EXPECT_THAT(errors.Text(), HasSubstr("cloneCount"));
    EXPECT_THROW(SpawnInfo::FromMore("[1]", &aim, type), std::invalid_argument);
    SpawnInfo::FromMore("not json", &aim, type);
    // Two lines come from the first call (cloneCount and xRotationLimit) and six from the text
    // that is not JSON: Aim's five marked fields and parentPath. The array adds none, as it throws
    // instead.
    EXPECT_EQ(errors.Lines().size(), 2u + 6u);  // Every marked field of the class says it was not set.
}

TEST_F(SpawnMoreTest, WritesTheMarkedFieldsOwnClassFirst) {
    Aim aim;
    aim.xRotationLimit = {-30, 30};
    aim.defaultLocalEulers = {5, 0, 0};
    aim.duration = 0.02f;
    aim.sortIds = {"x", "y"};
    aim.parentPath = "";
    const std::string more = SpawnInfo::ToMore(&aim, type);
    // Vector parts get two decimals, while a plain float is written as short as it is: 0.02. Aim's
    // fields come before the inherited parentPath.
    EXPECT_EQ(more, R"({"xRotationLimit":"-30.00_30.00","defaultLocalEulers":"5.00_0.00_0.00","duration":"0.02",)"
                    R"("cloneCount":"-1","sortIds":"x,y","parentPath":""})");
    Aim back;
    SpawnInfo::FromMore(more, &back, type);
    EXPECT_EQ(back.defaultLocalEulers, aim.defaultLocalEulers);
    EXPECT_EQ(back.sortIds, aim.sortIds);
}

}  // namespace
