#pragma once

#include "bake/missions/campaign/Campaign.h"

#include <string>
#include <vector>

// How often the values of the two tables occur (outfits, toughness, props, roles, groups, wake conditions,
// behaviour rules, warnings, settings, and the missions' times, power-ups and texts), beside how often the
// campaign is written to use them. The descriptions are level design and may differ where a good mission
// needs it; the report shows by how much.
namespace campaign {

struct TallyLine {
    std::string tally;  // "outfit", "action", ...
    std::string value;  // "CharacterInfo_212", "RunTo", ...
    int aim = 0;
    int ours = 0;
};

/// Every counted value, grouped by tally: those the campaign aims at, then any others that a whole tally
/// holds.
std::vector<TallyLine> CompareTallies(const Campaign& campaign);

/// The values whose counts differ from their aim, and each tally's total difference.
std::string TallyReport(const Campaign& campaign);

}  // namespace campaign
