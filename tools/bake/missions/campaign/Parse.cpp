/*
 * Turns the text of one mission description into a Mission: mission table cells, finished spawn
 * rows, path templates and the reach of player and targets. ParseMission hands the text to a
 * Parser, whose Parse goes through it line by line; lines before the first row fill the mission's
 * cells, and later ones fill the draft of the row begun last. Rows may name rows that come after
 * them, so drafts keep names as "@name" until Finish, which checks the drafts against each other
 * and the city's buildings and then has Expand write them out. The mission line must come first
 * and the blocks before any point is named. A refusal throws a DescriptionError, so a caller gets
 * a whole mission or none.
 */
#include "bake/missions/campaign/Campaign.h"
#include "bake/missions/campaign/Vocabulary.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <numbers>
#include <sstream>

namespace campaign {
namespace {

// Angles are kept in degrees, as the descriptions write them; this converts them where they meet
// the trigonometric functions.
constexpr double kPi = std::numbers::pi;
/// Above a man's feet: his chest, where the aim goes, and his head, which may be all that shows over cover.
constexpr double kChestHeight = 1.2, kHeadHeight = 1.6;

// Text of nothing but blanks gives an empty string. The '\r' matters for files with Windows line
// ends, since std::getline splits at '\n' only and would leave it at the end of the value.
std::string Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r");
    return std::string(text.substr(first, last - first + 1));
}

// A run of blanks or tabs counts as one separator, so no word is empty; blank text gives no words.
std::vector<std::string> Words(std::string_view text) {
    std::vector<std::string> words;
    std::istringstream in{std::string(text)};
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

// The whole text must be the number: "5m", "+5", " 5" and "" give none, because from_chars either
// fails or stops before the end. Unlike a stream it ignores the locale, so the decimal sign is a
// point on any machine. An exponent such as "1e3" is read, which AddRule has to shut out by
// itself.
std::optional<double> Number(std::string_view text) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Like Number, but "5.0" gives none, since reading stops at the point, and so does a value too
// large for a long.
std::optional<long> Whole(std::string_view text) {
    long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

/// Two decimals, as the spawn rows write their numbers; never "-0.00".
std::string Fixed(double value) {
    // A small negative such as -0.004 rounds to "-0.00", which becomes "0.00"; -0.006 gives
    // "-0.01" and keeps its sign.
    std::string text = fmt::format("{:.2f}", value);
    return text == "-0.00" ? "0.00" : text;
}

// Gives for example "12.00_0.15_-3.50". The settings written in this form are taken apart again at
// the underscores when the view of a shooter is checked.
std::string Triple(const Vec3& v) {
    return Fixed(v.x) + "_" + Fixed(v.y) + "_" + Fixed(v.z);
}

// Keeps the order of the pairs, so the caller decides the order of the keys. Keys and values go in
// as they stand, with no escaping.
std::string Json(const std::vector<std::pair<std::string, std::string>>& pairs) {
    std::string text = "{";
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        if (i) text += ",";
        text += fmt::format("\"{}\":\"{}\"", pairs[i].first, pairs[i].second);
    }
    return text + "}";
}

// "E_" must be followed by at least one letter or digit and by nothing else: "E_1" and "E_Dead"
// pass, "E_" and "E_a_b" do not.
bool IsEventName(std::string_view name) {
    if (!name.starts_with("E_") || name.size() < 3) return false;
    return std::all_of(name.begin() + 2, name.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)); });
}

// Conditions: comparisons of the mission's counters joined by "&&" and "||", with parentheses.
struct ConditionChecker {
    // A view into the caller's text, which must outlive the checker.
    std::string_view text;
    // The first character not read yet. Each step moves it on past what it has accepted, and
    // whoever called decides whether what is left may stand there.
    std::size_t at = 0;
    bool wake = false;  // a wake condition: counters only, ">=" or "==", joined by "&&"
    // The first reason found; it stays empty when the text merely goes on after a complete
    // expression.
    std::string error;

    // Returns false so that a check can fail and give its reason in one return. Only the first
    // reason is kept, because it comes from the innermost place and says more than one added on
    // the way out.
    bool Fail(std::string reason) {
        if (error.empty()) error = std::move(reason);
        return false;
    }
    // Moves on only when the token stands exactly here. No blanks are skipped anywhere in the
    // checker, so a condition is written without them: "og_kill_count>=3" passes, "og_kill_count
    // >= 3" does not.
    bool Eat(std::string_view token) {
        if (text.substr(at).starts_with(token)) {
            at += token.size();
            return true;
        }
        return false;
    }
    // Reads terms for as long as a joiner follows and stops without complaint at anything else,
    // such as the ")" that Term is waiting for. "&&" and "||" are treated alike, since only the
    // form is checked and nothing is evaluated.
    bool Expression() {
        if (!Term()) return false;
        while (at < text.size()) {
            // In a wake condition "||" is not taken, so the expression ends in front of it and
            // ConditionError reports the rest as unexpected.
            const bool joined = Eat("&&") || (!wake && Eat("||"));
            if (!joined) return true;
            if (!Term()) return false;
        }
        return true;
    }
    bool Term() {
        // A parenthesis holds a whole expression again, to any depth. In a wake condition the "("
        // is left standing, the key below comes out empty and the term is refused.
        if (!wake && Eat("(")) return Expression() && (Eat(")") || Fail("a parenthesis is never closed"));
        std::size_t end = at;
        while (end < text.size() && (std::isalnum(static_cast<unsigned char>(text[end])) || text[end] == '_')) ++end;
        // Empty when no name stands here, as after the joiner in "og_kill_count>=1&&"; an empty
        // key is no counter, so a dangling joiner is refused.
        const std::string key(text.substr(at, end - at));
        at = end;
        // "group_3_killed" has 14 characters: 6 of prefix, one digit and 7 of suffix. The length
        // is tested first, so key[6] exists and prefix and suffix cannot overlap;
        // "group_12_killed" and "group_0_killed" are no counters.
        const bool counter = key == "og_time_used" || key == "og_kill_count" || key == "og_goal_count" ||
                             (key.size() == 14 && key.starts_with("group_") && key.ends_with("_killed") &&
                              key[6] >= '1' && key[6] <= '9');
        if (key != "TMP_TAG" && !counter) return Fail(fmt::format("\"{}\" is no counter of the mission", key));
        if (wake && !counter) return Fail("a wake condition tests counters only");
        std::string op;
        // "<=" has to be tried before "<", which would otherwise match first and leave a "=" where
        // the number should begin. A plain ">" is not among the operators, so "og_kill_count>5" is
        // refused.
        for (std::string_view candidate : {"==", ">=", "<=", "<"})
            if (Eat(candidate)) {
                op = candidate;
                break;
            }
        if (op.empty()) return Fail(fmt::format("\"{}\" is compared with no operator", key));
        if (wake && op != ">=" && op != "==") return Fail("a wake condition compares with \">=\" or \"==\"");
        if (key == "TMP_TAG") {
            if (op != "==") return Fail("TMP_TAG is compared with \"==\" only");
            // The quotes belong to the token, so TMP_TAG==Target without them is refused.
            for (std::string_view tag : {"\"Target\"", "\"Hostage\"", "\"EasterEggs\""})
                if (Eat(tag)) return true;
            return Fail("TMP_TAG is compared with \"Target\", \"Hostage\" or \"EasterEggs\"");
        }
        // One minus sign may lead, as in the default wake condition "og_time_used>=-1".
        std::size_t digits = at;
        if (digits < text.size() && text[digits] == '-') ++digits;
        // Marks the place after the sign, so that a lone "-" counts as no number.
        const std::size_t start = digits;
        while (digits < text.size() && std::isdigit(static_cast<unsigned char>(text[digits]))) ++digits;
        if (digits == start) return Fail(fmt::format("\"{}\" is compared with no whole number", key));
        at = digits;
        return true;
    }
};

// None means that the condition holds to the form; otherwise the result is the reason. An empty
// text is refused, because a term needs a key, so a caller that allows an empty condition must
// test for that first.
std::optional<std::string> ConditionError(std::string_view text, bool wake) {
    ConditionChecker checker{text, 0, wake, {}};
    // The expression may end before the text does: "og_kill_count>=3)" reads well up to the
    // parenthesis, and the rest is then reported as unexpected.
    if (checker.Expression() && checker.at == text.size()) return std::nullopt;
    if (checker.error.empty()) checker.error = fmt::format("unexpected \"{}\"", text.substr(checker.at));
    return checker.error;
}

/// The highest time that a wake condition waits for, or none when it waits for no time.
std::optional<long> WakeTime(std::string_view condition) {
    // Only the ">=" form counts; a condition that tests the time with "==" gives none here.
    const auto at = condition.find("og_time_used>=");
    if (at == std::string_view::npos) return std::nullopt;
    // 14 is the length of "og_time_used>=", so `rest` begins at the number. In
    // "og_time_used>=20&&og_kill_count>=1" the digits end at the "&&" and the result is 20.
    auto rest = condition.substr(at + 14);
    std::size_t end = 0;
    while (end < rest.size() && (std::isdigit(static_cast<unsigned char>(rest[end])) || rest[end] == '-')) ++end;
    return Whole(rest.substr(0, end));
}

