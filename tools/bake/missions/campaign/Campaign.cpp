/*
 * Turns a folder of mission descriptions into the mission table, the spawn table and the path
 * templates. LoadWorld first gathers what descriptions may refer to and what the tables must look
 * like; BakeFolder then parses the files against it, and Assemble checks the missions against each
 * other before merging them. Mission cells are filled into a copy of the fixed rows, while spawn
 * rows are laid out in the order of the layout table. A description that breaks a rule stops the
 * whole bake with an exception, so no partly merged campaign is returned.
 */
#include "bake/missions/campaign/Campaign.h"

#include "bake/city/Plan.h"
#include "tables/Csv.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

namespace campaign {
namespace {

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error(fmt::format("cannot read {}", path.string()));
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

CsvTable ReadCsv(const std::filesystem::path& path) {
    return ParseCsv(ReadFile(path), path.filename().string());
}

std::string KindOf(const std::vector<std::string>& row) {
    // Column 4 holds the item's path, and CountKinds reads column 6 for people, so rows need at
    // least those columns.
    const std::string& path = row[4];
    if (path.empty()) return "empty";
    if (path == "items/man/man") return "people";
    // Has to stand before the prefix test below, which would count the spawner as a vehicle.
    if (path == "items/vehicles/CarSpawner01") return "carspawner";
    if (path.starts_with("items/vehicles/")) return "vehicles";
    if (path == "items/ForceAimPosition" || path == "items/RandomAimPosition") return "shooter";
    if (path == "items/road_barrier_01" || path == "items/oildrum_01") return "road";
    if (path == "items/EventTriggerBox" || path == "items/EventTrigger") return "trigger";
    if (path.starts_with("items/PathOperators/")) return "operator";
    if (path == "items/ZRandomCloneItem") return "clone";
    if (path == "items/ZRandomSortItem") return "sort";
    if (path == "items/PositionItem") return "marker";
    if (path.starts_with("items/Easter/")) return "easter";
    if (path.starts_with("items/Soccer/")) return "soccer";
    // Whatever matches nothing above counts as "range", so a new sort of item ends up here until
    // it gets a line of its own.
    return "range";
}

}  // namespace

std::map<std::string, int> CountKinds(const std::vector<std::vector<std::string>>& rows) {
    std::map<std::string, int> counts;
    for (const auto& row : rows) {
        const std::string kind = KindOf(row);
        ++counts[kind];
        // Targets and hostages are counted on top of "people", so the counts can add up to more
        // than the number of rows.
        if (kind == "people" && row[6] == "Target") ++counts["target"];
        if (kind == "people" && row[6] == "Hostage") ++counts["hostage"];
    }
    return counts;
}

// Collects names and limits from the content folder for later checks. A table that cannot be
// opened throws, so a World that is returned has read them all.
World LoadWorld(const std::filesystem::path& content) {
    World world;
    // The city's own plan: the points that its description names and those that its baker lays along
    // every pavement ("2_5") and on the tallest roofs ("roof_3").
    const city::City plan = city::LoadCity(content / "city/city.json");
    for (const auto& block : plan.blocks) {
        world.blocks.insert(block.name);
        for (const auto& point : block.points)
            world.points[block.name][point.name] = {point.position.x, point.position.y, point.position.z};
        for (const auto& building : block.buildings)
            world.buildings[block.name].push_back({building.area.min.x, building.area.min.y, building.area.max.x,
                                                   building.area.max.y, building.roof, building.parapet});
    }
    for (const auto& row : ReadCsv(content / "tables/CharacterInfo.csv").rows) world.outfits.insert(row[0]);

    // The last two arguments keep exceptions on and allow comments in the JSON.
    const auto toughness = nlohmann::json::parse(ReadFile(content / "tables/PropertyInfo.json"), nullptr, true, true);
    // A row is [ID, hit points, attack, rage]; the graded run shares one attack.
    const auto add = [&](const std::string& id, const std::string& attack) {
        world.toughness.insert(id);
        if (attack != "0") world.armed.insert(id);
    };
    for (const auto& list : {"leading", "appended"})
        for (const auto& row : toughness.at(list)) add(row.at(0).get<std::string>(), row.at(2).get<std::string>());
    const auto& run = toughness.at("gradedRun");
    // The lists hold attack as a string, so the shared value is turned into its JSON text to pass
    // through the same comparison with "0".
    const std::string attack = run.at("attack").dump();
    // `hpTo` itself is included: 100 to 300 in steps of 100 makes 3 * 4 = 12 IDs. The step has to
    // be above 0 for the loop to end.
    for (int hp = run.at("hpFrom"); hp <= run.at("hpTo").get<int>(); hp += run.at("hpStep").get<int>())
        for (int grade = 1; grade <= 4; ++grade) add(fmt::format("Proper_{}_{}", hp, grade), attack);

    // Kept as a list and not a map, because the order decides the order of the spawn table and an
    // ID may stand twice.
    for (const auto& row : ReadCsv(content / "tables/SpawnInfo.layout.csv").rows)
        world.layout.emplace_back(row[0], std::stoi(row[1]));

    const CsvTable fixed = ReadCsv(content / "missions/MissionInfo.fixed.csv");
    world.missionColumns = fixed.columns;
    world.missionRows = fixed.rows;

    const CsvTable composition = ReadCsv(content / "missions/composition.csv");
    std::map<std::string, int> designs;
    // Counts the rows of each mission first, since the next loop must know whether a row numbered
    // 1 is the only design or the earlier of several.
    for (const auto& row : composition.rows) ++designs[row[0]];
    for (const auto& row : composition.rows) {
        // A mission with designs 1 and 2 stores them under "<ID>.first" and "<ID>"; a lone design
        // 1 is stored under the plain ID.
        auto& counts = world.composition[designs[row[0]] > 1 && row[1] == "1" ? row[0] + ".first" : row[0]];
        counts.clear();
        // Zeros are left out because CountKinds has no entry for a kind that does not occur, and
        // the two maps are compared as wholes.
        for (std::size_t i = 3; i < composition.columns.size(); ++i)
            if (const int n = std::stoi(row[i])) counts[composition.columns[i]] = n;
    }
    return world;
}

namespace {

void CheckComposition(const Mission& mission, const std::string& key, const World& world) {
    // A mission without an entry in the composition table is not checked.
    if (const auto wanted = world.composition.find(key); wanted != world.composition.end()) {
        const auto counts = CountKinds(mission.rows);
        if (counts != wanted->second) {
            std::string differences;
            // Joins the kinds of both sides, so that one missing from either is reported as 0, as
            // in "people 3 instead of 4".
            std::set<std::string> kinds;
            for (const auto& [kind, n] : counts) kinds.insert(kind);
            for (const auto& [kind, n] : wanted->second) kinds.insert(kind);
            for (const auto& kind : kinds) {
                const int have = counts.contains(kind) ? counts.at(kind) : 0;
                const int want = wanted->second.contains(kind) ? wanted->second.at(kind) : 0;
                if (have != want)
                    differences +=
                        fmt::format("{}{} {} instead of {}", differences.empty() ? "" : ", ", kind, have, want);
            }
            throw DescriptionError(mission.file, 0,
                                   fmt::format("the rows of {} are made up wrongly: {}", key, differences));
        }
    }
}

/// The shortest distance from a place to a route.
double DistanceTo(const Vec3& p, const std::vector<Vec3>& route) {
    const auto dist = [](const Vec3& a, const Vec3& b) { return std::hypot(a.x - b.x, a.y - b.y, a.z - b.z); };
    // A route of one node is just that place, and an empty one is infinitely far, so it cannot win
    // a minimum.
    double best = route.empty() ? HUGE_VAL : dist(p, route.front());
    for (std::size_t i = 1; i < route.size(); ++i) {
        const Vec3 &a = route[i - 1], &b = route[i];
        const Vec3 ab{b.x - a.x, b.y - a.y, b.z - a.z};
        // This is the squared length, which is what the projection below divides by. It is 0 when
        // two nodes coincide, and then the node itself is measured.
        const double length = ab.x * ab.x + ab.y * ab.y + ab.z * ab.z;
        const double t =
            length > 0 ? std::clamp(((p.x - a.x) * ab.x + (p.y - a.y) * ab.y + (p.z - a.z) * ab.z) / length, 0.0, 1.0)
                       : 0.0;
        // Measures to the nearest place on the segment. With nodes at x = 0 and x = 10, a place at
        // x = 12 gives t = 1.2, clamped to 1, so the end node counts and not the line beyond it.
        best = std::min(best, dist(p, {a.x + ab.x * t, a.y + ab.y * t, a.z + ab.z * t}));
    }
    return best;
}

}  // namespace

// Takes the weapon as the text of its table cell. No value means no limit, and CheckRange then
// accepts the mission as it is.
std::optional<double> RangeOf(const std::string& weaponType) {
    // Assault and pistol missions are fought at close range. The assault rifle's sight closes to a field of
    // ten degrees, where half a metre of chest at 60 m still fills a twentieth of the view and the sight's
    // sway keeps a burst on it. The pistol has no scope and its kick throws the sight off after every
    // shot, so each shot is aimed again: it fights across a street and a half, 35 m.
    if (weaponType == "2") return 60.0;
    if (weaponType == "3") return 35.0;
    return std::nullopt;
}

void CheckRange(const Mission& mission, const std::string& weapon,
                const std::map<std::string, const PathTemplate*>& paths) {
    const auto range = RangeOf(weapon);
    if (!range) return;
    // Gathers a side's own routes and those it borrows by name, which may be written by another
    // mission.
    const auto routes = [&](const Reach::Routes& of) {
        std::vector<std::vector<Vec3>> all = of.own;
        // A borrowed path that no row writes is refused before this.
        for (const auto& name : of.borrowed)
            if (const auto found = paths.find(name); found != paths.end()) all.push_back(found->second->nodes);
        return all;
    };
    const auto player = routes(mission.reach.player);
    // Without a route for the player there is nothing to measure from.
    if (player.empty()) return;
    for (const auto& target : mission.reach.targets) {
        // The closest pairing decides, so one place of the target within range of one player route
        // is enough. The target's routes count by their nodes only, whereas the player's are
        // measured along the lines between nodes.
        double nearest = HUGE_VAL;
        for (const auto& theirs : routes(target.routes))
            for (const Vec3& place : theirs)
                for (const auto& mine : player) nearest = std::min(nearest, DistanceTo(place, mine));
        // A distance equal to the range still passes: 35.0 m is accepted for weapon type "3" and
        // 35.1 m is not.
        if (nearest > *range)
            throw DescriptionError(
                mission.file, target.line,
                fmt::format("{} fights within {:.0f} m, and the target at {} starts {:.1f} m from the player",
                            weapon == "2" ? "the assault rifle" : "the pistol", *range, target.position, nearest));
    }
}

// Runs the checks across missions first, then merges mission by mission, and last lays out the
// spawn rows. The maps hold pointers into `missions`, which must not change meanwhile; the
// returned campaign has copies.
Campaign Assemble(const std::vector<Mission>& missions, const World& world) {
    Campaign campaign;
    campaign.missionColumns = world.missionColumns;
    campaign.missionRows = world.missionRows;
    // Missions by ID, and by "<ID>.first" for an earlier design.
    std::map<std::string, const Mission*> byId;
    // Both designs of a mission have the same ID, so the suffix is what keeps them apart in
    // `byId`.
    const auto key = [](const Mission& mission) { return mission.id + (mission.firstDesign ? ".first" : ""); };
    for (const auto& mission : missions) {
        if (!byId.emplace(key(mission), &mission).second)
            throw DescriptionError(mission.file, 0, fmt::format("{} is described twice", key(mission)));
    }
    // A borrowed path must be written by some row, and a path is written once.
    std::set<std::string> written;
    // Path names are shared by all missions, earlier designs included, because main writes each
    // path to a file of that name.
    for (const auto& mission : missions)
        for (const auto& path : mission.paths)
            if (!written.insert(path.name).second)
                throw DescriptionError(mission.file, 0, fmt::format("the path {} is written twice", path.name));
    // Needs its own pass after all names are collected, as a mission may borrow from one that
    // comes later in the list.
    for (const auto& mission : missions)
        for (const auto& [name, line] : mission.borrowed)
            if (!written.contains(name))
                throw DescriptionError(mission.file, line, fmt::format("no row writes the path {}", name));
    std::map<std::string, const PathTemplate*> paths;
    for (const auto& mission : missions)
        for (const auto& path : mission.paths) paths.emplace(path.name, &path);
    // The weapon is the description's, or the fixed row's when it gives none.
    const auto weaponColumn =
        std::size_t(std::find(world.missionColumns.begin(), world.missionColumns.end(), "weapon_type") -
                    world.missionColumns.begin());
    // Runs before any cells are merged, so the weapon has to be looked up in both places. The
    // fixed row is not consulted for an earlier design: without a weapon of its own it has no
    // range limit.
    for (const auto& mission : missions) {
        std::string weapon;
        if (const auto given = mission.cells.find("weapon_type"); given != mission.cells.end()) weapon = given->second;
        for (const auto& row : world.missionRows)
            if (weapon.empty() && !mission.firstDesign && row[0] == mission.id && weaponColumn < row.size())
                weapon = row[weaponColumn];
        CheckRange(mission, weapon, paths);
    }
    for (const auto& mission : missions) {
        if (mission.firstDesign) {
            // An earlier design exists only where the layout names the mission exactly twice, and
            // its later design must be described as well.
            int statements = 0;
            for (const auto& [id, count] : world.layout) statements += id == mission.id;
            if (statements != 2)
                throw DescriptionError(mission.file, 0, fmt::format("{} has no earlier design", mission.id));
            if (!byId.contains(mission.id))
                throw DescriptionError(mission.file, 0, fmt::format("{} has no later design", mission.id));
            // The search finds the earlier of the two entries, which is the one this design has to
            // fill.
            const auto first = std::find_if(world.layout.begin(), world.layout.end(),
                                            [&](const auto& entry) { return entry.first == mission.id; });
            if (first->second != int(mission.rows.size()))
                throw DescriptionError(
                    mission.file, 0,
                    fmt::format("{} has {} rows, not {}", key(mission), first->second, mission.rows.size()));
            CheckComposition(mission, key(mission), world);
            // Earlier designs contribute paths here and spawn rows at the end, but leave the
            // mission table alone.
            campaign.paths.insert(campaign.paths.end(), mission.paths.begin(), mission.paths.end());
            continue;
        }
        // Searches the campaign's own copy of the rows, which is the one filled below; the world
        // stays as loaded.
        auto row = std::find_if(campaign.missionRows.begin(), campaign.missionRows.end(),
                                [&](const auto& r) { return r[0] == mission.id; });
        // This one mission may lack a row in the mission table. Every other description needs one.
        const bool spawnOnly = mission.id == "MissionInfo_Daily_08";
        if (row == campaign.missionRows.end() && !spawnOnly)
            throw DescriptionError(mission.file, 0, fmt::format("the campaign has no mission {}", mission.id));
        // Its blocks only say where its points lie; it has no mission row to write them into.
        if (spawnOnly &&
            !(mission.cells.empty() || (mission.cells.size() == 1 && mission.cells.contains("mission_blocks"))))
            throw DescriptionError(mission.file, 0, "this mission has spawn rows only");
        for (const auto& [column, value] : mission.cells) {
            // `row` may be the end iterator here, so it must not be dereferenced.
            if (spawnOnly) break;
            const auto at = std::find(campaign.missionColumns.begin(), campaign.missionColumns.end(), column);
            std::string& cell = (*row)[std::size_t(at - campaign.missionColumns.begin())];
            // An empty cell is free to be filled. A filled one accepts only the value it already
            // has, so a description can repeat a fixed value but not change it.
            if (!cell.empty() && cell != value)
                throw DescriptionError(
                    mission.file, 0,
                    fmt::format("{} of {} is fixed as \"{}\", not \"{}\"", column, mission.id, cell, value));
            cell = value;
        }
        int blocks = 0;
        for (const auto& [id, count] : world.layout)
            if (id == mission.id) {
                ++blocks;
                if (count != int(mission.rows.size()))
                    throw DescriptionError(
                        mission.file, 0, fmt::format("{} has {} rows, not {}", mission.id, count, mission.rows.size()));
            }
        // The reverse of the check above: a layout with two entries demands a description for
        // both, or the first entry would be filled with the later design.
        if (blocks == 2 && !byId.contains(mission.id + ".first"))
            throw DescriptionError(mission.file, 0,
                                   fmt::format("{} stands twice in the spawn layout and needs its earlier design, "
                                               "{}.first.mission",
                                               mission.id, mission.id));
        // No entry would drop the mission's rows without notice, and for more than two there are
        // no designs to tell apart.
        if (blocks != 1 && blocks != 2)
            throw DescriptionError(mission.file, 0,
                                   fmt::format("{} has no single block in the spawn layout", mission.id));
        CheckComposition(mission, mission.id, world);
        campaign.paths.insert(campaign.paths.end(), mission.paths.begin(), mission.paths.end());
    }
    // The first statement of a mission that stands twice is its earlier design.
    std::set<std::string> stated;
    // The layout sets the order of the spawn table, whatever the order of the files. For entries
    // A, B, A with an A.first described, the rows come from A.first, B and A. An entry without a
    // description adds no rows.
    for (const auto& [id, count] : world.layout) {
        // The insertion has to be the first operand: it must happen for every entry, and it
        // succeeds only the first time an ID is seen.
        const bool earlier = stated.insert(id).second && byId.contains(id + ".first");
        if (const auto mission = byId.find(earlier ? id + ".first" : id); mission != byId.end())
            campaign.spawnRows.insert(campaign.spawnRows.end(), mission->second->rows.begin(),
                                      mission->second->rows.end());
    }
    return campaign;
}

namespace {

/// Where a description's rows start: the index of its first "row" line, or the line count.
std::size_t FirstRowLine(const std::vector<std::string>& lines) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const auto start = lines[i].find_first_not_of(" \t");
        // The blank in "row " matters, as it keeps the header line "rows <mission>" from being
        // taken for a row.
        if (start != std::string::npos && lines[i].compare(start, 4, "row ") == 0) return i;
    }
    return lines.size();
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    // A last line without a line break still counts, and a break at the end of the text adds no
    // empty line.
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

}  // namespace

