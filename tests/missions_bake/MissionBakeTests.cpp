/*
 * Feeds short mission descriptions, written as strings or as .mission files in a temporary folder,
 * to the mission baker and checks what comes out. Accepted text is compared through the rows, path
 * templates, tallies or whole tables it yields; refused text is recognised by a piece of the
 * DescriptionError message, often with its line number. The tests work at three depths:
 * ParseMission judges one description, Assemble judges missions together, and BakeFolder reads a
 * folder of them. They share one loaded world, and their numbers rest on where that world's named
 * points lie, so moving a point can break several tests at once.
 */
#include "bake/missions/campaign/Campaign.h"
#include "bake/missions/campaign/Tallies.h"
#include "tables/TableSource.h"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

using namespace campaign;
using testing::HasSubstr;

namespace {

// The world is loaded on the first call and then shared, so a test that needs a different world
// must alter a copy. The reference stays valid until the program ends.
const World& RealWorld() {
    static const World world = LoadWorld(CONTENT_DIR);
    return world;
}

// A mission header on the market block, followed by the rows under test.
std::string Described(const std::string& rows, const std::string& id = "MissionInfo_add01") {
    return "mission " + id + "\nblocks b03,c01\nwin TMP_TAG==\"Target\"\n" + rows;
}

// The lookout stands at about 20.90, 9.60, 52.70, which follows from the offsets and positions
// quoted in the messages below. Yaw is measured from +z towards +x: market_1 at 50, 75 lies 29.1 m
// along x and 22.3 m along z from it, a bearing of about 53 degrees and so inside 20 to 80. The
// row takes five lines, which later line numbers also count on.
const std::string kLookout = "row shooter lookout\n at b03.roof_lookout\n pitch 5 40\n yaw 20 80\n look 15 47 0\n";

// Turns the outcome of ParseMission into text, so that one table can hold accepted and refused
// cases. "accepted" covers the parsing of a single description, not the checks that Assemble or
// BakeFolder add.
std::string ErrorOf(const std::string& text) {
    try {
        // The parsed mission is dropped because only the refusal matters. An exception of another
        // type is not caught here and fails the test that called.
        ParseMission(text, "missions/test.mission", RealWorld());
    } catch (const DescriptionError& error) {
        return error.what();
    }
    return "accepted";
}

}  // namespace

// Compares the full text of both tables, so a changed description, a changed baker or a
// hand-edited table fails here until the two sides agree again.
TEST(MissionBake, TheTablesAreWhatTheDescriptionsMake) {
    const Campaign baked = BakeFolder(std::filesystem::path(CONTENT_DIR) / "missions", RealWorld());
    EXPECT_EQ(MissionTableCsv(baked), TableSource::Text("MissionInfo"));
    EXPECT_EQ(SpawnTableCsv(baked), TableSource::Text("SpawnInfo"));
}

// Takes one row of each of four kinds through the parser and checks names, points and rules in
// their stored form. Both awaited events have a sender, as the parser demands: the gate's trigger
// sends E_saved, and the guard's own SendEvent rule sends E_1.
TEST(MissionBake, RowsResolveTheirNamesPointsAndRules) {
    const Mission mission = ParseMission(Described(kLookout + R"(
row person guard
 outfit random
 tough Proper_24_1
 prop pistol_01
 tag Target
 group 2
 at b03.market_2 + 1 0 -0.5
 facing 90
 do 0 A_M_idle_01
 do E_1 RunTo:b03.market_3/A_M_pistol_run_01
 do E_saved SendEvent:@guard*E_1
 do N_1.5 Attack:M_pistolshoot_stand_01/M_bunker_idle_01
row trigger:box gate
 at b03.market_4
 event E_saved
row walkpath stroll
 target @lookout
 duration 8
 delay 0
 wake og_time_used>=30
 via b03.roof_lookout b03.market_1
)"),
                                         "missions/test.mission", RealWorld());
    // The rows are indexed below, so a wrong count has to stop the test here.
    ASSERT_EQ(mission.rows.size(), 4u);
    const SpawnRow& guard = mission.rows[1];
    // Shows the defaults and the rewriting in one row. Outfit "random" is stored as
    // CharacterInfo_000, group 2 as "2.0", and a row without a wake line gets og_time_used>=-1.
    // market_2 at 62.00_0.10_88.00 plus 1 0 -0.5 gives 63.00_0.10_87.50. IDs follow the order of
    // the rows, so @guard, the second row, becomes MissionInfo_add01_SpawnInfo_002.
    EXPECT_EQ(guard, (SpawnRow{"MissionInfo_add01_SpawnInfo_002", "MissionInfo_add01", "CharacterInfo_000",
                               "Proper_24_1", "items/man/man", "pistol_01", "Target", "2.0", "63.00_0.10_87.50",
                               "0.00_90.00_0.00", "og_time_used>=-1",
                               // NOLINTNEXTLINE(bugprone-suspicious-missing-comma): one rule list, split to fit
                               "0-A_M_idle_01-True,E_1-RunTo:b03.market_3/A_M_pistol_run_01-True,"
                               "E_saved-SendEvent:MissionInfo_add01_SpawnInfo_002*E_1-True,"
                               "N_1.5-Attack:M_pistolshoot_stand_01/M_bunker_idle_01-True",
                               "{\"parentPath\":\"\"}"}));
    // Column 12 holds the settings that depend on the kind of row. For a shooter, pitch becomes
    // the x limit, yaw the y limit and look the starting angles, each written with two decimals.
    EXPECT_EQ(mission.rows[0][12],
              "{\"xRotationLimit\":\"5.00_40.00\",\"yRotationLimit\":\"20.00_80.00\",\"defaultLocalEulers\":"
              "\"15.00_47.00_0.00\",\"parentPath\":\"\"}");
    EXPECT_EQ(mission.rows[2][12], "{\"eventTrigger\":\"E_saved\",\"parentPath\":\"\"}");
    // The walk path is the fourth row and names no template, so its path takes the row's own ID.
    // The row and the path template must agree on this name, since it is the link between them.
    EXPECT_EQ(mission.rows[3][4], "items/PathOperators/_MissionInfo_add01_SpawnInfo_004_WalkPathOperator");
    EXPECT_EQ(
        mission.rows[3][12],
        "{\"targetId\":\"MissionInfo_add01_SpawnInfo_001\",\"duration\":\"8\",\"delay\":\"0\",\"parentPath\":\"\"}");
    // The two points after "via" become the two nodes of one template, kept beside the rows.
    ASSERT_EQ(mission.paths.size(), 1u);
    EXPECT_EQ(mission.paths[0].name, "_MissionInfo_add01_SpawnInfo_004_WalkPathOperator");
    EXPECT_EQ(mission.paths[0].nodes.size(), 2u);
}

