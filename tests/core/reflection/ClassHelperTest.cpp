/*
 * Tests ClassHelper, which clones, lists, reads and writes members through the types registered
 * with the engine. The sample classes declare their members in Reflect, and the fixture registers
 * them before each test. Reads of unknown members give an empty value, while failed writes leave
 * the object as it was and log an error, which the tests count.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/CoreFixture.h"
#include "core/reflection/ClassHelper.h"
#include "engine/scene/TypeBuilder.h"

using engine::LogLevel;
using ::testing::ElementsAre;

namespace {

// Attached to the id field as an attribute; title has none, so looking it up there gives null.
struct Column {
    std::string name;
};

/// A record with plain fields, a shared list, and a property.
class Row {
public:
    virtual ~Row() = default;
    int id = 0;
    std::string title;
    std::shared_ptr<std::vector<int>> tags;
    int Doubled() const { return id * 2; }
    // Integer division undoes Doubled for even values: setting 10 stores an id of 5.
    void SetDoubled(int value) { id = value / 2; }

    static void Reflect(engine::TypeBuilder<Row>& type) {
        // The order of these calls is the order in which the fields are listed.
        type.Field("id", &Row::id, Column{"row_id"})
            .Field("title", &Row::title)
            .Field("tags", &Row::tags)
            .Property("Doubled", &Row::Doubled, &Row::SetDoubled);
    }
};

class WeaponRow : public Row {
public:
    float damage = 0;
    // Naming the base makes the members of Row part of this type, listed ahead of damage.
    static void Reflect(engine::TypeBuilder<WeaponRow>& type) { type.Base<Row>().Field("damage", &WeaponRow::damage); }
};

/// A value held by copy, as a position is.
struct Aim {
    float pitch = 0;
    float yaw = 0;
    static void Reflect(engine::TypeBuilder<Aim>& type) { type.Field("pitch", &Aim::pitch).Field("yaw", &Aim::yaw); }
};

/// Gives its aim out by copy: only a write of the whole aim changes it.
class Turret {
public:
    Aim GetAim() const { return aim; }
    void SetAim(Aim value) {
        aim = value;
        // Counts whole writes, so a test can tell that a failed path never reached the setter.
        ++writes;
    }
    Aim aim;
    int writes = 0;
    static void Reflect(engine::TypeBuilder<Turret>& type) { type.Property("Aim", &Turret::GetAim, &Turret::SetAim); }
};

class Reflecting : public CoreTest {
protected:
    Reflecting() {
        engine::RegisterType<Row>("Row");
        engine::RegisterType<WeaponRow>("WeaponRow");
        engine::RegisterType<Aim>("Aim");
        engine::RegisterType<Turret>("Turret");
        // Opens Aim to dotted paths such as "Aim.pitch".
        ClassHelper::AllowPathsInto<Aim>();
    }
};

std::vector<std::string> Names(const std::vector<const engine::FieldInfo*>& members) {
    std::vector<std::string> names;
    for (const auto* m : members) names.push_back(m->name);
    return names;
}

}  // namespace

TEST_F(Reflecting, ACloneCopiesTheRunTimeClassMemberByMember) {
    WeaponRow row;
    row.id = 7;
    row.damage = 2.5f;
    row.tags = std::make_shared<std::vector<int>>(std::vector<int>{1});
    // The static type is Row, so the cast below succeeds only if the clone was made from the
    // run-time class. The cast itself relies on Row having a virtual destructor.
    const Row& asBase = row;
    const std::shared_ptr<Row> copy = ClassHelper::DeepClone(asBase);
    auto* weapon = dynamic_cast<WeaponRow*>(copy.get());
    ASSERT_NE(weapon, nullptr);
    EXPECT_EQ(weapon->damage, 2.5f);
    weapon->id = 8;
    EXPECT_EQ(row.id, 7);
    EXPECT_EQ(weapon->tags, row.tags);  // Shared, not copied.
}

TEST_F(Reflecting, MembersAreListedBasesFirstAndReadByTheirExactName) {
    WeaponRow row;
    row.title = "M4";
    // Passed as a Row, yet damage is listed: for an object the run-time class counts, while
    // GetProperties<Row>() goes by the named type.
    EXPECT_THAT(Names(ClassHelper::GetFields(static_cast<const Row&>(row))),
                ElementsAre("id", "title", "tags", "damage"));
    EXPECT_THAT(Names(ClassHelper::GetProperties<Row>()), ElementsAre("Doubled"));
    EXPECT_EQ(ClassHelper::GetValue(&row, "title").As<std::string>(), "M4");
    EXPECT_TRUE(ClassHelper::GetValue(&row, "Title").IsEmpty());
    EXPECT_TRUE(ClassHelper::GetValue(&row, "").IsEmpty());
    EXPECT_TRUE(ClassHelper::GetValue<Row>(nullptr, "title").IsEmpty());
    EXPECT_EQ(ClassHelper::GetAttribute<Column>(*ClassHelper::GetFields<Row>()[0])->name, "row_id");
    EXPECT_EQ(ClassHelper::GetAttribute<Column>(*ClassHelper::GetFields<Row>()[1]), nullptr);
}

TEST_F(Reflecting, SettingAnUnknownOrMistypedMemberLogsAndChangesNothing) {
    Row row;
    ClassHelper::SetProperty(row, "Doubled", engine::Value(10));
    EXPECT_EQ(row.id, 5);
    // Three failures, one error each: an unknown member, text for an int, and an unregistered
    // class name. The id stays 5 from the write before.
    ClassHelper::SetProperty(row, "Missing", engine::Value(1));
    ClassHelper::SetProperty(row, "id", engine::Value(std::string("six")));
    ClassHelper::SetProperty("NoSuchRow", &row, "id", engine::Value(1));
    EXPECT_EQ(row.id, 5);
    EXPECT_EQ(log.Lines(LogLevel::Error).size(), 3u);
    ClassHelper::SetProperty("Row", &row, "id", engine::Value(9));
    EXPECT_EQ(row.id, 9);
    // The 14 characters cover the class name and the first field; the rest of the text is not
    // compared.
    EXPECT_EQ(ClassHelper::ToString(&row).substr(0, 14), "[Row\n    id:9\n");
}

TEST_F(Reflecting, ADottedPathWritesTheChangedCopyBack) {
    Turret turret;
    turret.aim.yaw = 30;
    // The getter returns a copy, so pitch is changed in that copy and the whole aim goes back
    // through SetAim. That is one write, and yaw keeps its 30.
    ClassHelper::SetProperty(turret, "Aim.pitch", engine::Value(12.5f));
    EXPECT_EQ(turret.aim.pitch, 12.5f);
    EXPECT_EQ(turret.aim.yaw, 30);
    EXPECT_EQ(turret.writes, 1);
    ClassHelper::SetProperty("Turret", &turret, "Aim.yaw", engine::Value(-4.0f));
    EXPECT_EQ(turret.aim.yaw, -4);

    // A bad step or an unknown inner member changes nothing and logs each time.
    ClassHelper::SetProperty(turret, "Aim.roll", engine::Value(1.0f));
    // Steps into a float, and the title path below steps into a string; neither can be entered.
    // The writes stay at 2, from the two good paths above.
    ClassHelper::SetProperty(turret, "Aim.pitch.x", engine::Value(1.0f));
    Row row;
    ClassHelper::SetProperty(row, "title.size", engine::Value(1));
    EXPECT_EQ(turret.writes, 2);
    EXPECT_EQ(turret.aim.pitch, 12.5f);
    EXPECT_EQ(log.Lines(LogLevel::Error).size(), 3u);
}