/// Whether a wake condition can hold only once another one has: each counter that `earlier` waits for
/// ("key>=n" or "key==n", joined by "&&") has come at least as far in `later`.
bool WakesAfter(std::string_view later, std::string_view earlier) {
    // Turns a condition into the value that each counter must reach:
    // "og_kill_count>=2&&og_time_used>=5" becomes og_kill_count 2 and og_time_used 5. "==" and
    // ">=" are read alike, since either way the counter has come that far.
    const auto reached = [](std::string_view condition) {
        std::map<std::string, long, std::less<>> counters;
        for (std::size_t from = 0; from < condition.size();) {
            // For the last clause find gives npos, which the minimum brings back to the end of the
            // text.
            const std::size_t end = std::min(condition.find("&&", from), condition.size());
            const std::string_view clause = condition.substr(from, end - from);
            // These searches look for either character, not for the pair, so `op` is where the
            // operator begins and `number` the first character after it, for "==" as well as ">=".
            const std::size_t op = clause.find_first_of(">=");
            const std::size_t number = clause.find_first_not_of(">=", op);
            if (op != std::string_view::npos && number != std::string_view::npos)
                if (const auto value = Whole(clause.substr(number)))
                    counters[std::string(clause.substr(0, op))] = *value;
            from = end + 2;
        }
        return counters;
    };
    const auto mine = reached(later);
    // With `earlier` "og_kill_count>=2", a later "og_kill_count>=3&&og_time_used>=5" passes
    // because 3 is at least 2, while "og_time_used>=9" fails because it says nothing of the kills.
    // The answer is false whenever the order cannot be proved from the two texts.
    for (const auto& [key, value] : reached(earlier)) {
        if (key == "og_time_used" && value < 0) continue;  // present from the start
        const auto found = mine.find(key);
        if (found == mine.end() || found->second < value) return false;
    }
    return true;
}

// Decides which fields a row may have, which checks Finish makes and which settings Expand writes
// in what order. Barriers, drums and the other mission props share Thing, as they differ in their
// path only.
enum class Kind { Shooter, Person, Vehicle, Traffic, Trigger, WalkPath, DrivePath, Clone, Sort, Marker, Thing, Empty };

// One "do" line taken apart: "5 Kill:@boss" has the event "5", the action "Kill" and the parameter
// "@boss". The line is kept because some faults, such as an event that nothing sends, show only
// once all rows are read.
struct Rule {
    std::string event, action, param;
    int line = 0;
};

// A row as far as its lines have told it. References to other rows stay as "@name" for as long as
// the draft lives, since the checks compare them in that form and Expand resolves copies.
struct RowDraft {
    Kind kind = Kind::Empty;
    std::string name;
    int line = 0;
    std::string path;
    // Unset means that no line gave the value, which Finish refuses for a person's outfit,
    // toughness and group; the prop and the tag may stay unset.
    std::optional<std::string> outfit, toughness, prop, tag, group;
    // The position as it goes into the table. It is kept apart from `where`, because a description
    // may choose its own spelling of the same numbers.
    std::string position, rotation = "0.00_0.00_0.00";
    Vec3 where;
    // Tells a row put at the origin from a row that was given no place, which `where` alone could
    // not show.
    bool placed = false;
    // Holds from the start of the mission. CheckPassengers compares this very text to find rows
    // that are present from the beginning, so the two must stay the same.
    std::string wake = "og_time_used>=-1";
    std::vector<Rule> rules;
    // When set, it goes into the table in place of `rules`.
    std::optional<std::string> rawRules;
    std::string ride;  // "@car.V02:Body/Dummy_v02_1"
    // In the order of the description's lines; Expand sorts them into the order of the table.
    std::vector<std::pair<std::string, std::string>> settings;
    std::vector<std::string> refs;  // settings values that are row names: "targetId" etc.
    std::string templateRow;        // a path operator's template: empty for its own
    // The points of a path operator's "via" lines; empty when it borrows a path written elsewhere.
    std::vector<Vec3> nodes;
    std::vector<Vec3> destinations;  // where its rules send a person
};

// Serves for one description: its members gather the state of a single run, so each text needs a
// new Parser. It keeps references to the file name and the world, which must outlive it.
class Parser {
public:
    Parser(const std::string& file, const World& world) : file(file), world(world) {}

    Mission Parse(const std::string& text) {
        std::istringstream in(text);
        std::string raw;
        for (int number = 1; std::getline(in, raw); ++number) {
            line = number;
            const std::string content = Trim(raw);
            // Only a line that begins with '#' is a comment; further on in a line the sign belongs
            // to the value.
            if (content.empty() || content.starts_with("#")) continue;
            // The key ends at the first blank. A line without one is a key with an empty value,
            // which some fields allow, such as "lose" for a mission with no lose condition.
            const auto space = content.find(' ');
            const std::string key = content.substr(0, space);
            const std::string value = space == std::string::npos ? "" : Trim(content.substr(space + 1));
            if (key == "mission") {
                if (!mission.id.empty()) Refuse("a file describes one mission");
                mission.id = value;
                continue;
            }
            if (mission.id.empty()) Refuse("the description starts with \"mission <ID>\"");
            if (key == "row") {
                StartRow(value);
            } else if (rows.empty()) {
                // Mission fields end where the rows begin. After the first "row" line every field
                // goes to the row begun last, so a mission field placed there is refused as an
                // unknown row field.
                MissionField(key, value);
            } else {
                RowField(rows.back(), key, value);
            }
        }
        // From here on no line is being read. Refusals either name the line of a row or rule
        // themselves or, with 0, come out without a line number.
        line = 0;
        if (mission.id.empty()) Refuse("the description starts with \"mission <ID>\"");
        Finish();
        return mission;
    }

private:
    const std::string& file;
    const World& world;
    // The line being read, from 1; Refuse names it unless it is given another.
    int line = 0;
    Mission mission;
    // In the order of the file, which also numbers them: a row's place here gives its row ID.
    // Inserting or sorting would change the IDs that references resolve to.
    std::vector<RowDraft> rows;
    // The blocks that the mission loads. Points of other blocks are refused, and only buildings of
    // these blocks count in the checks of standing and sight.
    std::set<std::string> blocks;
    bool blocksGiven = false;

    // Ends the parse by throwing, so code after a call may rely on what was checked, and a
    // function may end in a call without returning a value. Checks that run from Finish pass the
    // line of a row or rule, since `line` is 0 by then.
    [[noreturn]] void Refuse(const std::string& reason, int at = -1) const {
        throw DescriptionError(file, at < 0 ? line : at, reason);
    }

    // Stores one mission cell, which may be given once. The two descriptions are the exception:
    // their lines add up, so "description A" and "description B" give "A", a line break and "B".
    // The texts that players read may hold a single quote, the other cells may not.
    void Cell(const std::string& column, std::string value) {
        if (value.find('\'') != std::string::npos && column != "name" && column != "description" &&
            column != "description_fail")
            Refuse("no single quote may stand in " + column);
        // emplace leaves an existing value alone and says so through `fresh`, so a repeated line
        // can be refused or appended below.
        auto [it, fresh] = mission.cells.emplace(column, value);
        if (!fresh) {
            if (column != "description" && column != "description_fail") Refuse(column + " is given twice");
            it->second += "\n" + value;
        }
    }

    // Checks the number but returns the text, so the cell keeps the spelling of the description.
    std::string WholeText(const std::string& value, const std::string& what) const {
        if (!Whole(value)) Refuse(fmt::format("{} is a whole number, not \"{}\"", what, value));
        return value;
    }

    void MissionField(const std::string& key, const std::string& value) {
        // Shared by "weapon" and "type". A weapon is one of the first three only, which the string
        // comparison with "3" below can tell because every value is a single digit.
        static const std::map<std::string, std::string> kTypes = {{"roduza", "1"}, {"assault", "2"},  {"pistol", "3"},
                                                                  {"daily", "4"},  {"blackops", "5"}, {"event", "6"}};
        if (key == "name") {
            if (value.empty()) Refuse("the name is empty");
            std::string upper = value;
            // The lambda takes an unsigned char because toupper is undefined for negative values,
            // which a plain char may hold for bytes beyond ASCII.
            std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
            if (upper != value) Refuse("a mission's name is written in capitals");
            Cell("name", value);
        } else if (key == "name_") {
            // Parse trims every value, so a blank at the end cannot come from the line itself and
            // is added here.
            Cell("name", value + " ");  // a title that ends in a blank
        } else if (key == "description") {
            Cell("description", value);
        } else if (key == "fail") {
            Cell("description_fail", value);
        } else if (key == "energy") {
            Cell("energy_cost", WholeText(value, "energy"));
        } else if (key == "time") {
            // The point is required on top of a valid number: "3599" is refused, "3599.0" goes
            // into the cell as written.
            const auto seconds = Number(value);
            if (!seconds || value.find('.') == std::string::npos) Refuse("time is a decimal such as 3599.0");
            Cell("time", value);
        } else if (key == "weapon" || key == "type") {
            const auto found = kTypes.find(value);
            if (found == kTypes.end() || (key == "weapon" && found->second > "3"))
                Refuse(fmt::format("unknown {} \"{}\"", key, value));
            Cell(key == "weapon" ? "weapon_type" : "type", found->second);
        } else if (key == "recommend") {
            static const std::map<std::string, std::string> kStats = {{"damage", "damage_lmt"},
                                                                      {"reload", "reload_lmt"},
                                                                      {"zoom", "zoom_lmt"},
                                                                      {"stability", "stability_lmt"},
                                                                      {"cart", "cart_lmt"}};
            // "damage 3 zoom 2" sets damage_lmt to 3 and zoom_lmt to 2 and leaves the other stats
            // at "0"; an empty value leaves them all at "0".
            const auto words = Words(value);
            if (words.size() % 2) Refuse("recommend takes pairs of a stat and a value");
            // Every column gets its zero first. That also makes Cell refuse a second "recommend"
            // line, since the columns are taken by then.
            for (const auto& [stat, column] : kStats) Cell(column, "0");
            for (std::size_t i = 0; i < words.size(); i += 2) {
                const auto column = kStats.find(words[i]);
                if (column == kStats.end()) Refuse(fmt::format("unknown stat \"{}\"", words[i]));
                // Writes past Cell, which would refuse the column as given twice because of the
                // zero just put there.
                mission.cells[column->second] = WholeText(words[i + 1], words[i]);
            }
        } else if (key == "powerup") {
            if (value != "none" && value != "item04" && value != "item05" && value != "item06")
                Refuse(fmt::format("the power-up is item04, item05, item06 or none, not \"{}\"", value));
            Cell("powerup_lmt", value == "none" ? "" : value);
        } else if (key == "reward") {
            Cell("reward_num", WholeText(value, "reward"));
        } else if (key == "exp") {
            Cell("exp", WholeText(value, "exp"));
        } else if (key == "win" || key == "lose") {
            // Only the lose condition may be empty; it then gives an empty cell without a check,
            // because ConditionError would refuse an empty text.
            if (key == "win" && value.empty()) Refuse("a mission needs a win condition");
            if (!value.empty())
                if (auto error = ConditionError(value, false)) Refuse(key + " condition: " + *error);
            Cell(key == "win" ? "win_trigger" : "lose_trigger", value);
        } else if (key == "blocks") {
            // The list is split at commas alone, so "b03, b04" looks for a block " b04" and is
            // refused. Empty parts are passed over, which lets a list end in a comma; the cell
            // keeps the list as written.
            std::stringstream list(value);
            for (std::string block; std::getline(list, block, ',');) {
                if (block.empty()) continue;
                if (!world.blocks.contains(block)) Refuse(fmt::format("the city has no block \"{}\"", block));
                blocks.insert(block);
            }
            if (blocks.empty()) Refuse("a mission loads at least one block");
            blocksGiven = true;
            Cell("mission_blocks", value);
        } else {
            Refuse(fmt::format("unknown mission field \"{}\"", key));
        }
    }