// Each case is built to meet one refusal. Some rows are left incomplete on purpose: a bad value is
// refused where it is read, before the parser asks for the fields that are still absent.
TEST(MissionBake, ABadDescriptionIsRefusedWithItsLineAndReason) {
    const std::string person = "row person p\n outfit random\n tough Normal\n group 2\n at b03.market_1\n";
    struct Case {
        std::string text;
        std::string reason;
    };
    const Case cases[] = {
        {"blocks b03\n", "starts with \"mission <ID>\""},
        {Described("colour red\n"), "test.mission:4: unknown mission field \"colour\""},
        {Described("row person p\n outfit CharacterInfo_999\n"), "no outfit \"CharacterInfo_999\""},
        {Described("row person p\n tough Proper_11_1\n"), "no toughness"},
        {Described("row person p\n prop banana_01\n"), "no hand prop"},
        {Described("row person p\n group 10\n"), "a group is 1 to 9, or 99"},
        {Described("row person p\n at b04.market_1\n"), "block \"b04\" of point \"b04.market_1\" is not loaded"},
        {Described("row person p\n at b03.nowhere\n"), "block \"b03\" has no point \"nowhere\""},
        {Described(person + " do 0 RunTo:b03.fountain\n"), "has no point \"fountain\""},
        {Described(person + " do 0 Attack:M_assaultshoot_stand_01\n"), "Attack needs two clips"},
        {Described(person + " do 0 ShowWarning:Look out\n"), "there is no warning \"Look out\""},
        {Described(person + " do 0 ShowWarning:TIME-LEFT\n"), "no ',', '-' or single quote"},
        {Described(person + " do 0 A_M_dance_01\n"), "there is no clip"},
        {Described(person + " do 0 Teleport\n"), "there is no person state \"Teleport\""},
        {Described(person + " do soon Idle\n"), "\"soon\" is no event"},
        {Described(person + " do 1.5.2 Idle\n"), "\"1.5.2\" is no event"},
        {Described(person + " do 1e3 Idle\n"), "\"1e3\" is no event"},
        {Described(person + " do N_.5x Idle\n"), "\"N_.5x\" is no alert delay"},
        {Described(person + " do E_go Idle\n"), ":9: nothing sends \"E_go\""},
        {Described(person + " do 0 Kill:@nobody\n"), "no row is named \"nobody\""},
        {Described(person + " wake og_time_used>-1\n"), "wake condition"},
        {Described(person + " tag Target\n prop phone_01\n wake og_time_used>=9999\n"), "sleeps for ever"},
        {Described(kLookout + "row person p\n outfit CharacterInfo_212\n tough Normal\n group 2\n tag Target\n at "
                              "b03.roof_lookout + -30 -9.5 -30\n"),
         "never comes within the shooter's aim limits"},
        {Described("row person p\n outfit random\n tough Normal\n group 2\n"), "the row needs a place"},
        {Described("row shooter s\n at b03.roof_lookout\n pitch 1 2\n"), "needs its pitch, yaw and look"},
        // Turned round, the lookout's first view falls on its own roof a few metres away.
        {Described("row shooter s\n at b03.roof_lookout\n pitch 5 40\n yaw -180 180\n look 15 225 0\n"),
         ":4: the first view from this shooting position meets a building 5 m away"},
        {Described("row person p\nrow person p\n"), "two rows are named \"p\""},
        {Described("row tank\n"), "unknown row kind \"tank\""},
        {Described("row person p\n at b03.market_1 as 50.0_0.1_76\n"), "is not the position 50.00_0.10_75.00"},
        {"mission MissionInfo_add01\nblocks b03\nwin og_time_used=3\n", "win condition"},
        {"mission MissionInfo_add01\nblocks b03\nlose TMP_TAG>=1\n", "TMP_TAG is compared with \"==\" only"},
        {"mission MissionInfo_add01\nblocks b99\n", "the city has no block \"b99\""},
        {Described("row car:Vehicles_01 c\n at b03.market_2\n" + person +
                   " tag Target\n ride @c.V02:Body/Dummy_v02_1\n"),
         ":6: the wanted target is photographed where it stands and rides in nothing"},
        {Described(person + " tag Target\nrow clone k\n count 2\n of @p\n"),
         "a cloned wanted target needs a fixed outfit"},
        {Described("row car:Vehicles_01 c\n at b03.market_2\n wake og_time_used>=12\n" + person +
                   " ride @c.V02:Body/Dummy_v02_1\n"),
         "this passenger wakes on \"og_time_used>=-1\", before its vehicle is there (\"og_time_used>=12\")"},
        {Described("row walkpath w\n target none\n duration 5\n via b03.market_1\n"), "two points or more"},
        {Described("row person p\n outfit random\n tough Normal\n group 2\n at b03.roof_lookout + 0 -9.5 -3\n"),
         "20.90_0.10_49.70 stands inside a building"},
        {Described("row person p\n outfit random\n tough Normal\n group 2\n at b03.market_1 + 0 3 0\n"),
         "50.00_3.10_75.00 floats above the ground"},
        {Described("row drum d\n at b03.roof_lookout + 0 -9.5 -3\n"), "stands inside a building"},
        {Described("row walkpath w\n target none\n duration 5\n via b03.market_1 b03.market_2+1+0\n"),
         "\"b03.market_2+1+0\" is no path point"},
    };
    // Matching a part of the message leaves the rest of its wording free. The description is
    // printed on failure because the cases share this one line.
    for (const auto& c : cases) EXPECT_THAT(ErrorOf(c.text), HasSubstr(c.reason)) << c.text;
    // The points that the city lays along its pavements and on its roofs are as good as the named ones.
    EXPECT_EQ(ErrorOf(Described(person + " do 0 WalkTo:b03.0_0\n do 5 RunTo:b03.roof_1\n")), "accepted");
    // A marksman stands on the lookout's roof, and props parked asleep at the origin stand nowhere.
    EXPECT_EQ(
        ErrorOf(Described("row person p\n outfit random\n tough Normal\n group 2\n at b03.roof_lookout + 0 -1.2 -3\n")),
        "accepted");
    // The same wake time is refused above for a tagged person, because a target that never wakes
    // could not be shot. For a drum it is allowed.
    EXPECT_EQ(ErrorOf(Described("row drum d\n at 0 0 0\n wake og_time_used>=9999\n")), "accepted");
    // A wanted target with a look of its own may be copied; one of several targets may ride.
    EXPECT_EQ(ErrorOf(Described("row person p\n outfit CharacterInfo_212\n tough Normal\n group 2\n tag Target\n at "
                                "b03.market_1\nrow clone k\n count 2\n of @p\n")),
              "accepted");
}