// Reads all descriptions, replaces shared rows in their text, parses them one by one and hands the
// whole list to Assemble.
Campaign BakeFolder(const std::filesystem::path& folder, const World& world) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().extension() == ".mission") files.push_back(entry.path());
    // A directory is listed in no particular order; sorting makes the output and the first error
    // reported the same on each run.
    std::sort(files.begin(), files.end());
    std::map<std::string, std::string> texts;
    // All texts are loaded before any is parsed, because a mission may share rows with a file that
    // sorts after it.
    for (const auto& file : files) texts[file.stem().string()] = ReadFile(file);

    std::vector<Mission> missions;
    for (const auto& file : files) {
        std::string name = "missions/" + file.filename().string();
        std::string text = texts.at(file.stem().string());
        // "rows <mission>" in the header: the mission shares the other's rows, under its own keys.
        auto lines = Lines(text);
        const std::size_t rowsAt = FirstRowLine(lines);
        // Only the header is searched, so nothing at or after the first row can be taken for a
        // sharing line.
        for (std::size_t i = 0; i < rowsAt; ++i) {
            const auto start = lines[i].find_first_not_of(" \t");
            if (start == std::string::npos || lines[i].compare(start, 5, "rows ") != 0) continue;
            const std::string other = lines[i].substr(start + 5);
            // `rowsAt` counts from 0, hence the 1 added for the message.
            if (rowsAt != lines.size())
                throw DescriptionError(name, int(rowsAt + 1),
                                       "a mission that shares another's rows has none of its own");
            const auto shared = texts.find(other);
            // A mission naming itself is refused too, since it has just been found to have no
            // rows.
            if (shared == texts.end() || other == file.stem().string())
                throw DescriptionError(name, int(i + 1),
                                       fmt::format("there is no description {} to share rows with", other));
            // Takes the other file as it was read, so a "rows" line in that file is not followed
            // in turn.
            const auto theirs = Lines(shared->second);
            const std::size_t from = FirstRowLine(theirs);
            // The line is emptied and not removed, so the header lines after it keep their numbers
            // in error messages.
            lines[i].clear();
            // The shared rows keep their own line numbers where the header leaves room for them.
            while (lines.size() < from) lines.emplace_back();
            lines.insert(lines.end(), theirs.begin() + std::ptrdiff_t(from), theirs.end());
            text.clear();
            for (const auto& line : lines) text += line + "\n";
            // Errors in the shared part then name both files, as the faulty line may be in either.
            name += " with the rows of missions/" + other + ".mission";
            break;
        }
        Mission mission = ParseMission(text, name, world);
        mission.firstDesign = file.stem().string() == mission.id + ".first";
        // The blocks are let through because they help to place points, yet they are dropped
        // below, since an earlier design has no mission row to hold them.
        if (mission.firstDesign && !mission.cells.empty() &&
            !(mission.cells.size() == 1 && mission.cells.contains("mission_blocks")))
            throw DescriptionError(name, 0, "an earlier design gives rows and blocks only");
        if (mission.firstDesign) mission.cells.clear();
        // Sharing and pairing of designs work by file name and the tables by ID, so the two have
        // to agree.
        if (file.stem().string() != mission.id && !mission.firstDesign)
            throw DescriptionError(name, 0, fmt::format("the file of {} is named {}.mission", mission.id, mission.id));
        missions.push_back(std::move(mission));
    }
    return Assemble(missions, world);
}