    // Begins a draft from "<kind>[:<argument>] [<name>]". The kind settles the row's Kind and, for
    // all but path operators and empty rows, the path of the item; later lines fill in the rest.
    // The name is needed only where other rows refer to the row.
    void StartRow(const std::string& value) {
        const auto words = Words(value);
        if (words.empty() || words.size() > 2) Refuse("a row reads \"row <kind> [<name>]\"");
        RowDraft row;
        row.line = line;
        if (words.size() == 2) {
            row.name = words[1];
            // Names must be unique, since a reference takes the first row that bears the name.
            // Rows without a name are not compared with each other.
            for (const auto& other : rows)
                if (other.name == row.name) Refuse(fmt::format("two rows are named \"{}\"", row.name));
        }
        const auto colon = words[0].find(':');
        const std::string kind = words[0].substr(0, colon);
        const std::string arg = colon == std::string::npos ? "" : words[0].substr(colon + 1);
        // Models with a blank in their name are written with '+' for it: "car:Vehicles_Low01_gold+1".
        std::string model = arg;
        std::replace(model.begin(), model.end(), '+', ' ');
        if (kind == "shooter") {
            row.kind = Kind::Shooter;
            if (!arg.empty() && arg != "random") Refuse("a shooter is \"shooter\" or \"shooter:random\"");
            row.path = arg == "random" ? "items/RandomAimPosition" : "items/ForceAimPosition";
        } else if (kind == "person") {
            row.kind = Kind::Person;
            row.path = "items/man/man";
        } else if (kind == "car") {
            row.kind = Kind::Vehicle;
            if (!words::kVehicles.contains(model)) Refuse(fmt::format("there is no vehicle \"{}\"", model));
            row.path = "items/vehicles/" + model;
        } else if (kind == "traffic") {
            row.kind = Kind::Traffic;
            row.path = "items/vehicles/CarSpawner01";
        } else if (kind == "trigger") {
            row.kind = Kind::Trigger;
            if (arg != "box" && arg != "plain") Refuse("a trigger is \"trigger:box\" or \"trigger:plain\"");
            row.path = arg == "box" ? "items/EventTriggerBox" : "items/EventTrigger";
        } else if (kind == "walkpath" || kind == "drivepath") {
            // The path is left empty because it contains the row's ID or the template's name;
            // Expand builds it.
            row.kind = kind == "walkpath" ? Kind::WalkPath : Kind::DrivePath;
        } else if (kind == "clone") {
            row.kind = Kind::Clone;
            row.path = "items/ZRandomCloneItem";
        } else if (kind == "sort") {
            row.kind = Kind::Sort;
            row.path = "items/ZRandomSortItem";
        } else if (kind == "marker") {
            row.kind = Kind::Marker;
            row.path = "items/PositionItem";
        } else if (kind == "barrier" || kind == "drum") {
            row.kind = Kind::Thing;
            row.path = kind == "barrier" ? "items/road_barrier_01" : "items/oildrum_01";
        } else if (kind == "thing") {
            row.kind = Kind::Thing;
            if (!words::kThings.contains(arg)) Refuse(fmt::format("there is no mission prop \"{}\"", arg));
            row.path = arg;
        } else if (kind == "empty") {
            row.kind = Kind::Empty;
            row.wake.clear();
            row.rotation.clear();
        } else {
            Refuse(fmt::format("unknown row kind \"{}\"", kind));
        }
        // The row counts from now on, and fields go to rows.back(). Pushing may move the drafts in
        // memory, so no pointer to a row may be kept from one "row" line to the next; the checks
        // that do keep pointers run after the last one.
        rows.push_back(std::move(row));
    }

    /// "b03.market_1", checked against the city and the mission's blocks.
    Vec3 Point(const std::string& name) const {
        // Without the blocks there is nothing to check a point against, so the order is demanded
        // here instead of each point failing as not loaded.
        if (!blocksGiven) Refuse("the mission's blocks come before its rows");
        // The block's name ends at the first dot: "b03.market_1" is point "market_1" of block
        // "b03".
        const auto dot = name.find('.');
        if (dot == std::string::npos) Refuse(fmt::format("\"{}\" is no point: write <block>.<point>", name));
        const std::string block = name.substr(0, dot);
        if (!blocks.contains(block))
            Refuse(fmt::format("block \"{}\" of point \"{}\" is not loaded by the mission", block, name));
        const auto points = world.points.find(block);
        if (points == world.points.end() || !points->second.contains(name.substr(dot + 1)))
            Refuse(fmt::format("block \"{}\" has no point \"{}\"", block, name.substr(dot + 1)));
        return points->second.at(name.substr(dot + 1));
    }

    // Reads three words from index `from` on. Words after them are not looked at, so a caller that
    // allows none has to count them itself, as Place does.
    Vec3 Numbers3(const std::vector<std::string>& words, std::size_t from, const std::string& what) const {
        if (words.size() < from + 3) Refuse(what + " takes three numbers");
        Vec3 v;
        double* parts[] = {&v.x, &v.y, &v.z};
        for (int i = 0; i < 3; ++i) {
            const auto n = Number(words[from + i]);
            if (!n) Refuse(fmt::format("{}: \"{}\" is no number", what, words[from + i]));
            *parts[i] = *n;
        }
        return v;
    }

    void Place(RowDraft& row, const std::string& value) {
        // at <block>.<point> [+ dx dy dz] [as <spelling>]   |   at x y z
        auto words = Words(value);
        if (words.empty()) Refuse("\"at\" names a point");
        std::optional<std::string> spelling;
        // The spelling is split off first, so the words left can be counted: 1 for a point, 5 for
        // a point with an offset, 3 for plain numbers.
        if (words.size() >= 2 && words[words.size() - 2] == "as") {
            spelling = words.back();
            words.resize(words.size() - 2);
        }
        Vec3 at;
        // The first word decides the form: if it reads as a number the line is three coordinates,
        // otherwise it names a point. Plain coordinates are not checked against the mission's
        // blocks here.
        if (Number(words[0])) {
            at = Numbers3(words, 0, "at");
            if (words.size() != 3) Refuse("\"at\" takes a point or three numbers");
        } else {
            at = Point(words[0]);
            if (words.size() > 1) {
                if (words[1] != "+" || words.size() != 5) Refuse("an offset reads \"+ dx dy dz\"");
                const Vec3 offset = Numbers3(words, 2, "the offset");
                // A point at (10, 0, 5) with "+ 2 0 -1" gives (12, 0, 4).
                at = {at.x + offset.x, at.y + offset.y, at.z + offset.z};
            }
        }
        row.where = at;
        row.placed = true;
        row.position = Triple(at);
        if (spelling) {
            // The spelling may write the numbers in another way but not move the row: "12_0.1_4"
            // passes for 12.00_0.10_4.00. The tolerance of 0.005 is half of the last decimal that
            // Fixed writes.
            std::vector<double> parts;
            std::stringstream list(*spelling);
            for (std::string part; std::getline(list, part, '_');)
                if (const auto n = Number(part)) parts.push_back(*n);
            if (parts.size() != 3 || std::abs(parts[0] - at.x) > 0.005 || std::abs(parts[1] - at.y) > 0.005 ||
                std::abs(parts[2] - at.z) > 0.005)
                Refuse(fmt::format("the spelling \"{}\" is not the position {}", *spelling, row.position));
            // Only the text changes; the checks go on using the computed position in `where`.
            row.position = *spelling;
        }
    }

    // Checks the form only. The row may come later in the file, so whether it exists is found out
    // once all are read.
    std::string Reference(const std::string& word) const {
        if (!word.starts_with("@") || word.size() < 2) Refuse(fmt::format("\"{}\" is no row: write @<name>", word));
        return word;  // resolved once every row is numbered
    }