// A mission with a single target must let the player tell that target from the other people, by an
// outfit nobody else has or can be given, or by a prop nobody else holds. CharacterInfo_212 passes
// beside a random passer-by because the random pool does not hand it out; CharacterInfo_19_R fails
// because the pool may.
TEST(MissionBake, TheWantedTargetIsToldApartByHisOwnLookOrWhatHeHolds) {
    // The extra lines are appended last, so they become further fields of this row, or start new
    // rows if they begin with "row".
    const auto bystander = [](const std::string& outfit, const std::string& extra) {
        return "row person b\n outfit " + outfit + "\n tough Normal\n group 3\n at b03.market_2\n" + extra;
    };
    const auto wanted = [](const std::string& outfit, const std::string& extra) {
        return "row person w\n outfit " + outfit + "\n tough Normal\n group 2\n tag Target\n at b03.market_1\n" + extra;
    };
    struct Case {
        std::string rows;
        bool accepted;
    };
    const Case cases[] = {
        {wanted("CharacterInfo_212", "") + bystander("random", ""), true},
        // A passer-by in the same look, or a look that the random pool may hand to anyone.
        {wanted("CharacterInfo_212", "") + bystander("CharacterInfo_212", ""), false},
        {wanted("random", "") + bystander("random", ""), false},
        {wanted("CharacterInfo_19_R", "") + bystander("random", ""), false},
        // What he holds tells him apart, unless another holds the same.
        {wanted("random", " prop briefcase_01\n") + bystander("random", ""), true},
        {wanted("CharacterInfo_212", " prop phone_01\n") + bystander("CharacterInfo_212", ""), true},
        {wanted("random", " prop phone_01\n") + bystander("random", " prop phone_01\n"), false},
    };
    for (const auto& c : cases) {
        const std::string error = ErrorOf(Described(c.rows));
        if (c.accepted) {
            EXPECT_EQ(error, "accepted") << c.rows;
        } else {
            EXPECT_THAT(error, HasSubstr(":4: the wanted target looks like others")) << c.rows;
        }
    }
    // With several targets there is no photo to match.
    EXPECT_EQ(ErrorOf(Described(wanted("random", "") + bystander("random", " tag Target\n"))), "accepted");
}

// At 30 m above market_1 the helicopter is excused from the rule about floating, but it is still
// held to the rule about buildings. Both halves are checked so that the exemption does not grow to
// cover the second rule.
TEST(MissionBake, AHelicopterMayHoverWhereOtherVehiclesMayNot) {
    EXPECT_EQ(ErrorOf(Described("row car:helicopter_01 h\n at b03.market_1 + 0 30 0\n")), "accepted");
    EXPECT_THAT(ErrorOf(Described("row car:Vehicles_01 c\n at b03.market_1 + 0 30 0\n")),
                HasSubstr("floats above the ground"));
    EXPECT_THAT(ErrorOf(Described("row car:helicopter_01 h\n at b03.roof_lookout + 0 -9.5 -3\n")),
                HasSubstr("stands inside a building"));
}

