/*
 * Counts how often chosen values occur in a campaign's spawn and mission rows and sets the counts
 * against a fixed table of target frequencies. Two counting passes fill one nested map, from tally
 * name to value to count: the spawn pass creates it and the mission pass adds to it. The
 * comparison then joins that map with the table into lines of aim and actual count, and the report
 * prints the lines that differ, followed by a sum per tally. Table and counters are tied together
 * only by the text of the tally names and values, so a change of spelling on one side has to be
 * made on the other.
 */
#include "bake/missions/campaign/Tallies.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <set>
#include <string_view>

namespace campaign {
namespace {

/// How often a value is meant to occur. A whole tally lists every value it may hold, so that any other
/// value is counted against it; a partial one names only the values that matter.
struct Aim {
    // Both views point at string literals, which last for the whole run. Tally and value together
    // form the key of an aim, and a pair may stand in the table only once, because CompareTallies
    // takes its line out of a map when it meets the pair.
    std::string_view tally;
    std::string_view value;
    // Usually a number of rows or rules, but "hit points" uses 1 as a mark that the value occurs,
    // and "distinct" holds totals such as the size of a set.
    int count;
};

// Names must match the keys the counters use, or the values missing from the table go unreported.
// "wake" is left out, so a condition such as "og_time_used>=30" gets no line there, yet it is
// still counted in the whole tally "wake form" as "og_time_used>=n".
constexpr std::string_view kWholeTallies[] = {
    "outfit",     "toughness kind", "toughness level", "hit points", "prop",          "tag",         "group",
    "wake form",  "rule event",     "action",          "warning",    "trigger event", "point block", "LoadProp",
    "cloneCount", "delay",          "mission time",    "powerup",    "stat unset",
};

// The frequencies the campaign is written towards: the looks, toughness, props, roles, wake conditions,
// behaviour rules and settings of the spawn rows, and the times, power-ups and texts of the missions.
constexpr Aim kAims[] = {
    {"outfit", "CharacterInfo_000", 693},
    {"outfit", "CharacterInfo_212", 85},
    {"outfit", "CharacterInfo_216", 36},
    {"outfit", "CharacterInfo_215", 36},
    {"outfit", "CharacterInfo_217", 31},
    {"outfit", "CharacterInfo_218", 29},
    {"outfit", "CharacterInfo_209", 17},
    {"outfit", "CharacterInfo_206", 16},
    {"outfit", "CharacterInfo_219", 14},
    {"outfit", "CharacterInfo_201", 12},
    {"outfit", "CharacterInfo_221", 10},
    {"outfit", "CharacterInfo_203", 10},
    {"outfit", "CharacterInfo_204", 8},
    {"outfit", "CharacterInfo_214", 8},
    {"outfit", "CharacterInfo_202", 7},
    {"outfit", "CharacterInfo_207", 5},
    {"outfit", "CharacterInfo_222", 5},
    {"outfit", "CharacterInfo_224", 4},
    {"outfit", "CharacterInfo_210", 4},
    {"outfit", "CharacterInfo_211", 4},
    {"outfit", "CharacterInfo_208", 4},
    {"outfit", "CharacterInfo_220", 3},
    {"outfit", "CharacterInfo_19_R", 3},
    {"outfit", "CharacterInfo_223", 2},
    {"outfit", "CharacterInfo_213", 1},
    {"outfit", "CharacterInfo_211_1", 1},

    {"toughness kind", "Normal", 340},
    {"toughness kind", "graded", 708},
    {"toughness level", "1", 235},
    {"toughness level", "2", 131},
    {"toughness level", "3", 148},
    {"toughness level", "4", 194},
    {"toughness", "Proper_24_1", 56},
    {"toughness", "Proper_30_1", 31},
    {"toughness", "Proper_28_4", 29},
    {"toughness", "Proper_36_4", 26},
    {"toughness", "Proper_28_1", 25},
    // Each hit point value that some graded row uses counts once.
    {"hit points", "14", 1},
    {"hit points", "16", 1},
    {"hit points", "18", 1},
    {"hit points", "20", 1},
    {"hit points", "21", 1},
    {"hit points", "22", 1},
    {"hit points", "23", 1},
    {"hit points", "24", 1},
    {"hit points", "25", 1},
    {"hit points", "26", 1},
    {"hit points", "28", 1},
    {"hit points", "30", 1},
    {"hit points", "32", 1},
    {"hit points", "33", 1},
    {"hit points", "34", 1},
    {"hit points", "35", 1},
    {"hit points", "36", 1},
    {"hit points", "37", 1},
    {"hit points", "38", 1},
    {"hit points", "40", 1},
    {"hit points", "42", 1},
    {"hit points", "43", 1},
    {"hit points", "44", 1},
    {"hit points", "45", 1},
    {"hit points", "48", 1},
    {"hit points", "51", 1},
    {"hit points", "53", 1},
    {"hit points", "54", 1},
    {"hit points", "55", 1},
    {"hit points", "56", 1},
    {"hit points", "57", 1},
    {"hit points", "59", 1},
    {"hit points", "60", 1},
    {"hit points", "61", 1},
    {"hit points", "62", 1},
    {"hit points", "64", 1},
    {"hit points", "65", 1},
    {"hit points", "68", 1},
    {"hit points", "80", 1},
    {"hit points", "108", 1},
    {"hit points", "126", 1},
    {"hit points", "144", 1},
    {"hit points", "162", 1},
    {"hit points", "180", 1},
    {"hit points", "200", 1},
    {"hit points", "250", 1},

    {"prop", "", 384},
    {"prop", "assault_01", 365},
    {"prop", "pistol_01", 118},
    {"prop", "knife_01", 55},
    {"prop", "pistol_02", 31},
    {"prop", "cigarette_01", 19},
    {"prop", "rpg_01", 15},
    {"prop", "roduza_01", 12},
    {"prop", "briefcase_01", 11},
    {"prop", "phone_01", 8},
    {"prop", "easter_eggs_01", 8},
    {"prop", "briefcase_02", 7},
    {"prop", "assault_02", 5},
    {"prop", "RPG_01", 4},
    {"prop", "headset_01", 2},
    {"prop", "umbrella_01", 2},
    {"prop", "headset_02", 1},
    {"prop", "headset_03", 1},

    {"tag", "Target", 660},
    {"tag", "Hostage", 70},
    {"tag", "", 1224},
    {"group", "1.0", 241},
    {"group", "2.0", 479},
    {"group", "3.0", 110},
    {"group", "4.0", 49},
    {"group", "5.0", 21},
    {"group", "6.0", 19},
    {"group", "7.0", 16},
    {"group", "8.0", 5},
    {"group", "9.0", 98},
    {"group", "99.0", 10},

    {"wake form", "og_time_used>=n", 1567},
    {"wake form", "group_n_killed>=n", 191},
    {"wake form", "group_n_killed==n", 132},
    {"wake form", "group_n_killed>=n&&og_time_used>=n", 27},
    {"wake form", "og_kill_count>=n", 15},
    {"wake form", "group_n_killed>=n&&group_n_killed>=n", 12},
    {"wake form", "group_n_killed==n&&og_time_used>=n", 4},
    {"wake form", "og_goal_count>=n", 2},
    {"wake form", "", 4},
    {"wake", "og_time_used>=-1", 1250},
    {"wake", "og_time_used>=999", 34},
    {"wake", "og_time_used>=9999", 58},
    {"wake", "og_time_used>=99999", 2},

    {"rule event", "seconds", 1965},
    {"rule event", "after alert", 434},
    {"rule event", "event", 461},
    {"rule event", "after event", 388},
    {"rule event value", "0", 886},
    {"rule event value", "N_0", 239},
    {"action", "RunTo", 669},
    {"action", "Attack", 533},
    {"action", "animation", 522},
    {"action", "KillerPlayer", 522},
    {"action", "WalkTo", 262},
    {"action", "Idle", 137},
    {"action", "ShowWarning", 135},
    {"action", "SendEvent", 133},
    {"action", "Kill", 76},
    {"action", "Fire", 60},
    {"action", "RunSlowTo", 49},
    {"action", "LoadProp", 32},
    {"action", "Dead", 28},
    {"action", "Disappear", 23},
    {"action", "Rpg", 19},
    {"action", "ShockRunTo", 12},
    {"action", "FireOnce", 11},
    {"action", "SuicideBomb", 9},
    {"action", "SneakTo", 6},
    {"action", "DestroyProp", 6},
    {"action", "RotateTo", 3},
    {"action", "", 1},
    {"LoadProp", "pistol_01", 22},
    {"LoadProp", "knife_01", 5},
    {"LoadProp", "briefcase_01", 5},
    {"awaited event", "E_1", 212},
    {"awaited event", "E_2", 169},
    {"awaited event", "E_3", 133},
    {"awaited event", "E_Dead", 37},
    {"point block", "b01", 338},
    {"point block", "b02", 178},
    {"point block", "b03", 53},
    {"point block", "b04", 77},
    {"point block", "b05", 76},
    {"point block", "b06", 111},
    {"point block", "b07", 109},
    {"point block", "b08", 57},
    {"entries in a rule text", "3", 424},

    {"warning", "RPG LOCKED ON YOU!", 15},
    {"warning", "YOU ARE AIMED!", 8},
    {"warning", "TIME LEFT 1m 30s", 8},
    {"warning", "TIME LEFT 60s", 8},
    {"warning", "TIME LEFT 30s", 8},
    {"warning", "TIME LEFT 5s", 8},
    {"warning", "TIME LEFT 3s", 8},
    {"warning", "TIME LEFT 1s", 8},
    {"warning", "TARGET ESCAPING!", 6},
    {"warning", "TARGET IS ESCAPING.", 6},
    {"warning", "ENEMY ON YOUR LEFT!", 6},
    {"warning", "TARGET APPEARED.", 4},
    {"warning", "ENEMY ON YOUR RIGHT!", 4},
    {"warning", "YOU ARE UNDER ATTACK!", 3},
    {"warning", "TARGET IS ESCAPING!", 3},
    {"warning", "CITIZENS IN DANGER!", 2},
    {"warning", "TARGET IS LEAVING!", 2},
    {"warning", "1 guard on patrol!", 2},
    {"warning", "EXPOSED! HOSTAGE IN DANGER!", 2},
    {"warning", "RPG ON THE ROOF!", 2},
    {"warning", "2 men on left road!", 2},
    {"warning", "Hostage is in danger!", 2},
    {"warning", "Take him down immediately!", 2},
    {"warning", "Officer Down! (1/3)", 1},
    {"warning", "Officer Down! (2/3)", 1},
    {"warning", "Officer Down! (3/3)", 1},
    {"warning", "Killer in the audience!", 1},
    {"warning", "KNIFE KILLER!", 1},
    {"warning", "Roduza on roof!", 1},
    {"warning", "1 guard by the wall!", 1},
    {"warning", "Stop the last chasing enemy!", 1},
    {"warning", "RODUZA ON THE ROOF!", 1},
    {"warning", "You were exposed!", 1},
    {"warning", "SuicideBomber on the street!", 1},
    {"warning", "CHOPPERS ARE COMING!", 1},
    {"warning", "Men behind the wall!", 1},
    {"warning", "3 men on right road!", 1},
    {"warning", "Target is escaping!", 1},
    {"warning", "ROBBER IS ESCAPING!", 1},

    {"trigger event", "E_1", 30},
    {"trigger event", "E_2", 27},
    {"trigger event", "E_3", 20},
    {"trigger event", "E_4", 2},
    {"trigger event", "E_5", 2},
    {"trigger event", "E_6", 2},
    {"trigger event", "E_7", 2},
    {"trigger event", "E_A", 5},
    {"trigger event", "E_B", 5},
    {"trigger event", "E_C", 5},
    {"trigger event", "E_arrive", 4},
    {"trigger event", "E_Arrive", 4},
    {"trigger event", "E_Arrive02", 4},
    {"trigger event", "E_fail", 1},
    {"trigger event", "E_kill", 1},
    {"cloneCount", "1", 6},
    {"cloneCount", "2", 16},
    {"cloneCount", "3", 25},
    {"cloneCount", "4", 16},
    {"delay", "0", 82},
    {"delay", "0.1", 16},
    {"delay", "2", 1},

    {"distinct", "toughness rows", 98},
    {"distinct", "animations", 29},
    {"distinct", "warnings", 39},
    {"distinct", "awaited events", 50},
    {"distinct", "rows with rules", 1010},
    {"distinct", "rule entries", 3249},
    {"distinct", "mission titles", 50},
    {"distinct", "briefings", 78},
    {"distinct", "lose hints", 54},
    {"distinct", "win conditions", 49},
    {"distinct", "lose conditions", 41},
    {"distinct", "missions sharing the commonest hint", 48},
    {"distinct", "missions without a lose condition", 49},
    {"distinct", "briefings with line breaks", 127},

    {"mission time", "3599.0", 115},
    {"mission time", "120.0", 8},
    {"mission time", "9999.0", 5},
    {"mission time", "60.0", 2},
    {"powerup", "item05", 46},
    {"powerup", "item04", 42},
    {"powerup", "item06", 32},
    {"powerup", "", 10},
    {"stat unset", "damage_lmt", 47},
    {"stat unset", "reload_lmt", 94},
    {"stat unset", "zoom_lmt", 95},
    {"stat unset", "stability_lmt", 93},
    {"stat unset", "cart_lmt", 98},
};

using Counts = std::map<std::string, std::map<std::string, int>>;

// Keeps empty parts, so n separators give n + 1 parts: "a,,b" becomes "a", "" and "b". Empty text
// gives one empty part, so the result is never empty and callers may read its first element
// unchecked.
std::vector<std::string> Split(const std::string& text, char by) {
    std::vector<std::string> parts;
    std::size_t from = 0;
    for (std::size_t at; (at = text.find(by, from)) != std::string::npos; from = at + 1)
        parts.push_back(text.substr(from, at - from));
    parts.push_back(text.substr(from));
    return parts;
}

/// A wake condition with every number written "n": "group_n_killed>=n&&og_time_used>=n".
std::string FormOf(const std::string& condition) {
    // Digits are replaced wherever they stand, not just after an operator, and a decimal such as
    // "1.5" would become "n.n".
    std::string form;
    for (std::size_t i = 0; i < condition.size(); ++i) {
        // A minus sign belongs to the number only when a digit follows, so "og_time_used>=-1" and
        // "og_time_used>=999" share the form "og_time_used>=n". The cast to unsigned char is
        // needed because isdigit is undefined for negative char values.
        const bool number = std::isdigit(static_cast<unsigned char>(condition[i])) ||
                            (condition[i] == '-' && i + 1 < condition.size() &&
                             std::isdigit(static_cast<unsigned char>(condition[i + 1])));
        if (!number) {
            form += condition[i];
            continue;
        }
        // One "n" stands for the whole run of digits. The inner loop stops on the last digit, and
        // the outer loop's increment then steps past it.
        form += 'n';
        while (i + 1 < condition.size() && std::isdigit(static_cast<unsigned char>(condition[i + 1]))) ++i;
    }
    return form;
}

// An empty action name counts as a move: in an entry "3-:b01.02" the name before the colon is
// empty and the parameter still names a point. The aims rely on this, as the five named moves (669
// + 262 + 49 + 12 + 6) and the one unnamed action add up to the 999 of all point blocks.
bool MovesToPoint(const std::string& action) {
    return action.empty() || action == "RunTo" || action == "WalkTo" || action == "RunSlowTo" ||
           action == "ShockRunTo" || action == "SneakTo";
}

// Takes one rule text, with entries separated by commas and each entry's event and action by a
// hyphen. "5-RunTo:b01.03" counts as event kind "seconds", event value "5", action "RunTo" and
// point block "b01". The two sets belong to the caller and collect names across rows, so that
// their sizes can be taken once all rows are read.
void CountRules(const std::string& text, Counts& counts, std::set<std::string>& animations,
                std::set<std::string>& awaited) {
    const auto entries = Split(text, ',');
    ++counts["entries in a rule text"][std::to_string(entries.size())];
    // Added before entries without an action are skipped, so this total can exceed the number of
    // rules. The aims show it: 3249 entries against 3248 rule events (1965 + 434 + 461 + 388) and
    // as many actions.
    counts["distinct"]["rule entries"] += static_cast<int>(entries.size());
    for (const auto& entry : entries) {
        const auto fields = Split(entry, '-');
        if (fields.size() < 2) continue;  // an entry without an action yields no rule
        const std::string& event = fields[0];
        // The prefixes are tested before the comparison signs, so an event beginning "N_" or "E_"
        // never becomes a condition. What matches no test stays "seconds". "condition" has no aim,
        // and since "rule event" is a whole tally, such a rule is reported against an aim of 0.
        const char* kind = "seconds";
        if (event.starts_with("N_"))
            kind = "after alert";
        else if (event.starts_with("E_"))
            kind = event.find('+') == std::string::npos ? "event" : "after event";
        else if (event.find_first_of("=<>!") != std::string::npos)
            kind = "condition";
        ++counts["rule event"][kind];
        ++counts["rule event value"][event];
        // Whatever follows a plus sign is dropped, so "E_1" and "E_1+2" await the same event
        // "E_1". Without a plus sign find gives npos, and substr then returns the whole text.
        if (event.starts_with("E_")) awaited.insert(event.substr(0, event.find('+')));
        if (event.starts_with("E_")) ++counts["awaited event"][event.substr(0, event.find('+'))];

        const std::string& action = fields[1];
        // Only the first colon separates name from parameter; later ones stay in the parameter.
        // Neither part can hold a comma or a hyphen, because both have already been used as
        // separators, which also limits what a warning text may contain.
        const auto colon = action.find(':');
        const std::string name = action.substr(0, colon);
        const std::string parameter = colon == std::string::npos ? "" : action.substr(colon + 1);
        // The mark may stand anywhere in the name. All animations share one key in the "action"
        // tally, while the set keeps their separate names for the "distinct" tally.
        const bool animation = name.find("A_") != std::string::npos;
        ++counts["action"][animation ? "animation" : name];
        if (animation) animations.insert(name);
        if (name == "ShowWarning") ++counts["warning"][parameter];
        if (name == "LoadProp") ++counts["LoadProp"][parameter];
        // Only the part before the first dot is counted, so "b01.02" and "b01.07" both fall under
        // "b01".
        if (MovesToPoint(name) && !parameter.empty()) ++counts["point block"][parameter.substr(0, parameter.find('.'))];
    }
}

// Every row needs at least 13 columns, as row[12] is read. The returned map also holds the
// "distinct" totals for the spawn side, which are filled in after the loop.
Counts CountSpawnRows(const std::vector<SpawnRow>& statements) {
    // The stored rows: a row stated twice keeps its later statement.
    std::map<std::string, const SpawnRow*> stored;
    // Stores pointers into the caller's vector, which must stay unchanged while they are used.
    // Assigning through operator[] lets a later row with the same id replace the earlier one,
    // where emplace would keep the first.
    for (const auto& row : statements) stored[row[0]] = &row;

    Counts counts;
    std::set<std::string> graded, animations, awaited;
    for (const auto& [id, pointer] : stored) {
        const SpawnRow& row = *pointer;
        const std::string &outfit = row[2], &toughness = row[3], &path = row[4], &prop = row[5], &tag = row[6],
                          &group = row[7], &wake = row[10], &rules = row[11], &more = row[12];
        // Tag and wake are counted for every stored row, whatever its path, so the aims of "tag"
        // and of "wake form" both add up to 1954.
        ++counts["tag"][tag];
        ++counts["wake form"][FormOf(wake)];
        ++counts["wake"][wake];
        // Looks, props, groups and toughness are counted for rows with this path alone. The aims
        // of "outfit", "prop", "group" and "toughness kind" therefore each add up to 1048, and
        // changing one of them calls for a matching change elsewhere in the same tally.
        if (path == "items/man/man") {
            ++counts["outfit"][outfit];
            ++counts["prop"][prop];
            ++counts["group"][group];
            if (toughness == "Normal") {
                ++counts["toughness kind"]["Normal"];
            } else {
                ++counts["toughness kind"]["graded"];
                ++counts["toughness"][toughness];
                graded.insert(toughness);
                const auto parts = Split(toughness, '_');  // Proper_<hit points>_<level>
                // A name of another shape still counts as graded and under "toughness", but adds
                // no hit points or level. "Proper_24_1" gives hit points "24" and level "1".
                if (parts.size() == 3) {
                    // Set rather than incremented: the tally records which values occur, not how
                    // often.
                    counts["hit points"][parts[1]] = 1;
                    ++counts["toughness level"][parts[2]];
                }
            }
        }
        if (!rules.empty()) {
            ++counts["distinct"]["rows with rules"];
            CountRules(rules, counts, animations, awaited);
        }
        // Empty text is not valid JSON and parse would throw on it, so rows without settings leave
        // here. Counting that applies to all rows has to stand above this line.
        if (more.empty()) continue;
        const auto settings = nlohmann::json::parse(more);
        // The contains test is required because operator[] on a const object must not be given a
        // missing key. Values have to be JSON strings, as in "cloneCount": "3"; get throws on a
        // bare number. The key is compared as a string_view so that the text decides and not the
        // pointer, and "eventTrigger" is the only key counted under another name.
        for (const char* key : {"eventTrigger", "cloneCount", "delay"})
            if (settings.contains(key))
                ++counts[key == std::string_view("eventTrigger") ? "trigger event" : key]
                        [settings[key].get<std::string>()];
    }
    counts["distinct"]["toughness rows"] = static_cast<int>(graded.size());
    counts["distinct"]["animations"] = static_cast<int>(animations.size());
    // Has to be taken before CompareTallies looks up the aims, because those lookups add a zero
    // entry for every warning that is listed but does not occur.
    counts["distinct"]["warnings"] = static_cast<int>(counts["warning"].size());
    counts["distinct"]["awaited events"] = static_cast<int>(awaited.size());
    return counts;
}

// Adds to the map the spawn pass has filled. Unlike spawn rows, mission rows are not reduced by
// id, so each one counts.
void CountMissionRows(const Campaign& campaign, Counts& counts) {
    // Turns a column name into its index, relying on every row having the order of missionColumns.
    // The name must exist there: for an unknown one the search ends at end() and the index is one
    // past the last column.
    const auto column = [&](std::string_view name) {
        const auto at = std::find(campaign.missionColumns.begin(), campaign.missionColumns.end(), name);
        return static_cast<std::size_t>(at - campaign.missionColumns.begin());
    };
    std::set<std::string> names, briefings, wins, loses;
    std::map<std::string, int> hints;
    for (const auto& row : campaign.missionRows) {
        ++counts["mission time"][row[column("time")]];
        ++counts["powerup"][row[column("powerup_lmt")]];
        // Only the exact text "0" counts as unset; an empty field or "0.0" does not.
        for (const char* stat : {"damage_lmt", "reload_lmt", "zoom_lmt", "stability_lmt", "cart_lmt"})
            if (row[column(stat)] == "0") ++counts["stat unset"][stat];
        names.insert(row[column("name")]);
        briefings.insert(row[column("description")]);
        // One map serves two totals: its size is the number of different hints, and its largest
        // count is the number of missions sharing the commonest one.
        ++hints[row[column("description_fail")]];
        wins.insert(row[column("win_trigger")]);
        // Empty lose conditions are counted apart and kept out of the set, so "lose conditions"
        // covers only those that are written. Empty win conditions get no such treatment and would
        // count as one more value.
        if (row[column("lose_trigger")].empty())
            ++counts["distinct"]["missions without a lose condition"];
        else
            loses.insert(row[column("lose_trigger")]);
        // Counts missions rather than different texts, although it sits in the "distinct" tally.
        // That is why its aim of 127 can exceed the 78 different briefings.
        if (row[column("description")].find('\n') != std::string::npos)
            ++counts["distinct"]["briefings with line breaks"];
    }
    // Starting from 0 gives a defined result for a campaign without missions.
    int commonest = 0;
    for (const auto& [hint, count] : hints) commonest = std::max(commonest, count);
    counts["distinct"]["mission titles"] = static_cast<int>(names.size());
    counts["distinct"]["briefings"] = static_cast<int>(briefings.size());
    counts["distinct"]["lose hints"] = static_cast<int>(hints.size());
    counts["distinct"]["missions sharing the commonest hint"] = commonest;
    counts["distinct"]["win conditions"] = static_cast<int>(wins.size());
    counts["distinct"]["lose conditions"] = static_cast<int>(loses.size());
}

}  // namespace

// Returns the tallies in alphabetical order. Within a tally the listed values come first, in the
// order of the table, followed by the unlisted values of whole tallies in sorted order.
std::vector<TallyLine> CompareTallies(const Campaign& campaign) {
    Counts ours = CountSpawnRows(campaign.spawnRows);
    CountMissionRows(campaign, ours);

    std::map<std::pair<std::string, std::string>, TallyLine> lines;
    for (const auto& aim : kAims) {
        const std::string tally(aim.tally), value(aim.value);
        // A value that never occurs is created by the lookup with a count of 0, so every aim gets
        // a line. The loop over whole tallies meets these zero entries again, but try_emplace
        // leaves an existing line as it is.
        lines[{tally, value}] = {tally, value, aim.count, ours[tally][value]};
    }
    // A whole tally counts the values it does not list against it.
    for (const auto tally : kWholeTallies)
        for (const auto& [value, count] : ours[std::string(tally)])
            lines.try_emplace({std::string(tally), value}, TallyLine{std::string(tally), value, 0, count});

    // Extracting removes the listed lines from the map, so what remains for the next loop is
    // exactly the unlisted values. Sorting alone would not do, since it would lose the order of
    // the table.
    std::map<std::string, std::vector<TallyLine>> byTally;
    for (const auto& aim : kAims)
        byTally[std::string(aim.tally)].push_back(
            lines.extract({std::string(aim.tally), std::string(aim.value)}).mapped());
    for (auto& [key, line] : lines) byTally[key.first].push_back(line);
    std::vector<TallyLine> result;
    for (auto& [tally, group] : byTally) result.insert(result.end(), group.begin(), group.end());
    return result;
}

std::string TallyReport(const Campaign& campaign) {
    const auto lines = CompareTallies(campaign);
    std::map<std::string, std::pair<int, int>> off;  // by tally: rows off, values listed
    std::string report = fmt::format("{:<24} {:<38} {:>6} {:>6} {:>6}\n", "tally", "value", "aim", "ours", "off");
    for (const auto& line : lines) {
        // Creates the entry even when the line matches its aim, so a tally without differences
        // still appears in the summary with 0.
        auto& [rows, values] = off[line.tally];
        // Absolute differences keep a surplus from cancelling a shortfall. If one row had
        // cloneCount "3" instead of "2", the counts would be 26 against 25 and 15 against 16,
        // printed as +1 and -1, and the tally would be off by 2.
        rows += std::abs(line.ours - line.aim);
        ++values;
        if (line.ours != line.aim)
            report +=
                fmt::format("{:<24} {:<38} {:>6} {:>6} {:>+6}\n", line.tally,
                            line.value.empty() ? "(none)" : line.value, line.aim, line.ours, line.ours - line.aim);
    }
    report += fmt::format("\n{:<24} {:>8}\n", "tally", "off by");
    int total = 0;
    // One changed row can add to several tallies, so the total measures distance from the aims and
    // is not a number of wrong rows.
    for (const auto& [tally, numbers] : off) {
        report += fmt::format("{:<24} {:>8}\n", tally, numbers.first);
        total += numbers.first;
    }
    report += fmt::format("{:<24} {:>8}\n", "all", total);
    return report;
}

}  // namespace campaign