    // Applies one line to the row begun last. Fields kept as settings may be given once, while a
    // repeated "at", "wake" or "facing" replaces the earlier one, and "do" and "via" lines add up.
    void RowField(RowDraft& row, const std::string& key, const std::string& value) {
        const auto words = Words(value);
        // Refuses the field unless the row is of one of these kinds. Later checks lean on this: a
        // shooter, for example, can have no settings but its three angles, so counting them is
        // enough.
        const auto only = [&](std::initializer_list<Kind> kinds) {
            if (std::find(kinds.begin(), kinds.end(), row.kind) == kinds.end())
                Refuse(fmt::format("\"{}\" does not belong to this kind of row", key));
        };
        // Returns the only word of the line. Once it has passed, the trimmed `value` is that same
        // word, which is why the branches below go on with `value`.
        const auto one = [&] {
            if (words.size() != 1) Refuse(fmt::format("\"{}\" takes one value", key));
            return words[0];
        };
        if (key == "at") {
            Place(row, value);
        } else if (key == "facing") {
            const auto yaw = Number(one());
            if (!yaw || *yaw < 0 || *yaw >= 360) Refuse("facing is a heading from 0 up to below 360");
            row.rotation = "0.00_" + Fixed(*yaw) + "_0.00";
        } else if (key == "turn") {
            const Vec3 turn = Numbers3(words, 0, "turn");
            for (double angle : {turn.x, turn.y, turn.z})
                if (angle < 0 || angle >= 360) Refuse("turn angles run from 0 up to below 360");
            // Both "facing" and "turn" write the rotation, so the later of the two lines stands.
            row.rotation = Triple(turn);
        } else if (key == "wake") {
            // Checked in the strict form, which WakeTime and WakesAfter depend on: they take
            // clauses apart at "&&" and know nothing of parentheses or "||".
            if (auto error = ConditionError(value, true)) Refuse("wake condition: " + *error);
            row.wake = value;
        } else if (key == "ride") {
            const auto dot = value.find('.');
            if (dot == std::string::npos || !value.starts_with("@")) Refuse("\"ride\" reads \"@<row>.<seat>\"");
            // Kept as written, with the "@". The vehicle may be described further down, so
            // CheckPassengers looks for it later.
            row.ride = value;
        } else if (key == "outfit") {
            only({Kind::Person});
            const auto outfit = one();
            if (outfit != "random" && !world.outfits.contains(outfit))
                Refuse(fmt::format("the wardrobe has no outfit \"{}\"", outfit));
            // The random outfit has a row of its own in the table. CheckWanted knows it by this
            // name and does not accept it as a look of one's own.
            row.outfit = outfit == "random" ? "CharacterInfo_000" : outfit;
        } else if (key == "tough") {
            only({Kind::Person});
            if (!world.toughness.contains(one())) Refuse(fmt::format("no toughness \"{}\"", value));
            if (world.armed.contains(value))
                Refuse(
                    fmt::format("toughness \"{}\" attacks the player; only a killer's rule, a rocket or a lose "
                                "condition may defeat him",
                                value));
            row.toughness = value;
        } else if (key == "prop") {
            only({Kind::Person});
            if (!words::kProps.contains(one())) Refuse(fmt::format("no hand prop \"{}\"", value));
            row.prop = value;
        } else if (key == "tag") {
            only({Kind::Person, Kind::Thing});
            if (one() != "Target" && value != "Hostage") Refuse("a tag is Target or Hostage");
            row.tag = value;
        } else if (key == "group") {
            only({Kind::Person});
            const auto group = Whole(one());
            if (!group || ((*group < 1 || *group > 9) && *group != 99)) Refuse("a group is 1 to 9, or 99");
            // The table writes the group as a decimal, so "3" becomes "3.0".
            row.group = value + ".0";
        } else if (key == "do") {
            only({Kind::Person});
            AddRule(row, value);
        } else if (key == "rules") {
            // Rule text written as it stands, for the few rows whose text is not a list of whole rules.
            only({Kind::Person, Kind::Vehicle});
            // This text reaches the table untouched: an "@name" in it is not resolved, and Finish
            // reads neither its events nor its parameters.
            if (value.find('\'') != std::string::npos) Refuse("no single quote may stand in a rule");
            row.rawRules = value;
        } else if (key == "pitch" || key == "yaw" || key == "look") {
            only({Kind::Shooter});
            // Pitch turns about the x axis and yaw about the y axis, hence the names of the two
            // settings; "look" gives the three angles of the first view.
            const std::string name = key == "pitch" ? "xRotationLimit"
                                     : key == "yaw" ? "yRotationLimit"
                                                    : "defaultLocalEulers";
            std::string text;
            if (key == "look") {
                text = Triple(Numbers3(words, 0, key));
            } else {
                // The least angle has to come first, because the checks of the view clamp to these
                // limits and std::clamp needs its bounds in order.
                if (words.size() != 2 || !Number(words[0]) || !Number(words[1]) ||
                    *Number(words[0]) > *Number(words[1]))
                    Refuse(key + " takes a least and a greatest angle");
                // The player's view reads its angles back within half a turn of the position's facing.
                if (*Number(words[0]) < -180 || *Number(words[1]) > 180)
                    Refuse(key + " limits lie within -180 and 180 of the position's facing; turn the position instead");
                // Gives for example "-30.00_45.00", which LimitsOf splits again at the underscore.
                text = Fixed(*Number(words[0])) + "_" + Fixed(*Number(words[1]));
            }
            Setting(row, name, text);
        } else if (key == "event") {
            only({Kind::Trigger});
            if (!IsEventName(one())) Refuse(fmt::format("\"{}\" is no event name such as E_1", value));
            Setting(row, "eventTrigger", value);
        } else if (key == "target") {
            only({Kind::WalkPath, Kind::DrivePath});
            // "none" is stored as an empty target. The setting still exists, so Expand accepts the
            // operator as having one, and Resolve passes the empty text on.
            Setting(row, "targetId", one() == "none" ? "" : Reference(value));
        } else if (key == "duration") {
            only({Kind::WalkPath, Kind::DrivePath, Kind::Traffic});
            Setting(row, "duration", WholeText(one(), "duration"));
        } else if (key == "delay") {
            only({Kind::WalkPath, Kind::DrivePath});
            if (!Number(one())) Refuse("delay is a number of seconds");
            Setting(row, "delay", value);
        } else if (key == "template") {
            only({Kind::WalkPath, Kind::DrivePath});
            row.templateRow = one();
        } else if (key == "via") {
            only({Kind::WalkPath, Kind::DrivePath});
            // "b03.market_1" or, moved from it, "b03.market_1+dx+dy+dz".
            for (const auto& word : words) {
                std::vector<std::string> parts;
                std::stringstream list(word);
                for (std::string part; std::getline(list, part, '+');) parts.push_back(part);
                // Split at '+', "b03.market_1+2+0+-1" has four parts: the point and three offsets,
                // the last of them negative. Blanks cannot stand inside, since they already
                // separate the points of the line.
                Vec3 node = Point(parts[0]);
                if (parts.size() != 1 && parts.size() != 4)
                    Refuse(fmt::format("\"{}\" is no path point: write <point> or <point>+dx+dy+dz", word));
                for (std::size_t i = 1; i < parts.size(); ++i) {
                    const auto offset = Number(parts[i]);
                    if (!offset) Refuse(fmt::format("\"{}\" is no path point: \"{}\" is no number", word, parts[i]));
                    (i == 1 ? node.x : i == 2 ? node.y : node.z) += *offset;
                }
                // Appended, so a long path may be spread over several "via" lines.
                row.nodes.push_back(node);
            }
        } else if (key == "range") {
            only({Kind::Traffic});
            if (!Number(one())) Refuse("range is a number");
            Setting(row, "range", value);
        } else if (key == "release") {
            only({Kind::Traffic});
            Setting(row, "releaseTime", WholeText(one(), "release"));
        } else if (key == "velocity") {
            only({Kind::Traffic});
            Setting(row, "velocity", Triple(Numbers3(words, 0, key)));
        } else if (key == "count") {
            only({Kind::Clone});
            Setting(row, "cloneCount", WholeText(one(), "count"));
        } else if (key == "of") {
            only({Kind::Clone, Kind::Sort});
            if (row.kind == Kind::Clone) {
                Setting(row, "cloneId", Reference(one()));
            } else {
                std::string list;
                // Every name is checked and the list joined with commas, "@a,@b", the form in
                // which Finish splits it again and ResolveAll puts in the row IDs.
                for (const auto& word : words) list += (list.empty() ? "" : ",") + Reference(word);
                Setting(row, "sortIds", list);
            }
        } else if (key == "positions") {
            only({Kind::Clone, Kind::Sort, Kind::Marker});
            Setting(row, "positionGroup", WholeText(one(), "positions"));
        } else {
            Refuse(fmt::format("unknown row field \"{}\"", key));
        }
    }

    // Adds a setting and refuses one that is there already. Because keys are unique, the number of
    // settings tells later checks whether a row has everything it needs.
    void Setting(RowDraft& row, const std::string& key, const std::string& value) {
        for (const auto& [name, _] : row.settings)
            if (name == key) Refuse(fmt::format("\"{}\" is given twice", key));
        row.settings.emplace_back(key, value);
    }

    void AddRule(RowDraft& row, const std::string& value) {
        // do <event> <Action>[:<parameter>]
        const auto space = value.find(' ');
        if (space == std::string::npos) Refuse("a rule reads \"do <event> <action>\"");
        // The event ends at the first blank and the action at the first colon, so a parameter may
        // hold further colons.
        Rule rule{value.substr(0, space), Trim(value.substr(space + 1)), "", line};
        const auto colon = rule.action.find(':');
        if (colon != std::string::npos) {
            // The parameter must be copied before the action is cut short at the colon.
            rule.param = rule.action.substr(colon + 1);
            rule.action.resize(colon);
        }
        // The table joins a rule's parts with '-' and the rules with ',', so one of these inside a
        // field would shift everything after it.
        for (const std::string* field : {&rule.event, &rule.action, &rule.param})
            if (field->find_first_of(",-'") != std::string::npos)
                Refuse("no ',', '-' or single quote may stand inside a rule");
        const std::string& e = rule.event;
        // Whole or decimal seconds ("5", "1.5"), as the game reads them; no sign, exponent or blank.
        const auto seconds = [](std::string_view text) {
            // The characters are tested as well as the number, because Number would also take "-1"
            // and "1e3". The number is tested as well, because "1.2.3" has only permitted
            // characters.
            return text.find_first_not_of("0123456789.") == std::string_view::npos && Number(text).has_value();
        };
        if (e.starts_with("E_")) {
            const auto plus = e.find('+');
            // "E_1+5" is the event E_1 and a delay of 5 seconds. Without a plus, substr gives the
            // whole text and no delay is looked for.
            if (!IsEventName(e.substr(0, plus)) || (plus != std::string::npos && !seconds(e.substr(plus + 1))))
                Refuse(fmt::format("\"{}\" is no event such as E_1 or E_1+5", e));
        } else if (e.starts_with("N_")) {
            if (!seconds(e.substr(2))) Refuse(fmt::format("\"{}\" is no alert delay such as N_0", e));
        } else if (!seconds(e)) {
            Refuse(fmt::format("\"{}\" is no event: seconds, N_<seconds>, E_<name> or E_<name>+<seconds>", e));
        }
        // Must run before the rule is moved into the row, which leaves this one's strings
        // unspecified.
        CheckAction(row, rule);
        row.rules.push_back(std::move(rule));
    }