TEST(MissionBake, TargetsInVehiclesRideOneToAVehicleAndPassWithinSight) {
    // Two lines long, so the first rider's seven lines run from 6 to 12 and the second rider
    // begins at 13, the line the refusal names.
    const std::string car = "row car:Vehicles_01 c\n at b03.market_2\n";
    // A second target on foot, so that the rider is not the one wanted target of the mission.
    const std::string bystander =
        "row person b\n outfit random\n tough Normal\n group 2\n tag Target\n at b03.market_4\n";
    // The rider's own "at" is market_2, but its visibility is judged by where the vehicle goes. In
    // the last case below the row is the same and only the drive is changed, and the target is
    // refused.
    const auto rider = [](const std::string& name) {
        return "row person " + name + "\n outfit CharacterInfo_212\n tough Normal\n group 2\n tag Target\n at " +
               "b03.market_2\n ride @c.V02:Body/Dummy_v02_1\n";
    };
    EXPECT_THAT(ErrorOf(Described(car + rider("p") + rider("q"))),
                HasSubstr(":13: a second target rides this vehicle"));
    // A shooter that sees only the north of the market; the car starts out of sight and drives into it.
    const std::string north = "row shooter s\n at b03.roof_lookout\n pitch 0 40\n yaw 20 40\n look 15 30 0\n";
    // This car replaces the one at market_2, from where its bearing of about 49 degrees would also
    // lie outside the shooter's 20 to 40.
    const std::string away = "row car:Vehicles_01 c\n at b03.1_0\n";
    const std::string drive = "row drivepath d\n target @c\n duration 10\n via b03.1_0 ";
    // market_4 lies at a bearing of about 36 degrees from the lookout, inside the limits of 20 to
    // 40, so the drive brings the rider into view. The other drive moves the car just 5 m along z
    // and leaves it out of sight. Path points carry their offset as three numbers joined by plus
    // signs, x, y and z.
    EXPECT_EQ(ErrorOf(Described(north + away + rider("p") + bystander + drive + "b03.market_4\n")), "accepted");
    EXPECT_THAT(ErrorOf(Described(north + away + rider("p") + bystander + drive + "b03.1_0+0+0+5\n")),
                HasSubstr("never comes within the shooter's aim limits"));
}

TEST(MissionBake, AnEarlierDesignIsStatedFirstAndTheLaterOneReplacesIt) {
    const auto folder = std::filesystem::path(testing::TempDir()) / "two_designs";
    // Files left by an earlier run that stopped halfway would be baked along with the new ones, so
    // the folder is emptied before use as well as after.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const auto write = [&](const std::string& name, const std::string& text) {
        // The unnamed stream is closed at the end of this statement, so the text is on disk before
        // BakeFolder reads it. Writing the same name again replaces the whole file, which the
        // later steps rely on.
        std::ofstream(folder / (name + ".mission")) << text;
    };
    // Mission 20 stands twice in the layout, with twelve rows each time.
    std::string rows = kLookout;
    // Eleven people and the lookout make the twelve rows that the layout asks for, so the count is
    // right and the test reaches the later checks.
    for (int i = 0; i < 11; ++i)
        rows += fmt::format("row person p{}\n outfit random\n tough Normal\n group 3\n at b03.market_1\n", i);
    write("MissionInfo_20", Described(rows, "MissionInfo_20"));
    // The inner handler checks the message and throws the error on, because EXPECT_THROW has to
    // see it leave the statement. Swallowing it there would make the test fail.
    EXPECT_THROW(
        try { BakeFolder(folder, RealWorld()); } catch (const DescriptionError& error) {
            EXPECT_THAT(error.what(), HasSubstr("needs its earlier design, MissionInfo_20.first.mission"));
            throw;
        },
        DescriptionError);
    // Changes the place of the first person only, since find stops at the first match. That makes
    // the two designs differ while their row counts stay equal.
    std::string earlier = rows;
    earlier.replace(earlier.find("market_1"), 8, "market_4");
    // The header is written out here because Described would add a win line, and an earlier design
    // may give nothing but its rows and blocks.
    write("MissionInfo_20.first", "mission MissionInfo_20\nblocks b03,c01\n" + earlier);
    // The composition of each design is checked against its own line; this one holds for neither, which
    // shows that the earlier file is read as the earlier design.
    try {
        BakeFolder(folder, RealWorld());
        // Reached only if no error was thrown; without it an accepted folder would pass unnoticed.
        ADD_FAILURE() << "accepted";
    } catch (const DescriptionError& error) {
        EXPECT_THAT(error.what(),
                    HasSubstr("MissionInfo_20.first.mission: the rows of MissionInfo_20.first are made up"));
    }
    // The composition is still wrong, yet the reward line is what must be reported, so the mission
    // fields of an earlier design are judged before its rows are counted up by kind.
    write("MissionInfo_20.first", "mission MissionInfo_20\nblocks b03,c01\nreward 5\n" + earlier);
    try {
        BakeFolder(folder, RealWorld());
        ADD_FAILURE() << "accepted";
    } catch (const DescriptionError& error) {
        EXPECT_THAT(error.what(), HasSubstr("an earlier design gives rows and blocks only"));
    }
    std::filesystem::remove_all(folder);
}

TEST(MissionBake, NoPersonMayHurtThePlayerByTheAttackOfItsToughness) {
    // Only a killer's rule, a rocket or a lose condition may defeat the player, so every toughness that
    // the game ships attacks with 0, and a row that named an armed one would be refused.
    EXPECT_TRUE(RealWorld().armed.empty());
    // A copy, because the shared world is constant and other tests read it. ErrorOf cannot serve
    // here, as it parses against the shared world.
    World world = RealWorld();
    world.armed.insert("Proper_24_1");
    const std::string text =
        Described("row person p\n outfit random\n tough Proper_24_1\n group 2\n at b03.market_1\n");
    try {
        ParseMission(text, "missions/test.mission", world);
        ADD_FAILURE() << "accepted";
    } catch (const DescriptionError& error) {
        EXPECT_THAT(error.what(), HasSubstr("test.mission:6: toughness \"Proper_24_1\" attacks the player"));
    }
}

