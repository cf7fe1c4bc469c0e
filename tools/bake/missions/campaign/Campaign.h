#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

// The campaign as its mission descriptions tell it, and the table rows and path templates that they
// expand into. A description names places by the city's blocks and points ("b03.market_1"); the
// expansion turns them into positions and district points, numbers the rows, resolves the rows' names
// into row IDs and refuses anything that the game would play wrongly.
namespace campaign {

/// A description that cannot be expanded: `what()` is "<file>:<line>: <reason>".
class DescriptionError : public std::runtime_error {
public:
    DescriptionError(const std::string& file, int line, const std::string& reason);
};

struct Vec3 {
    double x = 0, y = 0, z = 0;
};

/// What the expansion knows of the world and the tables, read once from the content folder.
struct World {
    /// Named points by block: "b03" -> "market_1" -> position.
    std::map<std::string, std::map<std::string, Vec3>> points;
    std::set<std::string> blocks;
    /// The footprints of the buildings by block, with the height of each roof and of the low wall round it.
    struct Building {
        double x0, z0, x1, z1, roof, parapet;
    };
    std::map<std::string, std::vector<Building>> buildings;
    std::set<std::string> outfits;
    std::set<std::string> toughness;
    /// Toughness rows whose people would hurt the player by their attack, which no row may use: only a
    /// killer's rule, a rocket or a lose condition may defeat the player.
    std::set<std::string> armed;
    /// Statement order of the spawn blocks: mission ID and row count, a mission standing twice where
    /// it has two designs.
    std::vector<std::pair<std::string, int>> layout;
    /// The mission table with every value that the game fixes, and empty cells for the level design.
    std::vector<std::string> missionColumns;
    std::vector<std::vector<std::string>> missionRows;
    /// What each mission's rows consist of, by kind ("people", "target", "road", ...); for a mission with
    /// two designs, the one that counts, and the earlier one under "<ID>.first".
    std::map<std::string, std::map<std::string, int>> composition;
};

/// The kinds that a mission's rows are counted by: every row adds to one of "people", "vehicles",
/// "shooter", "road", "trigger", "operator", "carspawner", "range", "clone", "marker", "empty", "easter",
/// "soccer", "sort"; people tagged "Target" or "Hostage" add to "target" or "hostage" as well.
std::map<std::string, int> CountKinds(const std::vector<std::vector<std::string>>& rows);

/// Reads the city, the outfit and toughness tables, the spawn layout and the fixed mission rows.
World LoadWorld(const std::filesystem::path& content);

/// One spawn row, its 13 columns in table order.
using SpawnRow = std::vector<std::string>;

/// The nodes of a path template, for a path operator that names its own row.
struct PathTemplate {
    std::string name;  // "_MissionInfo_09_SpawnInfo_003_WalkPathOperator"
    std::vector<Vec3> nodes;
};

/// Where the player is carried and where the targets start, for the range of the mission's gun. A route
/// is the places one after another (a single place is a route of one); a path borrowed from another
/// row is named, and its points are looked up when the campaign is assembled.
struct Reach {
    struct Routes {
        std::vector<std::vector<Vec3>> own;
        std::vector<std::string> borrowed;
    };
    struct Target {
        Routes routes;
        int line = 0;
        std::string position;
    };
    Routes player;
    std::vector<Target> targets;
};

/// How far from the player the targets of a mission played with a weapon type ("2" assault rifle, "3"
/// pistol) may start, in metres; none for the roduza rifle.
std::optional<double> RangeOf(const std::string& weaponType);

struct Mission {
    std::string id;
    std::string file;
    /// A mission that stands twice in the spawn layout has an earlier design, `<ID>.first.mission`, whose
    /// rows the later statement replaces; it gives no mission cells.
    bool firstDesign = false;
    /// Mission table cells that the description gives, by column name.
    std::map<std::string, std::string> cells;
    std::vector<SpawnRow> rows;
    std::vector<PathTemplate> paths;
    /// Templates that path operators borrow from other rows, with the line that names each.
    std::vector<std::pair<std::string, int>> borrowed;
    Reach reach;
};

/// Reads and checks one description; `file` names it in errors.
Mission ParseMission(const std::string& text, const std::string& file, const World& world);

struct Campaign {
    std::vector<std::string> missionColumns;
    std::vector<std::vector<std::string>> missionRows;
    std::vector<SpawnRow> spawnRows;  // in statement order
    std::vector<PathTemplate> paths;
};

/// Refuses a target that starts out of the range of the mission's weapon type ("1" to "3") from wherever
/// the player is carried; `paths` are the campaign's path templates by name, for the borrowed ones.
void CheckRange(const Mission& mission, const std::string& weaponType,
                const std::map<std::string, const PathTemplate*>& paths);

/// Lays the missions into the fixed mission rows and the statement order of the spawn blocks.
/// Refuses a description that contradicts a fixed cell or the layout.
Campaign Assemble(const std::vector<Mission>& missions, const World& world);

/// Every `*.mission` file of the folder, by name, expanded and assembled.
Campaign BakeFolder(const std::filesystem::path& folder, const World& world);

/// The two tables as CSV text, in the form of the content tables.
std::string MissionTableCsv(const Campaign& campaign);
std::string SpawnTableCsv(const Campaign& campaign);
/// A path template as template JSON: a root with one child per node.
std::string PathTemplateJson(const PathTemplate& path);

inline const std::vector<std::string> kSpawnColumns = {
    "ID",       "MissionInfo_ID", "character_id",  "property_id",   "path",        "prop", "tag",
    "group_id", "spawn_position", "spawn_rotaion", "gen_condition", "ai_triggers", "more"};

}  // namespace campaign