    // Checks the action against the vocabulary and its parameter against what that action takes.
    // It also has an effect: the goal of a move is added to the row's destinations, which
    // CheckInSight needs.
    void CheckAction(RowDraft& row, const Rule& rule) {
        const std::string& name = rule.action;
        const std::string& param = rule.param;
        const auto none = [&] {
            if (!param.empty()) Refuse(fmt::format("{} takes no parameter", name));
        };
        // Counts the shooting clips in the parameter, which are separated by '/', and returns 0
        // when there are none. More than two are refused whatever the action.
        const auto clips = [&](bool required) {
            if (param.empty()) {
                if (required) Refuse(fmt::format("{} needs a shooting clip", name));
                return 0;
            }
            int count = 0;
            std::stringstream list(param);
            for (std::string clip; std::getline(list, clip, '/'); ++count)
                if (!words::kShots.contains(clip)) Refuse(fmt::format("there is no shooting clip \"{}\"", clip));
            if (count > 2) Refuse(fmt::format("{} takes one or two shooting clips", name));
            return count;
        };
        // A name with "A_" anywhere in it is taken for a clip and has to be among the poses; the
        // other branches are not tried for it.
        if (name.find("A_") != std::string::npos) {
            if (!words::kPoses.contains(name)) Refuse(fmt::format("there is no clip \"{}\"", name));
            none();
        } else if (words::kMoves.contains(name)) {
            const auto slash = param.find('/');
            // The part before the slash must be a point of a loaded block. Its position is
            // remembered for the check of sight, while the table keeps the point's name in the
            // rule.
            row.destinations.push_back(Point(param.substr(0, slash)));
            if (slash != std::string::npos && !words::kGaits.contains(param.substr(slash + 1)))
                Refuse(fmt::format("there is no walk or run clip \"{}\"", param.substr(slash + 1)));
            if (name == "SneakTo" && slash == std::string::npos) Refuse("SneakTo needs a knife walk clip");
        } else if (words::kShooting.contains(name)) {
            // KillerPlayer alone may go without a clip; if it names some, they are checked like
            // the others.
            const int count = clips(name != "KillerPlayer");
            if (name == "Attack" && count != 2) Refuse("Attack needs two clips: the shot and the pause");
            if (name == "Rpg" && param != "M_RPGshoot_crouch_01") Refuse("Rpg shoots with M_RPGshoot_crouch_01");
        } else if (name == "Kill") {
            Reference(param);
        } else if (name == "SendEvent") {
            // In "@guard*E_1" the star parts the row from the event. Finish splits the parameter
            // at the same sign to learn which row receives which event.
            const auto star = param.find('*');
            if (star == std::string::npos || !IsEventName(param.substr(star + 1)))
                Refuse("SendEvent reads SendEvent:@<row>*E_<name>");
            Reference(param.substr(0, star));
        } else if (name == "ShowWarning") {
            if (!words::kWarnings.contains(param)) Refuse(fmt::format("there is no warning \"{}\"", param));
        } else if (name == "LoadProp") {
            if (param != "pistol_01" && param != "knife_01" && param != "briefcase_01")
                Refuse("LoadProp gives pistol_01, knife_01 or briefcase_01");
        } else if (name == "RotateTo") {
            if (!Whole(param)) Refuse("RotateTo takes whole degrees");
        } else if (name == "Dead") {
            if (!param.empty() && param != "M_dead_left") Refuse("Dead takes no clip or M_dead_left");
        } else if (name == "DestroyProp") {
            if (!param.empty() && param != "briefcase_01") Refuse("DestroyProp takes nothing or briefcase_01");
        } else if (words::kBareStates.contains(name)) {
            none();
        } else {
            Refuse(fmt::format("there is no person state \"{}\"", name));
        }
    }

    // -- the rows once all are read -------------------------------------------------------------------

    std::string RowId(int index) const { return fmt::format("{}_SpawnInfo_{:03}", mission.id, index + 1); }

    // Text without an "@" passes unchanged, which the empty target of an operator relies on. A
    // name that no row bears is refused at line `at`.
    std::string Resolve(const std::string& text, int at) const {
        if (!text.starts_with("@")) return text;
        const std::string name = text.substr(1);
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (rows[i].name == name) return RowId(int(i));
        Refuse(fmt::format("no row is named \"{}\"", name), at);
    }

    /// Replaces every "@name" inside a text by its row ID.
    std::string ResolveAll(std::string text, int at) const {
        // A name ends at the first character that is no letter, digit or underscore, so
        // "@guard*E_1" becomes the row's ID and "*E_1". The search goes on from where the ID was
        // put in, and finds the next reference even though the text has changed length.
        for (auto from = text.find('@'); from != std::string::npos; from = text.find('@', from + 1)) {
            auto end = from + 1;
            while (end < text.size() && (std::isalnum(static_cast<unsigned char>(text[end])) || text[end] == '_'))
                ++end;
            const std::string id = Resolve(text.substr(from, end - from), at);
            text.replace(from, end - from, id);
        }
        return text;
    }

    // The softer companion of Resolve: it takes "@name" and gives -1 for an unknown one, so that
    // the checks can choose between refusing and passing over it.
    int IndexOf(const std::string& reference) const {
        for (std::size_t i = 0; i < rows.size(); ++i)
            if ("@" + rows[i].name == reference) return int(i);
        return -1;
    }

    // Runs once, after the last line. It first gathers what spans several rows (events, copies,
    // the shooter), then makes the checks of the whole mission and of each row, and expands last.
    // The first fault ends it, so the order of the checks decides which one is reported.
    void Finish() {
        if (!blocksGiven) Refuse("the mission names its blocks");
        if (rows.empty()) Refuse("a mission has rows");
        // Events that rows wait for need a source: a trigger, a SendEvent to the row, or its own death.
        std::set<std::string> triggered;
        // By the index of the receiving row: a SendEvent reaches only the row that it names, while
        // a trigger's event counts for every row.
        std::map<int, std::set<std::string>> sent;
        for (const auto& row : rows) {
            for (const auto& [key, value] : row.settings)
                if (key == "eventTrigger") triggered.insert(value);
            for (const auto& rule : row.rules)
                if (rule.action == "SendEvent") {
                    const auto star = rule.param.find('*');
                    const int target = IndexOf(rule.param.substr(0, star));
                    if (target < 0)
                        Refuse(fmt::format("no row is named \"{}\"", rule.param.substr(1, star - 1)), rule.line);
                    sent[target].insert(rule.param.substr(star + 1));
                }
        }
        // The rows that clone and sort placers name. An unknown name is passed over here, since
        // Expand refuses it when it resolves the list.
        std::set<int> cloned;
        for (const auto& row : rows)
            for (const auto& [key, value] : row.settings)
                if (key == "cloneId" || key == "sortIds") {
                    std::stringstream list(value);
                    for (std::string ref; std::getline(list, ref, ',');)
                        if (const int i = IndexOf(ref); i >= 0) cloned.insert(i);
                }

        // Used only when there is exactly one shooter. With several, no single eye can be taken
        // for the player's, and the check of sight is left out.
        const RowDraft* shooter = nullptr;
        int shooters = 0;
        for (const auto& row : rows)
            if (row.kind == Kind::Shooter) {
                shooter = &row;
                ++shooters;
            }

        CheckWanted(cloned);
        CheckPassengers();
        MeasureReach(shooters > 0);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const RowDraft& row = rows[i];
            for (const auto& rule : row.rules) {
                if (!rule.event.starts_with("E_")) continue;
                // Drops the delay, so "E_1+5" needs a source for E_1.
                const std::string event = rule.event.substr(0, rule.event.find('+'));
                if (event != "E_Dead" && !triggered.contains(event) && !sent[int(i)].contains(event))
                    Refuse(fmt::format("nothing sends \"{}\" that this rule waits for", event), rule.line);
            }
            if (row.kind == Kind::Person) {
                if (!row.outfit || !row.toughness || !row.group)
                    Refuse("a person needs an outfit, a toughness and a group", row.line);
                // A target whose first wake time is 999 or more counts as asleep for good. Rows
                // that a placer names are let through.
                if (row.tag == "Target" && !cloned.contains(int(i)))
                    if (const auto time = WakeTime(row.wake); time && *time >= 999)
                        Refuse("a target that sleeps for ever would never let the mission be won", row.line);
                if (row.tag == "Target" && shooters == 1 && shooter->placed)
                    CheckInSight(*shooter, EyeWhenWoken(*shooter, row), row, PlacesOf(row));
            }
            // Path operators, placers and empty rows need no place. A person who rides does need
            // one, in addition to its seat.
            if (row.kind != Kind::Empty && row.kind != Kind::WalkPath && row.kind != Kind::DrivePath &&
                row.kind != Kind::Clone && row.kind != Kind::Sort && !row.placed)
                Refuse("the row needs a place: \"at <block>.<point>\"", row.line);
            // Counting is enough: only these three settings are allowed for a shooter, and Setting
            // refuses doubles.
            if (row.kind == Kind::Shooter && row.settings.size() != 3)
                Refuse("a shooter needs its pitch, yaw and look", row.line);
            if (row.kind == Kind::Shooter && row.placed) CheckStartingView(row);
            if (row.placed && row.ride.empty() && row.kind != Kind::Shooter && row.kind != Kind::Marker &&
                !(row.kind == Kind::Thing && row.where.x == 0 && row.where.y == 0 && row.where.z == 0))
                CheckStanding(row);
        }