// Yaw limits are relative to the facing and must be compared the short way round. With a facing of
// 270, the target at -1, 15 has a bearing of about 356, which is 86 to one side. The one at -1,
// -15 lies near 184, which is 86 to the other. The one at 15, 1 lies near 86, almost straight
// behind, and falls outside the limits of 100.
TEST(MissionBake, AShooterTurnsWithinHalfARoundOfItsFacing) {
    // From the lookout the street runs both ways; the position faces west, and the limits reach either end.
    const std::string corner =
        "row shooter s\n at b03.roof_lookout\n facing 270\n pitch 0 80\n yaw -100 100\n look 10 40 0\n";
    const std::string target = "row person p\n outfit CharacterInfo_212\n tough Normal\n group 2\n tag Target\n";
    EXPECT_EQ(ErrorOf(Described(corner + target + " at b03.roof_lookout + -1 -9.5 15\n")), "accepted");
    EXPECT_EQ(ErrorOf(Described(corner + target + " at b03.roof_lookout + -1 -9.5 -15\n")), "accepted");
    EXPECT_THAT(ErrorOf(Described(corner + target + " at b03.roof_lookout + 15 -9.5 1\n")),
                HasSubstr("never comes within the shooter's aim limits"));
    // The view reads its angles back within half a turn, so a limit beyond that could never be reached.
    EXPECT_THAT(ErrorOf(Described("row shooter s\n at b03.roof_lookout\n yaw -188 8\n")),
                HasSubstr("yaw limits lie within -180 and 180 of the position's facing"));
}

// Where the player stands depends on whether the walk has happened by the time the gunman wakes,
// so the checker has to put two wake conditions in order. If the gunman wakes on the walk's
// condition or a later one, he is judged from the end of the walk.
TEST(MissionBake, ATargetIsWithinTheAimLimitsFromWhereThePlayerHasWalkedWhenItWakes) {
    // The player walks up the pavement from 1_4 to 1_8 after the first kill; a gunman at 1_6 is ahead of
    // him at the start and behind him once he has walked.
    const std::string street =
        "row shooter s\n at b03.1_4 + 0 1.6 0\n facing 0\n pitch -8 10\n yaw -30 30\n look 1 0 0\n";
    const std::string walk = "row walkpath w\n target @s\n duration 6\n via b03.1_4+0+1.6+0 b03.1_8+0+1.6+0\n";
    const auto gunman = [](const std::string& wake) {
        return "row person g\n outfit CharacterInfo_212\n tough Normal\n group 2\n tag Target\n at b03.1_6\n wake " +
               wake + "\n";
    };
    struct Case {
        std::string walkWake, gunmanWake;
        bool accepted;
    };
    // With the walk at the first kill, a gunman who wakes at the start is seen in time, while one
    // who wakes at the first or second kill is already behind the player. With the walk at the
    // third kill, waking at the second is early enough. A time and a kill count cannot be put in
    // order, so the last pair is accepted.
    const Case cases[] = {
        {"group_2_killed>=1", "og_time_used>=-1", true},   {"group_2_killed>=1", "group_2_killed>=1", false},
        {"group_2_killed>=1", "group_2_killed>=2", false}, {"group_2_killed>=3", "group_2_killed>=2", true},
        {"og_time_used>=10", "og_time_used>=20", false},   {"og_time_used>=10", "group_2_killed>=1", true},
    };
    for (const auto& c : cases) {
        // The walk path comes last and its text has no wake line, so the wake condition appended
        // here belongs to it and not to the gunman.
        const std::string error =
            ErrorOf(Described(fmt::format("{}{}{} wake {}\n", street, gunman(c.gunmanWake), walk, c.walkWake)));
        if (c.accepted) {
            EXPECT_EQ(error, "accepted") << c.walkWake << " / " << c.gunmanWake;
        } else {
            // The position in the message is where the player stands after the walk, which shows
            // that the refusal was not reckoned from his starting point.
            EXPECT_THAT(error, HasSubstr("never comes within the shooter's aim limits from 23.90_1.75_67.50"))
                << c.walkWake << " / " << c.gunmanWake;
        }
    }
}

// Tests sight as a second step after the aim limits. The yaw range of 0 to 150 is wide enough to
// take in the places used, so the buildings decide the outcome.
TEST(MissionBake, ATargetWithinTheAimLimitsMustAlsoComeOutFromBehindTheBuildings) {
    // From the market lookout, turned wide: the far pavement at 2_3 lies behind the houses east of the
    // market, 2_4 beyond them down the open cross street.
    const std::string lookout = "row shooter s\n at b03.roof_lookout\n pitch 0 40\n yaw 0 150\n look 15 47 0\n";
    const auto gunman = [](const std::string& place, const std::string& rules) {
        return "row person g\n outfit CharacterInfo_212\n tough Normal\n group 2\n tag Target\n at " + place + "\n" +
               rules;
    };
    struct Case {
        std::string place, rules;
        bool accepted;
    };
    // Where a target walks counts as well as where it starts: from the hidden 2_3, a walk to the
    // open 2_4 is enough, and a walk to 2_5, which is hidden too, is not.
    const Case cases[] = {
        {"b03.2_3", "", false},
        {"b03.2_4", "", true},
        {"b03.2_3", " do 0 WalkTo:b03.2_4\n", true},
        {"b03.2_3", " do 0 WalkTo:b03.2_5\n", false},
        {"b03.market_1", "", true},
    };
    for (const auto& c : cases) {
        const std::string error = ErrorOf(Described(lookout + gunman(c.place, c.rules)));
        if (c.accepted) {
            EXPECT_EQ(error, "accepted") << c.place << " " << c.rules;
        } else {
            EXPECT_THAT(error, HasSubstr("but a building hides him wherever he goes")) << c.place << " " << c.rules;
        }
    }
}