// Main compares this text with the stored table character by character, so a change in formatting
// alone makes the bake stop until the tables are written again.
std::string MissionTableCsv(const Campaign& campaign) {
    std::string text = FormatCsvRecord(campaign.missionColumns);
    for (const auto& row : campaign.missionRows) text += FormatCsvRecord(row);
    return text;
}

std::string SpawnTableCsv(const Campaign& campaign) {
    // The columns are a constant here, unlike those of the mission table, which come from the
    // fixed CSV.
    std::string text = FormatCsvRecord(kSpawnColumns);
    for (const auto& row : campaign.spawnRows) text += FormatCsvRecord(row);
    return text;
}

std::string PathTemplateJson(const PathTemplate& path) {
    // The operator that the row's spawn item is, on the root, carried along the nodes of the root's own
    // path; the nodes stand as children too, for anyone who opens the template to see the path.
    const bool walk = path.name.ends_with("_WalkPathOperator");
    // The ordered JSON type keeps keys in the order they are added, so the layout of the file
    // follows the code below.
    nlohmann::ordered_json nodes = nlohmann::ordered_json::array();
    for (const auto& node : path.nodes) nodes.push_back({node.x, node.y, node.z});
    nlohmann::ordered_json root;
    root["name"] = path.name;
    root["active"] = false;
    // The ending of the name alone chooses the component: only names ending in "_WalkPathOperator"
    // get the walking one.
    root["components"][walk ? "WalkPathOperator" : "PathOperator"] = {{"tweenPath", "."}};
    root["components"]["TweenPath"] = {{"pathName", path.name}, {"nodes", nodes}};
    root["children"] = nlohmann::ordered_json::array();
    // Children repeat the positions of the path's nodes, numbered from 1 with two digits, so the
    // third is node_03.
    for (std::size_t i = 0; i < path.nodes.size(); ++i)
        root["children"].push_back({{"name", fmt::format("node_{:02}", i + 1)},
                                    {"position", {path.nodes[i].x, path.nodes[i].y, path.nodes[i].z}}});
    return root.dump(2) + "\n";
}

}  // namespace campaign