        // Comes after all checks, when each row has its final number. It must go through the rows
        // once and in order, since the results are appended to the mission.
        for (std::size_t i = 0; i < rows.size(); ++i) mission.rows.push_back(Expand(int(i)));
    }

    /// The one target of a mission is the wanted person, whose photo the mission opens with: it is taken
    /// where the person stands, so the person rides in nothing, and copies of a person with a random outfit
    /// would each wear another look than the photo.
    void CheckWanted(const std::set<int>& cloned) const {
        int targets = 0;
        const RowDraft* wanted = nullptr;
        for (const auto& row : rows)
            if (row.kind == Kind::Person && row.tag == "Target") {
                ++targets;
                wanted = &row;
            }
        // The rules for a wanted person hold only when the mission has exactly one target; with
        // none or several there is nothing to check.
        if (targets != 1) return;
        if (!wanted->ride.empty())
            Refuse("the wanted target is photographed where it stands and rides in nothing", wanted->line);
        // `wanted` points into `rows`, so the difference of the pointers is the row's index, as
        // `cloned` holds it.
        if (cloned.contains(int(wanted - rows.data())) && wanted->outfit == "CharacterInfo_000")
            Refuse("a cloned wanted target needs a fixed outfit, or each copy would differ from the photo",
                   wanted->line);
        // The photo picks out one person: by a look of his own, which the random pool cannot hand to a
        // passer-by and nobody else wears, or by what he holds.
        const auto own = [&](std::optional<std::string> RowDraft::* field) {
            // Whether no other person has the same value in the given field. Passing the member
            // lets one test serve for outfit and prop; each use first makes sure that the wanted
            // person has a value, since two unset ones would compare equal.
            return std::none_of(rows.begin(), rows.end(), [&](const RowDraft& other) {
                return &other != wanted && other.kind == Kind::Person && other.*field == wanted->*field;
            });
        };
        // An outfit with "_R" in its name does not count as a look of one's own, even when no
        // other row wears it, and neither does the random one.
        const bool ownLook = wanted->outfit && wanted->outfit->find("_R") == std::string::npos &&
                             *wanted->outfit != "CharacterInfo_000" && own(&RowDraft::outfit);
        const bool ownProp = wanted->prop && own(&RowDraft::prop);
        if (!ownLook && !ownProp)
            Refuse(
                "the wanted target looks like others: give him a look of his own that nobody else wears, or "
                "something in his hands that nobody else holds",
                wanted->line);
    }

    /// The places that a row stands at and that the operators aimed at it carry it along, raised by `lift`.
    Reach::Routes RoutesOf(const RowDraft& row, double lift) const {
        // The row's own place is a route of one point; each operator aimed at the row adds its
        // path as another route, or the name of a path whose points are not in this description.
        Reach::Routes routes;
        const auto raised = [lift](Vec3 v) { return Vec3{v.x, v.y + lift, v.z}; };
        if (row.placed) routes.own.push_back({raised(row.where)});
        // Operators find their target by name, so nothing can carry a row that has none.
        if (row.name.empty()) return routes;
        for (const auto& op : rows) {
            if (op.kind != Kind::WalkPath && op.kind != Kind::DrivePath) continue;
            const bool moves = std::any_of(op.settings.begin(), op.settings.end(), [&](const auto& setting) {
                return setting.first == "targetId" && setting.second == "@" + row.name;
            });
            if (!moves) continue;
            if (op.nodes.empty()) {
                // Must be spelled as Expand spells template names, because the points are later
                // looked up by it: a walk path with the template "X_SpawnInfo_003" gives
                // "_X_SpawnInfo_003_WalkPathOperator".
                routes.borrowed.push_back("_" + op.templateRow +
                                          (op.kind == Kind::WalkPath ? "_WalkPathOperator" : "_PathOperator"));
                continue;
            }
            std::vector<Vec3> route;
            route.reserve(op.nodes.size());
            for (const Vec3& node : op.nodes) route.push_back(raised(node));
            routes.own.push_back(std::move(route));
        }
        return routes;
    }

    /// Where the player is carried (a shooter's point is its eye; in a vehicle the eye sits above the
    /// seat) and where each target starts: a person's chest where it stands or along its vehicle's way,
    /// and every spot where a placer may put a copy of a row.
    void MeasureReach(bool hasShooter) {
        constexpr double kChest = 1.2, kSeatedEye = 1.6;
        for (const auto& row : rows) {
            // Where there are shooters, they alone are the player. Otherwise it is the player's
            // car or helicopter, known by the end of its path, and its routes are raised by the
            // height of a seated eye.
            if (hasShooter ? row.kind == Kind::Shooter
                           : row.kind == Kind::Vehicle &&
                                 (row.path.ends_with("/Vehicles_01Player") || row.path.ends_with("/helicopter_self"))) {
                Reach::Routes routes = RoutesOf(row, hasShooter ? 0 : kSeatedEye);
                auto& player = mission.reach.player;
                player.own.insert(player.own.end(), routes.own.begin(), routes.own.end());
                player.borrowed.insert(player.borrowed.end(), routes.borrowed.begin(), routes.borrowed.end());
            }
        }
        for (const auto& row : rows) {
            if (row.kind == Kind::Person && row.tag == "Target") {
                // Keeps the row's line and written position, so that a range error found after
                // parsing can still name them.
                Reach::Target target{{}, row.line, row.position};
                if (row.ride.empty()) {
                    if (row.placed) target.routes.own.push_back({{row.where.x, row.where.y + kChest, row.where.z}});
                } else if (const int vehicle = IndexOf(row.ride.substr(0, row.ride.find('.'))); vehicle >= 0) {
                    // A rider starts wherever its vehicle stands or is driven, so the vehicle's
                    // routes are taken, raised to chest height, and the rider's own place is left
                    // out.
                    target.routes = RoutesOf(rows[std::size_t(vehicle)], kChest);
                }
                mission.reach.targets.push_back(std::move(target));
            }
            if (row.kind != Kind::Clone && row.kind != Kind::Sort) continue;
            // A placer without a "positions" line belongs to group 0, and so does a marker without
            // one; they match when the group texts are equal.
            std::string group = "0";
            for (const auto& [key, value] : row.settings)
                if (key == "positionGroup") group = value;
            for (const auto& spot : rows) {
                // Every placed marker of the group becomes a target of its own, reported with the
                // marker's line, whatever kind of row the placer copies.
                if (spot.kind != Kind::Marker || !spot.placed) continue;
                std::string theirs = "0";
                for (const auto& [key, value] : spot.settings)
                    if (key == "positionGroup") theirs = value;
                if (theirs == group)
                    mission.reach.targets.push_back(
                        {{{{{spot.where.x, spot.where.y + kChest, spot.where.z}}}, {}}, spot.line, spot.position});
            }
        }
    }

    /// Whoever stands in the city stands on something: on the ground or a roof, never inside a building or
    /// in the air. (Props parked at the origin stay asleep, a shooter's point is its eye, and a helicopter
    /// may hover.)
    void CheckStanding(const RowDraft& row) const {
        // Being within 5 cm of a wall's line does not count as inside, and a height may be off by
        // 0.6 m before it counts as wrong.
        constexpr double kInside = 0.05, kFoot = 0.6;
        double floor = 0.15;
        for (const auto& block : blocks) {
            const auto found = world.buildings.find(block);
            if (found == world.buildings.end()) continue;
            for (const auto& b : found->second) {
                const bool over = row.where.x > b.x0 + kInside && row.where.x < b.x1 - kInside &&
                                  row.where.z > b.z0 + kInside && row.where.z < b.z1 - kInside;
                if (!over) continue;
                // With a roof at 12 m, anything below 11.4 is inside the building; from there up
                // to 12.6 the row stands on the roof.
                if (row.where.y < b.roof - kFoot)
                    Refuse(fmt::format("{} stands inside a building", row.position), row.line);
                // The highest roof over the spot becomes the floor, so footprints that overlap do
                // not make a row on the upper one float.
                floor = std::max(floor, b.roof);
            }
        }
        // A helicopter hovers where its flight begins.
        const bool flies = row.kind == Kind::Vehicle && row.path.find("/helicopter_") != std::string::npos;
        // Off every roof the floor is 0.15 m, so a row may stand up to 0.75 m high.
        if (row.where.y > floor + kFoot && !flies)
            Refuse(fmt::format("{} floats above the ground", row.position), row.line);
    }

    /// Where a person stands and where its rules send it; for one that rides, where its vehicle stands and
    /// the points of the paths that drive it.
    std::vector<Vec3> PlacesOf(const RowDraft& person) const {
        // The places where a target may come into view. Someone on foot is judged by its own place
        // and its rules' destinations, a rider only by its vehicle.
        if (person.ride.empty()) {
            std::vector<Vec3> places = person.destinations;
            if (person.placed) places.push_back(person.where);
            return places;
        }
        const std::string vehicle = person.ride.substr(0, person.ride.find('.'));
        std::vector<Vec3> places;
        // A vehicle that is missing or has no place adds nothing.
        if (const int i = IndexOf(vehicle); i >= 0 && rows[std::size_t(i)].placed)
            places.push_back(rows[std::size_t(i)].where);
        // Compares the references as written, "@car" with "@car", which works because drafts keep
        // their names. An operator with a borrowed path has no points here and adds none, so the
        // result may be empty.
        for (const auto& row : rows)
            for (const auto& [key, value] : row.settings)
                if (key == "targetId" && value == vehicle)
                    places.insert(places.end(), row.nodes.begin(), row.nodes.end());
        return places;
    }

    /// When one passenger dies, the vehicle and everyone else in it vanish without being counted, so no
    /// vehicle may carry two targets.
    void CheckPassengers() const {
        // A passenger is seated in its vehicle when it wakes, so the vehicle must be there by then.
        for (const auto& row : rows) {
            if (row.ride.empty()) continue;
            const int vehicle = IndexOf(row.ride.substr(0, row.ride.find('.')));
            if (vehicle < 0)
                Refuse(fmt::format("no row is named \"{}\"", row.ride.substr(1, row.ride.find('.') - 1)), row.line);
            const std::string& theirs = rows[std::size_t(vehicle)].wake;
            // Two different wake conditions can be put in order only by their times: both must
            // wait for one and neither may mention "killed".
            const auto mine = WakeTime(row.wake), needed = WakeTime(theirs);
            const bool timed = mine && needed && row.wake.find("killed") == std::string::npos &&
                               theirs.find("killed") == std::string::npos;
            // Rows are made one a frame, and one present from the start wakes a frame after it is made.
            if (row.wake == theirs && row.wake == "og_time_used>=-1" && vehicle > int(&row - rows.data()))
                Refuse("this passenger is made before its vehicle, which is not there yet when it wakes", row.line);
            // A passenger waking at 10 may ride a vehicle that wakes at 5, but not the other way
            // round. Conditions that differ and cannot be ordered by time are refused too, so such
            // a pair has to be given the same text.
            if (row.wake != theirs && !(timed && *mine >= *needed))
                Refuse(fmt::format("this passenger wakes on \"{}\", before its vehicle is there (\"{}\")", row.wake,
                                   theirs),
                       row.line);
        }
        // Counted by vehicle, as "@car". The refusal comes at the second target, so it names that
        // passenger's line and not the first one's.
        std::map<std::string, int> targets;
        for (const auto& row : rows)
            if (row.kind == Kind::Person && row.tag == "Target" && !row.ride.empty())
                if (++targets[row.ride.substr(0, row.ride.find('.'))] == 2)
                    Refuse(
                        "a second target rides this vehicle; when one passenger dies the vehicle and the others "
                        "vanish uncounted",
                        row.line);
    }

    /// A shooter's limits ("xRotationLimit" or "yRotationLimit"), or a whole turn where it has none.
    static std::pair<double, double> LimitsOf(const RowDraft& shooter, const std::string& key) {
        // RowField wrote the value with Fixed, so both halves are numbers and can be read without
        // a test.
        for (const auto& [name, value] : shooter.settings)
            if (name == key) {
                const auto bar = value.find('_');
                return std::pair{*Number(value.substr(0, bar)), *Number(value.substr(bar + 1))};
            }
        return std::pair{-360.0, 360.0};
    }

    /// The heading that a row faces, about the vertical.
    static double HeadingOf(const RowDraft& row) {
        return *Number(row.rotation.substr(5, row.rotation.find('_', 5) - 5));
    }

    /// How far a ray from `eye` runs before it meets a building of the mission's blocks, or the ground.
    /// `heading` turns from +z toward +x; a positive `pitch` looks down. Returns the distance and whether
    /// a building stopped it. Without `ownRoof` the roof under the eye and its low wall stop nothing: the
    /// player steps up to his parapet to look down over it.
    std::pair<double, bool> RayDistance(const Vec3& eye, double heading, double pitch, double far,
                                        bool ownRoof = true) const {
        const double h = heading * kPi / 180, p = pitch * kPi / 180;
        // A vector of length 1, so distances along the ray are metres. Heading 0 gives +z and 90
        // gives +x; the minus makes a positive pitch point down.
        const double d[3] = {std::sin(h) * std::cos(p), -std::sin(p), std::cos(h) * std::cos(p)};
        const double o[3] = {eye.x, eye.y, eye.z};
        double nearest = far;
        bool building = false;
        // The ground is the plane y = 0: from an eye 10 m up, looking 30 degrees down, d[1] is
        // -0.5 and the ray ends after 20 m. `building` stays false, so callers can tell the street
        // from a wall.
        if (d[1] < 0 && -eye.y / d[1] < nearest) nearest = -eye.y / d[1];
        for (const auto& block : blocks) {
            const auto found = world.buildings.find(block);
            if (found == world.buildings.end()) continue;
            for (const auto& b : found->second) {
                // The roof under the eye is open; only its low wall at the edge stands above it.
                const bool under = eye.x > b.x0 && eye.x < b.x1 && eye.z > b.z0 && eye.z < b.z1 && eye.y > b.roof;
                if (under && !ownRoof) continue;
                if (under) {
                    // How far the ray runs before it leaves the footprint sideways: the nearer of
                    // the two edges that it heads for. 1e9 stands for an axis along which it does
                    // not move.
                    const double out = std::min({d[0] > 0   ? (b.x1 - eye.x) / d[0]
                                                 : d[0] < 0 ? (b.x0 - eye.x) / d[0]
                                                            : 1e9,
                                                 d[2] > 0   ? (b.z1 - eye.z) / d[2]
                                                 : d[2] < 0 ? (b.z0 - eye.z) / d[2]
                                                            : 1e9});
                    // Where the ray comes down on the roof that the eye stands over; a level or
                    // rising ray gets 1e9 and never does.
                    const double roofAt = d[1] < 0 ? (b.roof - eye.y) / d[1] : 1e9;
                    // If that lies before the edge, the player looks onto his own roof. Otherwise
                    // the ray crosses the edge, and the low wall stops it when it is lower there
                    // than roof and parapet together.
                    if (roofAt < out && roofAt < nearest) {
                        nearest = roofAt;
                        building = true;
                    } else if (out < nearest && eye.y + d[1] * out < b.roof + b.parapet) {
                        nearest = out;
                        building = true;
                    }
                    // The box test below must not see this building: an eye lower than the top of
                    // the parapet is within its box and would be stopped at distance 0.
                    continue;
                }
                // Any other building is a solid box from the ground to the top of its low wall.
                const double low[3] = {b.x0, 0, b.z0}, high[3] = {b.x1, b.roof + b.parapet, b.z1};
                // The stretch of the ray that may lie in the box, cut down by one axis after
                // another. It ends at the nearest hit so far, so a box further away drops out by
                // itself.
                double enter = 0, leave = nearest;
                for (int axis = 0; axis < 3 && enter <= leave; ++axis) {
                    // A ray parallel to these two faces is between them for its whole length or
                    // not at all; in the second case `enter` is pushed past `leave`, which ends
                    // the loop and rules the box out.
                    if (std::abs(d[axis]) < 1e-9) {
                        if (o[axis] < low[axis] || o[axis] > high[axis]) enter = leave + 1;
                        continue;
                    }
                    // The distances at which the ray crosses the two faces. With faces at x = 10
                    // and 14, the eye at x = 0 and d[0] = 0.5 they are 20 and 28; a negative
                    // direction gives them in reverse, hence the swap.
                    double t0 = (low[axis] - o[axis]) / d[axis], t1 = (high[axis] - o[axis]) / d[axis];
                    if (t0 > t1) std::swap(t0, t1);
                    enter = std::max(enter, t0);
                    leave = std::min(leave, t1);
                }
                // The three stretches overlap, so the box is hit where the last of them begins.
                if (enter <= leave && enter < nearest) {
                    nearest = enter;
                    building = true;
                }
            }
        }
        return {nearest, building};
    }

    /// The player's first view from a shooting position above the street looks out onto the scene: a fan
    /// of rays from the eye across the middle of that view, clamped to the turning limits, runs on past
    /// close range before it meets a wall, a roof or a parapet (the ground, the street, ends it well). On
    /// the pavement the houses at either hand are part of the scene, so it holds for roofs only.
    void CheckStartingView(const RowDraft& shooter) const {
        // `kClose` is also how far the rays run, so a building 25 m away stops nothing. An eye
        // lower than 4 m counts as standing on the pavement and is not checked.
        constexpr double kClose = 20, kAcross = 8, kUp = 4, kAboveStreet = 4;
        if (shooter.where.y < kAboveStreet) return;
        const std::string* look = nullptr;
        for (const auto& [name, value] : shooter.settings)
            if (name == "defaultLocalEulers") look = &value;
        if (!look) return;
        const auto bar = look->find('_');
        // The look is written "pitch_yaw_roll"; the roll does not change where the middle of the
        // view points and is not read.
        const double pitch = *Number(look->substr(0, bar));
        const double yaw = *Number(look->substr(bar + 1, look->find('_', bar + 1) - bar - 1));
        const auto [yawLow, yawHigh] = LimitsOf(shooter, "yRotationLimit");
        const auto [pitchLow, pitchHigh] = LimitsOf(shooter, "xRotationLimit");
        // Six rays: 8 degrees to either side and straight ahead, each at the pitch of the look and
        // 4 degrees above it. One that meets a building is enough to refuse.
        for (const double across : {-kAcross, 0.0, kAcross})
            for (const double up : {0.0, kUp}) {
                // The view cannot turn past its limits, so a ray beyond them is moved to the
                // limit. The yaw is relative to the position's facing, which is added when the ray
                // is cast.
                const double turn = std::clamp(yaw + across, yawLow, yawHigh);
                // Subtracted because a smaller pitch looks higher.
                const double down = std::clamp(pitch - up, pitchLow, pitchHigh);
                // The player's own roof and parapet count here, unlike in InOpenSight, so a first
                // view onto his own low wall is refused.
                const auto [distance, blocked] = RayDistance(shooter.where, HeadingOf(shooter) + turn, down, kClose);
                if (blocked)
                    Refuse(fmt::format("the first view from this shooting position meets a building {:.0f} m away "
                                       "(looking {:.0f} degrees across and {:.0f} down); face it onto the scene",
                                       distance, turn, down),
                           shooter.line);
            }
    }

    /// Where the player stands when a row wakes: at the end of the last walk of his shooting position that
    /// has set out by then, or where the position starts. (A walk along a path borrowed from another
    /// mission, whose points are not known here, is left out.)
    Vec3 EyeWhenWoken(const RowDraft& shooter, const RowDraft& row) const {
        // Where several walks qualify, the one furthest down in the description wins.
        Vec3 eye = shooter.where;
        for (const auto& walk : rows) {
            if (walk.kind != Kind::WalkPath || walk.nodes.empty()) continue;
            const bool moves = std::any_of(walk.settings.begin(), walk.settings.end(), [&](const auto& setting) {
                return setting.first == "targetId" && setting.second == "@" + shooter.name;
            });
            // For a target that wakes at 20 a walk that wakes at 10 counts, and its last point
            // becomes the eye. A walk whose order to the target cannot be proved leaves the eye
            // where it was.
            if (moves && WakesAfter(row.wake, walk.wake)) eye = walk.nodes.back();
        }
        return eye;
    }

    /// Whether a target can be brought under the crosshair from where the player stands when it wakes:
    /// its place, or one of the places that its rules send it to, lies within the shooter's turning limits,
    /// and there no building, roof or parapet stands between the eye and his chest or head.
    void CheckInSight(const RowDraft& shooter, const Vec3& eye, const RowDraft& target,
                      const std::vector<Vec3>& places) const {
        if (places.empty()) return;  // carried by a borrowed path, whose points another mission holds
        const auto [pitchLow, pitchHigh] = LimitsOf(shooter, "xRotationLimit");
        const auto [yawLow, yawHigh] = LimitsOf(shooter, "yRotationLimit");
        const double turn = HeadingOf(shooter);
        // Set once a place lies within the limits but is hidden, so that the refusal can tell a
        // blocked view from one that the shooter cannot turn to.
        const Vec3* hidden = nullptr;
        for (const Vec3& p : places) {
            const double dx = p.x - eye.x, dz = p.z - eye.z;
            const double dy = p.y + kChestHeight - eye.y;
            // The heading to the place, made relative to the shooter's facing. Facing 90, a place
            // at heading -90 gives -180; with limits of -20 and 180 the loops below bring it to
            // 180, which is within them.
            double yaw = std::atan2(dx, dz) * 180 / kPi - turn;
            // The turn that reaches it from the lower limit, so that limits more than half a turn apart hold.
            while (yaw < yawLow) yaw += 360;
            while (yaw >= yawLow + 360) yaw -= 360;
            // `dy` is negated so that a place below the eye gets a positive pitch, as in the
            // shooter's limits.
            const double pitch = std::atan2(-dy, std::hypot(dx, dz)) * 180 / kPi;
            if (yaw < yawLow || yaw > yawHigh || pitch < pitchLow || pitch > pitchHigh) continue;
            // One visible place is enough, and the remaining ones need no look.
            if (InOpenSight(eye, p)) return;
            hidden = &p;
        }
        if (hidden)
            Refuse(fmt::format("the target at {} is within the shooter's aim limits from {}, but a building hides "
                               "him wherever he goes (first at {})",
                               target.position, Triple(eye), Triple(*hidden)),
                   target.line);
        Refuse(fmt::format("the target at {} never comes within the shooter's aim limits from {}", target.position,
                           Triple(eye)),
               target.line);
    }

    /// Whether the eye sees the chest or the head of a man standing at `foot` past every other building of
    /// the mission's blocks, their roofs and the low walls round them.
    bool InOpenSight(const Vec3& eye, const Vec3& foot) const {
        // A man a hand short of the mark still shows.
        constexpr double kSlack = 0.3;
        // The head is tried when the chest is hidden, so a man behind a low wall still counts as
        // seen.
        for (const double height : {kChestHeight, kHeadHeight}) {
            const double dx = foot.x - eye.x, dz = foot.z - eye.z, dy = foot.y + height - eye.y;
            const double across = std::hypot(dx, dz), distance = std::hypot(across, dy);
            const double heading = std::atan2(dx, dz) * 180 / kPi, down = std::atan2(-dy, across) * 180 / kPi;
            // The ray runs just as far as the man, so buildings behind him do not matter, and the
            // player's own roof is left out.
            const auto [reach, building] = RayDistance(eye, heading, down, distance, false);
            if (!building || reach >= distance - kSlack) return true;
        }
        return false;
    }

    // Writes one draft as the 13 cells of its table row. It is not a pure conversion: path
    // operators also add to the mission's paths or borrowed templates, so a second call for a row
    // would list them twice.
    SpawnRow Expand(int index) {
        const RowDraft& row = rows[std::size_t(index)];
        SpawnRow out(kSpawnColumns.size());
        out[0] = RowId(index);
        out[1] = mission.id;
        // An empty row keeps its place in the numbering and has nothing but its two IDs.
        if (row.kind == Kind::Empty) return out;
        out[2] = row.outfit.value_or("");
        out[3] = row.toughness.value_or("");
        out[4] = row.path;
        out[5] = row.prop.value_or("");
        out[6] = row.tag.value_or("");
        out[7] = row.group.value_or("");
        // Rows that need no place, such as operators and placers, get the origin.
        out[8] = row.position.empty() ? "0.00_0.00_0.00" : row.position;
        out[9] = row.rotation;
        out[10] = row.wake;
        if (row.rawRules) {
            out[11] = *row.rawRules;
        } else {
            std::string rules;
            for (const auto& rule : row.rules) {
                if (!rules.empty()) rules += ",";
                // "do 5 Kill:@boss", with the boss in the second row of mission X, becomes
                // "5-Kill:X_SpawnInfo_002-True".
                rules += rule.event + "-" + rule.action +
                         (rule.param.empty() ? "" : ":" + ResolveAll(rule.param, rule.line)) + "-True";
            }
            out[11] = rules;
        }
        auto settings = row.settings;
        if (row.kind == Kind::WalkPath || row.kind == Kind::DrivePath) {
            const std::string suffix = row.kind == Kind::WalkPath ? "_WalkPathOperator" : "_PathOperator";
            const std::string own = RowId(index);
            // With "template" the path bears the name of that row, whether its points are given
            // here or borrowed.
            const std::string named = row.templateRow.empty() ? own : row.templateRow;
            // A path runs "via" its points, under its own row's name or, with "template", under another's;
            // a template without points borrows a path that another row writes.
            if (row.templateRow.empty() && row.nodes.size() < 2)
                Refuse("a path of its own runs \"via\" two points or more", row.line);
            if (row.nodes.size() == 1) Refuse("a path runs \"via\" two points or more", row.line);
            out[4] = "items/PathOperators/_" + named + suffix;
            if (!row.nodes.empty()) {
                mission.paths.push_back({"_" + named + suffix, row.nodes});
            } else {
                mission.borrowed.emplace_back("_" + named + suffix, row.line);
            }
            // The keys are written in this order whatever the order of the lines in the
            // description; a missing delay is simply left out.
            static const std::vector<std::string> kOrder = {"targetId", "duration", "delay"};
            std::vector<std::pair<std::string, std::string>> ordered;
            for (const auto& key : kOrder)
                for (const auto& pair : settings)
                    if (pair.first == key) ordered.push_back(pair);
            // In the sorted list a missing target or duration shows as a list that is too short or
            // has another key in its place, so looking at the first two entries settles it.
            if (ordered.size() < 2 || ordered[0].first != "targetId" || ordered[1].first != "duration")
                Refuse("a path operator needs a target and a duration", row.line);
            settings = ordered;
        } else {
            // Each kind's settings in the order of the table. A key that is not listed here would
            // be dropped without a word, so a new setting has to be added to its kind's list as
            // well.
            const std::vector<std::string> order =
                row.kind == Kind::Shooter
                    ? std::vector<std::string>{"xRotationLimit", "yRotationLimit", "defaultLocalEulers"}
                : row.kind == Kind::Traffic ? std::vector<std::string>{"duration", "range", "releaseTime", "velocity"}
                : row.kind == Kind::Clone   ? std::vector<std::string>{"cloneCount", "cloneId", "positionGroup"}
                : row.kind == Kind::Sort    ? std::vector<std::string>{"sortIds", "positionGroup"}
                                            : std::vector<std::string>{"eventTrigger", "positionGroup"};
            std::vector<std::pair<std::string, std::string>> ordered;
            for (const auto& key : order)
                for (const auto& pair : settings)
                    if (pair.first == key) ordered.push_back(pair);
            settings = ordered;
            const auto has = [&](const std::string& key) {
                return std::any_of(settings.begin(), settings.end(), [&](const auto& p) { return p.first == key; });
            };
            // The four keys are the only ones that a traffic row can have and none can stand
            // twice, so the count proves that all are there.
            if (row.kind == Kind::Traffic && settings.size() != 4)
                Refuse("traffic needs its duration, range, release and velocity", row.line);
            if (row.kind == Kind::Trigger && !has("eventTrigger")) Refuse("a trigger sends an event", row.line);
            if (row.kind == Kind::Clone && (!has("cloneCount") || !has("cloneId")))
                Refuse("a clone placer needs a count and a row", row.line);
            if (row.kind == Kind::Sort && (!has("sortIds") || !has("positionGroup")))
                Refuse("a sort placer needs its rows and a position group", row.line);
        }
        // References become row IDs only now, in the copy of the settings.
        for (auto& [key, value] : settings) {
            if (key == "targetId" || key == "cloneId") value = Resolve(value, row.line);
            if (key == "sortIds") value = ResolveAll(value, row.line);
        }
        std::string parent;
        if (!row.ride.empty()) {
            const auto dot = row.ride.find('.');
            // Only the part before the first dot is a reference: "@car.Seat" becomes the car's row
            // ID and ".Seat".
            parent = Resolve(row.ride.substr(0, dot), row.line) + row.ride.substr(dot);
        }
        // Added after the sorting, which would otherwise drop it. Every row but an empty one has
        // the key, with an empty value when it rides in nothing.
        settings.emplace_back("parentPath", parent);
        out[12] = Json(settings);
        return out;
    }
};

}  // namespace

// A line of 0 stands for a fault of the description as a whole, and the message then gives only
// the file and the reason.
DescriptionError::DescriptionError(const std::string& file, int line, const std::string& reason)
    : std::runtime_error(line > 0 ? fmt::format("{}:{}: {}", file, line, reason)
                                  : fmt::format("{}: {}", file, reason)) {}

// The Parser is a temporary and refers to `file` and `world` only during this call; the mission
// gets its own copy of the file name.
Mission ParseMission(const std::string& text, const std::string& file, const World& world) {
    Mission mission = Parser(file, world).Parse(text);
    mission.file = file;
    return mission;
}

}  // namespace campaign