TEST(MissionBake, PathsAreWrittenOnceAndBorrowedOnlyWhenSomeRowWritesThem) {
    // Parses the descriptions in order and then assembles them, so a refusal from either stage is
    // returned. The message is copied into a string because the text behind what() does not
    // outlive the handler.
    const auto refusal = [](const std::vector<std::string>& texts) {
        std::vector<Mission> missions;
        try {
            for (const auto& text : texts) missions.push_back(ParseMission(text, "missions/test.mission", RealWorld()));
            Assemble(missions, RealWorld());
        } catch (const DescriptionError& error) {
            return std::string(error.what());
        }
        return std::string("accepted");
    };
    // add01's three rows: a shooter, a target and a walk path that moves the shooter.
    const std::string rows =
        kLookout +
        "row person p\n outfit CharacterInfo_212\n tough Normal\n group 2\n tag Target\n at b03.market_1\n"
        "row walkpath w\n target @lookout\n duration 5\n";
    const std::string borrow = " template MissionInfo_09_SpawnInfo_005\n";
    const std::string write = borrow + " via b03.roof_lookout b03.roof_lookout+0+0+4\n";
    // The composition of add01 asks for a person where the walk path stands; only the paths matter here.
    EXPECT_THAT(refusal({Described(rows + borrow)}), HasSubstr("no row writes the path _MissionInfo_09_SpawnInfo_005"));
    // Parsing alone is enough here, since the names and nodes of a written path are settled before
    // the missions are assembled.
    const Mission written = ParseMission(Described(rows + write), "missions/test.mission", RealWorld());
    ASSERT_EQ(written.paths.size(), 1u);
    EXPECT_EQ(written.paths[0].name, "_MissionInfo_09_SpawnInfo_005_WalkPathOperator");
    EXPECT_DOUBLE_EQ(written.paths[0].nodes[1].z, written.paths[0].nodes[0].z + 4);
    EXPECT_EQ(written.rows[2][4], "items/PathOperators/_MissionInfo_09_SpawnInfo_005_WalkPathOperator");
    // The template is the operator itself: a walk path moves the shooter along its own path's nodes.
    const auto json = nlohmann::json::parse(PathTemplateJson(written.paths[0]));
    EXPECT_EQ(json.at("components").at("WalkPathOperator").at("tweenPath"), ".");
    EXPECT_EQ(json.at("components").at("TweenPath").at("nodes").size(), 2u);
    EXPECT_EQ(json.at("children").size(), 2u);
    // Two missions may share a path by name, but one row has to own its points. Both descriptions
    // here carry the same "via" line, so the name would have two owners.
    EXPECT_THAT(refusal({Described(rows + write), Described(rows + write, "MissionInfo_02")}),
                HasSubstr("the path _MissionInfo_09_SpawnInfo_005_WalkPathOperator is written twice"));
}

// Checks the rules that Assemble holds against fixed data: which missions exist, how many rows
// each has, of which kinds, and which cells may not change. ParseMission accepts these texts, so
// ErrorOf would not show the refusals.
TEST(MissionBake, TheCampaignRefusesWhatContradictsItsFixedRowsAndLayout) {
    const std::string target =
        "row person p\n outfit CharacterInfo_212\n tough Normal\n group 2\n tag Target\n at b03.market_1\n";
    const auto refusal = [](const std::string& text) {
        try {
            Assemble({ParseMission(text, "missions/test.mission", RealWorld())}, RealWorld());
        } catch (const DescriptionError& error) {
            return std::string(error.what());
        }
        return std::string("accepted");
    };
    // add01 has three rows: a shooter and two people, one of them the target.
    const std::string bystander = "row person q\n outfit random\n tough Normal\n group 3\n at b03.market_2\n";
    // The accepted case comes first as the baseline, and each later one departs from it in a
    // single respect. Leaving out the bystander gives two rows instead of three; a barrier in his
    // place keeps the count but turns one person into a road item.
    EXPECT_EQ(refusal(Described(kLookout + target + bystander)), "accepted");
    EXPECT_THAT(refusal(Described(kLookout + target)), HasSubstr("has 3 rows, not 2"));
    EXPECT_THAT(refusal(Described(kLookout + target + "row barrier b\n at b03.market_3\n")),
                HasSubstr("made up wrongly: people 1 instead of 2, road 1 instead of 0"));
    EXPECT_THAT(refusal(Described("energy 2\n" + kLookout + target + bystander)),
                HasSubstr("energy_cost of MissionInfo_add01 is fixed as \"1\", not \"2\""));
    EXPECT_THAT(refusal(Described(kLookout + target + bystander, "MissionInfo_200")),
                HasSubstr("no mission MissionInfo_200"));
}

// A mission can name another whose rows it takes over. The rows are stored a second time under the
// borrower's ID, so both missions have a full set in the table.
TEST(MissionBake, AMissionThatSharesAnothersRowsTakesThemUnderItsOwnKeys) {
    const auto folder = std::filesystem::path(testing::TempDir()) / "shared_rows";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const auto write = [&](const std::string& name, const std::string& text) {
        std::ofstream(folder / (name + ".mission")) << text;
    };
    const std::string rows = kLookout +
                             "row person p\n outfit CharacterInfo_212\n tough Normal\n group 2\n tag Target\n at "
                             "b03.market_1\nrow person q\n outfit random\n tough Normal\n group 3\n at "
                             "b03.market_2\n";
    // The lending mission gives the three rows, and the borrowing one has a header only. Three
    // rows for each of the two missions make the six expected below.
    write("MissionInfo_02", Described(rows, "MissionInfo_02"));
    write("MissionInfo_add01", "mission MissionInfo_add01\nrows MissionInfo_02\nblocks b03\nwin TMP_TAG==\"Target\"\n");
    const Campaign baked = BakeFolder(folder, RealWorld());
    ASSERT_EQ(baked.spawnRows.size(), 6u);
    // The first three rows belong to MissionInfo_02 and the next three to MissionInfo_add01.
    // Columns 0 and 1, the row ID and the mission ID, both begin with the mission's name, so
    // exchanging that prefix must give exactly the borrowed row, with the other eleven columns
    // unchanged.
    for (std::size_t i = 0; i < 3; ++i) {
        SpawnRow renamed = baked.spawnRows[i];
        for (std::size_t column = 0; column < 2; ++column)
            renamed[column].replace(0, std::string("MissionInfo_02").size(), "MissionInfo_add01");
        EXPECT_EQ(renamed, baked.spawnRows[i + 3]);
    }

    // The same file is now given rows of its own beside the "rows" line, which would leave two
    // sources for one mission's rows.
    write("MissionInfo_add01", "mission MissionInfo_add01\nrows MissionInfo_02\nblocks b03\n" + rows);
    EXPECT_THROW(
        try { BakeFolder(folder, RealWorld()); } catch (const DescriptionError& error) {
            EXPECT_THAT(error.what(), HasSubstr("shares another's rows has none of its own"));
            throw;
        },
        DescriptionError);
    std::filesystem::remove_all(folder);
}

// Range is checked by CheckRange, apart from parsing, because a path may be written by a different
// mission and is known only once they have been read together.
TEST(MissionBake, AssaultAndPistolTargetsStartWithinTheGunsRangeOfThePlayer) {
    // From the lookout, market_1 is 38 m away and market_4 64 m.
    const auto header = [](const std::string& weapon) {
        return "mission MissionInfo_add01\nweapon " + weapon + "\nblocks b03,c01\nwin TMP_TAG==\"Target\"\n";
    };
    const auto target = [](const std::string& at) {
        return "row person p\n outfit CharacterInfo_212\n tough Normal\n group 2\n tag Target\n at " + at + "\n";
    };
    // Half a minute in, when the targets have been seen from the roof.
    const std::string walk = "row walkpath w\n target @lookout\n duration 8\n delay 0\n wake og_time_used>=30\n";
    // The first mission is measured, with the paths that all of them write.
    const auto refusal = [](const std::vector<std::string>& texts) {
        try {
            std::vector<Mission> missions;
            for (const auto& text : texts) missions.push_back(ParseMission(text, "missions/test.mission", RealWorld()));
            // The map points into the missions, so it is filled only after the vector has stopped
            // growing; a later push_back could move them and leave the pointers dangling. If a
            // name came twice, emplace would keep the first.
            std::map<std::string, const PathTemplate*> paths;
            for (const auto& mission : missions)
                for (const auto& path : mission.paths) paths.emplace(path.name, &path);
            CheckRange(missions[0], missions[0].cells.at("weapon_type"), paths);
        } catch (const DescriptionError& error) {
            return std::string(error.what());
        }
        return std::string("accepted");
    };
    struct Case {
        std::vector<std::string> texts;
        std::string refused;  // empty: accepted
    };
    const Case cases[] = {
        {{header("assault") + kLookout + target("b03.market_1")}, ""},
        {{header("pistol") + kLookout + target("b03.market_1")}, ":10: the pistol fights within 35 m"},
        {{header("assault") + kLookout + target("b03.market_4")},
         "the assault rifle fights within 60 m, and the target at 58.00_0.10_104.00 starts 63.9 m"},
        {{header("roduza") + kLookout + target("b03.market_4")}, ""},
        // The player is walked down into the market, past the far end of which the target starts.
        {{header("assault") + kLookout + target("b03.market_4") + walk +
          " via b03.roof_lookout b03.market_1+0+1.6+0\n"},
         ""},
        // The same walk on a path that another mission writes, looked up when the campaign is put together.
        {{header("assault") + kLookout + target("b03.market_4") + walk + " template MissionInfo_09_SpawnInfo_005\n",
          Described(kLookout + target("b03.market_1") + walk +
                        " template MissionInfo_09_SpawnInfo_005\n via b03.roof_lookout b03.market_1+0+1.6+0\n",
                    "MissionInfo_02")},
         ""},
        // A placer's copies start on every spot of its group.
        {{header("pistol") + kLookout + target("b03.market_1 + -10 0 -10") +
          "row marker near\n at b03.market_1 + -10 0 -10\nrow marker far\n at b03.market_4\n positions 1\n"
          "row clone c\n count 1\n of @p\n positions 1\n"},
         ":18: the pistol fights within 35 m, and the target at 58.00_0.10_104.00"},
    };
    for (const auto& c : cases) {
        const std::string error = refusal(c.texts);
        if (c.refused.empty()) {
            EXPECT_EQ(error, "accepted") << c.texts[0];
        } else {
            EXPECT_THAT(error, HasSubstr(c.refused)) << c.texts[0];
        }
    }
    // Without a path of its own the player rides: the gunmen along the road are measured from the drive.
    const std::string ride = "row car:Vehicles_01Player car\n at b03.1_0\nrow drivepath d\n target @car\n duration 9\n";
    // The drive to 1_1 hardly shortens the way to 1_12, while the drive to 1_10 brings the player
    // within the rifle's 60 m. The road is measured along the drive, not just at its start.
    EXPECT_THAT(refusal({header("assault") + ride + " via b03.1_0 b03.1_1\n" + target("b03.1_12")}),
                HasSubstr("starts 90.0 m from the player"));
    EXPECT_EQ(refusal({header("assault") + ride + " via b03.1_0 b03.1_10\n" + target("b03.1_12")}), "accepted");
}

TEST(MissionBake, TalliesCountTheStoredRowsRuleByRuleAndNameValuesOutsideTheirList) {
    // Fills the columns that the tallies here do not vary with fixed values. The prop is one of
    // them, so each stored person adds one to knife_01.
    const auto person = [](const std::string& id, const std::string& outfit, const std::string& toughness,
                           const std::string& wake, const std::string& rules) {
        return SpawnRow{
            id,      "MissionInfo_add01", outfit, toughness, "items/man/man",        "knife_01", "Target", "2.0",
            "0_0_0", "0.00_0.00_0.00",    wake,   rules,     "{\"parentPath\":\"\"}"};
    };
    Campaign campaign;
    // Of the two statements for 001 the second counts, so CharacterInfo_212 is tallied once and
    // CharacterInfo_215 not at all. That leaves two stored people and a trigger, which is why
    // knife_01 is expected twice although three people are written here.
    campaign.spawnRows = {
        // Stated twice: the later statement is the stored row.
        person("MissionInfo_add01_SpawnInfo_001", "CharacterInfo_215", "Normal", "og_time_used>=-1", ""),
        person("MissionInfo_add01_SpawnInfo_002", "CharacterInfo_999", "Proper_50_2",
               "group_2_killed>=1&&og_time_used>=5",
               "0-A_M_idle_01-True,N_0-RunTo:b02.1_3/A_M_run_02-True,E_1+2-Disappear-True,"
               "E_1-ShowWarning:TIME LEFT 5s-True"),
        person("MissionInfo_add01_SpawnInfo_001", "CharacterInfo_212", "Normal", "og_time_used>=-1", ""),
        SpawnRow{"MissionInfo_add01_SpawnInfo_003", "MissionInfo_add01", "", "", "items/EventTriggerBox", "", "", "",
                 "0_0_0", "0.00_0.00_0.00", "og_time_used>=-1", "",
                 "{\"eventTrigger\":\"E_kill\",\"parentPath\":\"\"}"},
    };
    // The cells below must stand in the order of these names, since the names are what give each
    // cell its meaning.
    campaign.missionColumns = {
        "ID",       "time", "powerup_lmt", "damage_lmt",       "reload_lmt",  "zoom_lmt",    "stability_lmt",
        "cart_lmt", "name", "description", "description_fail", "win_trigger", "lose_trigger"};
    campaign.missionRows = {{"MissionInfo_add01", "3599.0", "item05", "0", "30", "0", "0", "0", "HOLD-UP", "One\nTwo",
                             "Aim.", "TMP_TAG==\"Target\"", ""}};

    const auto lines = CompareTallies(campaign);
    // A value without a line is reported by name and returned as -1, -1, which matches no case, so
    // the search goes on to the next case without a crash.
    const auto find = [&](std::string_view tally, std::string_view value) {
        for (const auto& line : lines)
            if (line.tally == tally && line.value == value) return std::pair{line.aim, line.ours};
        ADD_FAILURE() << tally << " " << value << " is not counted";
        return std::pair{-1, -1};
    };
    struct Case {
        std::string_view tally, value;
        int aim, ours;
    };
    // The third figure is the aim, which does not depend on this small campaign; the last is
    // counted from its rows. Numbers are taken out of a wake condition to get its form, and
    // Proper_50_2 is read as 50 hit points at level 2. E_1+2 counts as "after event" and plain E_1
    // as "event", yet both await E_1, hence 2 there. The clip behind RunTo's slash is not counted
    // as an animation, and a limit of "0" counts as unset where "30" does not.
    const Case cases[] = {
        {"outfit", "CharacterInfo_212", 85, 1},
        {"outfit", "CharacterInfo_215", 36, 0},
        {"outfit", "CharacterInfo_999", 0, 1},  // a whole tally names what it does not list
        {"toughness kind", "Normal", 340, 1},
        {"toughness level", "2", 131, 1},
        {"hit points", "50", 0, 1},
        {"prop", "knife_01", 55, 2},
        {"wake form", "group_n_killed>=n&&og_time_used>=n", 27, 1},
        {"wake", "og_time_used>=-1", 1250, 2},
        {"rule event", "seconds", 1965, 1},
        {"rule event", "after alert", 434, 1},
        {"rule event", "event", 461, 1},
        {"rule event", "after event", 388, 1},
        {"action", "animation", 522, 1},
        {"action", "RunTo", 669, 1},
        {"point block", "b02", 178, 1},
        {"warning", "TIME LEFT 5s", 8, 1},
        {"awaited event", "E_1", 212, 2},
        {"trigger event", "E_kill", 1, 1},
        {"mission time", "3599.0", 115, 1},
        {"stat unset", "damage_lmt", 47, 1},
        {"stat unset", "reload_lmt", 94, 0},
        {"distinct", "briefings with line breaks", 127, 1},
        {"distinct", "missions without a lose condition", 49, 1},
    };
    for (const auto& c : cases) {
        // Adds the tally and value to a failure message, since the cases share one line and the
        // numbers alone would not tell which of them failed.
        SCOPED_TRACE(fmt::format("{} {}", c.tally, c.value));
        EXPECT_EQ(find(c.tally, c.value), (std::pair{c.aim, c.ours}));
    }
    // The written report must also name an outfit whose aim is 0, so that a value outside the list
    // is visible to whoever reads it.
    EXPECT_THAT(TallyReport(campaign), HasSubstr("CharacterInfo_999"));
}
