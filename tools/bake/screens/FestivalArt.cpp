// Pictures of offers, festivals and guide tips, drawn as SVG in the palette of the menus: dusk skies, slate
// and amber, with each pack's own colour.

#include "bake/screens/FestivalArt.h"

#include "bake/screens/ShopArt.h"

#include <string>

#include "bake/kit/paint/IconAtlas.h"

namespace {

// Packs are drawn at 4:3, event pictures at 5:2 and festival badges square, each at about twice their size
// on screen.
constexpr glm::ivec2 kPackSize{320, 240};
// Banner and Stadium write this same 480 by 192 as their viewBox, and their coordinates are fixed
// numbers for that box. Change the size and the drawings together, or the ratio of picture and
// entry no longer agrees.
constexpr glm::ivec2 kEventSize{480, 192};
constexpr glm::ivec2 kBadgeSize{192, 192};

// The document states a viewBox but no width or height; the pixel size is given separately, in the
// Add call. The body goes in unescaped, so it has to be well-formed markup with its groups already
// closed.
std::string Svg(int w, int h, const std::string& body) {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " + std::to_string(w) + " " + std::to_string(h) +
           "\">" + body + "</svg>";
}

// The id must be the one that the caller's fill names, as in "url(#sky)". Pictures can all use
// "sky" because each is a document of its own, but two gradients within one picture would need
// different ids.
std::string Gradient(const std::string& id, const char* top, const char* bottom) {
    // With x1 equal to x2 and y running from 0 to 1, the blend goes straight down the box of the
    // shape that it fills, whatever that shape's size.
    return "<defs><linearGradient id=\"" + id +
           "\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\"><stop offset=\"0\" stop-color=\"" + top +
           "\"/><stop offset=\"1\" stop-color=\"" + bottom + "\"/></linearGradient></defs>";
}

// Emblems, drawn in a 64 x 64 box for a pack's lid or a badge.
constexpr const char* kStar =
    R"svg(<path d="M32 6 L39 24 L58 25 L43 37 L48 56 L32 45 L16 56 L21 37 L6 25 L25 24 Z" fill="#FFE17A" stroke="#8A5A12" stroke-width="3" stroke-linejoin="round"/>)svg";
constexpr const char* kCrown =
    R"svg(<path d="M8 46 L12 16 L24 30 L32 10 L40 30 L52 16 L56 46 Z" fill="#FFD85C" stroke="#8A5A12" stroke-width="3" stroke-linejoin="round"/><rect x="8" y="48" width="48" height="8" rx="3" fill="#FFD85C" stroke="#8A5A12" stroke-width="3"/>)svg";
constexpr const char* kBolt =
    R"svg(<path d="M36 4 L14 36 H29 L25 60 L50 26 H34 Z" fill="#FFD85C" stroke="#9A5A08" stroke-width="3" stroke-linejoin="round"/>)svg";
constexpr const char* kBlast =
    R"svg(<path d="M32 4 L38 22 L56 14 L46 31 L60 40 L42 42 L44 60 L32 48 L20 60 L22 42 L4 40 L18 31 L8 14 L26 22 Z" fill="#FF9F1C" stroke="#FFE17A" stroke-width="3" stroke-linejoin="round"/>)svg";
constexpr const char* kCoins =
    R"svg(<g stroke="#8A5A12" stroke-width="2.5"><ellipse cx="22" cy="46" rx="16" ry="6" fill="#F0B429"/><ellipse cx="22" cy="40" rx="16" ry="6" fill="#FFD85C"/><ellipse cx="42" cy="44" rx="16" ry="6" fill="#F0B429"/><ellipse cx="42" cy="36" rx="16" ry="6" fill="#FFD85C"/><ellipse cx="32" cy="26" rx="16" ry="6" fill="#FFE17A"/></g>)svg";
constexpr const char* kClock =
    R"svg(<circle cx="32" cy="32" r="25" fill="#F2E8D0" stroke="#6E1F1B" stroke-width="5"/><path d="M32 16 V32 L44 40" fill="none" stroke="#6E1F1B" stroke-width="5" stroke-linecap="round"/>)svg";
constexpr const char* kRifle =
    R"svg(<path d="M2 36 L14 32 L24 32 L26 28 L52 28 L52 31 L63 31 L63 34 L52 34 L48 36 L30 36 L26 42 L20 43 L18 37 L10 42 L2 42 Z" fill="#2B3138" stroke="#F2E8D0" stroke-width="1.5" stroke-linejoin="round"/><rect x="30" y="22" width="16" height="5" rx="2" fill="#2B3138" stroke="#F2E8D0" stroke-width="1.5"/>)svg";
// The five seams start at the corners of the dark pentagon, so a change to its points has to be
// made in the second path too.
constexpr const char* kBall =
    R"svg(<circle cx="32" cy="32" r="26" fill="#FFFFFF" stroke="#1A2028" stroke-width="3"/><path d="M32 20 L43 28 L39 41 H25 L21 28 Z" fill="#1A2028"/><path d="M32 20 V8 M43 28 L55 24 M39 41 L46 52 M25 41 L18 52 M21 28 L9 24" stroke="#1A2028" stroke-width="3"/>)svg";
constexpr const char* kTrophy =
    R"svg(<path d="M18 8 H46 V22 Q46 40 32 42 Q18 40 18 22 Z" fill="#FFD85C" stroke="#8A5A12" stroke-width="3"/><path d="M18 14 H8 Q8 28 20 30 M46 14 H56 Q56 28 44 30" fill="none" stroke="#8A5A12" stroke-width="3"/><rect x="28" y="42" width="8" height="8" fill="#F0B429" stroke="#8A5A12" stroke-width="2"/><rect x="18" y="50" width="28" height="8" rx="2" fill="#4FA36A" stroke="#27583A" stroke-width="2.5"/>)svg";
constexpr const char* kEggs =
    R"svg(<ellipse cx="20" cy="40" rx="12" ry="16" fill="#F7A8C8" stroke="#8E3A62" stroke-width="2.5"/><path d="M9 38 Q20 32 31 38" fill="none" stroke="#FFFFFF" stroke-width="3"/><ellipse cx="42" cy="36" rx="13" ry="18" fill="#9ED8F0" stroke="#2F6E8A" stroke-width="2.5"/><path d="M30 34 L36 30 L42 34 L48 30 L54 34" fill="none" stroke="#FFE17A" stroke-width="3"/>)svg";

// Puts an emblem's 64-unit box with its top left corner at x, y and scales it to `size`. Emblems
// are bare elements that carry their own colours and no ids, which is why the same one can stand
// twice in a picture. Their outlines scale along with them.
std::string Place(const char* emblem, float x, float y, float size) {
    // The translation is written before the scale, so x and y stay in the picture's units. `size`
    // is a float, so the division keeps its fraction: 80 gives 1.25, where whole numbers would
    // give 1.
    return "<g transform=\"translate(" + std::to_string(x) + " " + std::to_string(y) + ") scale(" +
           std::to_string(size / 64) + ")\">" + emblem + "</g>";
}

// An offer pack: a strapped case in the pack's colour under a soft light, its emblem on the lid.
std::string Pack(const char* sky, const char* ground, const char* body, const char* edge, const char* emblem,
                 const char* side = nullptr) {
    std::string svg = Gradient("sky", sky, ground);
    svg += R"svg(<rect x="0" y="0" width="320" height="240" rx="18" fill="url(#sky)"/>
<ellipse cx="160" cy="110" rx="130" ry="90" fill="#FFFFFF" opacity="0.12"/>
<ellipse cx="160" cy="206" rx="120" ry="16" fill="#000000" opacity="0.3"/>)svg";
    // Later elements cover earlier ones, so the order here is sky, glow, shadow, case, lid,
    // straps, emblem. The first literal is made a std::string because two character pointers can't
    // be added.
    svg += std::string("<rect x=\"58\" y=\"92\" width=\"204\" height=\"110\" rx=\"14\" fill=\"") + body +
           "\" stroke=\"" + edge + "\" stroke-width=\"6\"/>";
    // The lid overhangs the case by 6 units on both sides, 52 to 268 against 58 to 262. Its curve
    // peaks at y 68, halfway between the ends at 96 and the control point at 40.
    svg += std::string("<path d=\"M52 96 Q160 40 268 96 V118 H52 Z\" fill=\"") + body + "\" stroke=\"" + edge +
           "\" stroke-width=\"6\" stroke-linejoin=\"round\"/>";
    // The straps mirror each other about the middle, x 160, and leave 84 units free between them,
    // from 118 to 202.
    svg += std::string("<rect x=\"100\" y=\"70\" width=\"18\" height=\"132\" fill=\"") + edge +
           "\" opacity=\"0.7\"/><rect x=\"202\" y=\"70\" width=\"18\" height=\"132\" fill=\"" + edge +
           "\" opacity=\"0.7\"/>";
    svg += R"svg(<rect x="64" y="122" width="192" height="6" rx="3" fill="#FFFFFF" opacity="0.25"/>)svg";
    // At 80 units the emblem spans x 120 to 200 and just fits between the straps. It reaches from
    // y 114 to 194, so it lies mostly on the front of the case, below the lid's lower edge at 118.
    svg += Place(emblem, 120, 114, 80);
    // Null, the default, leaves the second emblem out. Otherwise it fills x 224 to 302 and y 30 to
    // 108, over the lid's right end, which is why it is drawn last.
    if (side) svg += Place(side, 224, 30, 78);
    return Svg(320, 240, svg);
}

// A mission kind's picture: the city at dusk or night through a reticle, with the kind's weapon.
std::string MissionPicture(const char* sky, const char* ground, const char* city, bool night, const char* emblem) {
    std::string svg = Gradient("sky", sky, ground);
    svg += R"svg(<rect x="0" y="0" width="320" height="240" rx="18" fill="url(#sky)"/>)svg";
    // The crescent is a pale disc partly covered by a second one. The cover's colour is fixed here
    // and not taken from `sky`; it equals the top colour that the black ops picture passes, so a
    // night picture with another sky needs another cover.
    svg +=
        night
            ? R"svg(<circle cx="250" cy="54" r="22" fill="#F2E8D0"/><circle cx="260" cy="48" r="20" fill="#1B2A3A"/>)svg"
            : R"svg(<circle cx="240" cy="70" r="34" fill="#FFE2A8" opacity="0.85"/>)svg";
    svg += std::string(
               "<path d=\"M0 240 V160 H30 V120 H62 V176 H96 V96 H132 V150 H168 V110 H206 V168 H240 V130 H276 "
               "V172 H320 V240 Z\" fill=\"") +
           city + "\"/>";
    // The windows are placed by hand inside the towers of the outline above: the one at 178, 124,
    // for example, stands in the tower from x 168 to 206 whose roof is at 110. Move a tower and
    // its windows have to follow.
    svg +=
        R"svg(<g fill="#F2C27A" opacity="0.75"><rect x="104" y="110" width="8" height="10"/><rect x="118" y="130" width="8" height="10"/><rect x="178" y="124" width="8" height="10"/><rect x="40" y="134" width="8" height="10"/><rect x="250" y="144" width="8" height="10"/></g>)svg";
    // Centred on 150, 118. The four arms run from 22 to 56 units out and cross the ring at 40,
    // which leaves the middle open.
    svg +=
        R"svg(<g fill="none" stroke="#E0433A" stroke-width="5"><circle cx="150" cy="118" r="40"/><path d="M150 62 V96 M150 140 V174 M94 118 H128 M172 118 H206"/></g>)svg";
    svg += Place(emblem, 16, 140, 88);
    return Svg(320, 240, svg);
}

// An event's banner: a scene across the card, with the event's emblems at both ends.
std::string Banner(const char* sky, const char* ground, const char* field, const char* left, const char* right,
                   const char* accent) {
    std::string svg = Gradient("sky", sky, ground);
    svg += R"svg(<rect x="0" y="0" width="480" height="192" rx="16" fill="url(#sky)"/>)svg";
    // The T command mirrors the previous control point about 240, 128, so 120, 104 becomes 360,
    // 152. The ground therefore swells on the left, dips on the right and has no kink in between.
    svg += std::string("<path d=\"M0 192 V132 Q120 104 240 128 T480 120 V192 Z\" fill=\"") + field + "\"/>";
    svg += std::string("<g fill=\"") + accent +
           "\" opacity=\"0.5\"><circle cx=\"110\" cy=\"40\" r=\"6\"/><circle cx=\"180\" cy=\"26\" r=\"4\"/>"
           "<circle cx=\"300\" cy=\"34\" r=\"5\"/><circle cx=\"380\" cy=\"22\" r=\"4\"/></g>";
    svg += Place(left, 40, 44, 120);
    // Spans x 320 to 444, against 40 to 160 for the left emblem, so the middle of the banner stays
    // free.
    svg += Place(right, 320, 40, 124);
    return Svg(480, 192, svg);
}

// A stadium under floodlights, for the football events; the stripe is the group's colour.
std::string Stadium(const char* stripe, const char* right) {
    // The sky is fixed here, so pictures made by this function differ in just the stripe and the
    // right-hand emblem.
    std::string svg = Gradient("sky", "#10223A", "#2E4A6A");
    svg += R"svg(<rect x="0" y="0" width="480" height="192" rx="16" fill="url(#sky)"/>
<path d="M0 120 Q240 70 480 120 V150 H0 Z" fill="#3A4654"/>
<g fill="#FFF6C8"><circle cx="60" cy="30" r="9"/><circle cx="420" cy="30" r="9"/></g>
<g fill="#FFF6C8" opacity="0.12"><path d="M60 30 L0 150 H140 Z"/><path d="M420 30 L340 150 H480 Z"/></g>
<rect x="0" y="146" width="480" height="46" fill="#3E8E4A"/>
<path d="M0 146 H480 M240 146 V192 M60 192 Q240 150 420 192" fill="none" stroke="#D9F5E1" stroke-width="3" opacity="0.8"/>)svg";
    svg += std::string("<rect x=\"0\" y=\"110\" width=\"480\" height=\"10\" fill=\"") + stripe + "\"/>";
    // Scaled by 1.5, the ball's lowest point, 58 in its own box, comes to 80 + 87 = 167. That is
    // below the pitch's edge at 146, so the ball rests on the grass.
    svg += Place(kBall, 48, 80, 96);
    svg += Place(right, 330, 46, 116);
    return Svg(480, 192, svg);
}

// Half of the 8-unit rim lies outside the radius: 88 + 4 = 92 about the centre at 96, which leaves
// 4 units to the picture's border. A wider rim or a larger disc soon gets cut off.
std::string Badge(const char* face, const char* edge, const char* emblem) {
    std::string svg = std::string("<circle cx=\"96\" cy=\"100\" r=\"88\" fill=\"#11161C\" opacity=\"0.5\"/>") +
                      "<circle cx=\"96\" cy=\"96\" r=\"88\" fill=\"" + face + "\" stroke=\"" + edge +
                      "\" stroke-width=\"8\"/>";
    // Centred, from 40 to 152. The corners of this box are about 79 units from the centre and the
    // rim begins at 84, so an emblem that keeps to its box can't touch the rim.
    svg += Place(emblem, 40, 40, 112);
    return Svg(192, 192, svg);
}

// The currencies as the item table names them: a bundle of notes, a stack of gold, an energy cell.
constexpr const char* kMoney = R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 96 96">
  <g transform="rotate(-10 48 50)"><rect x="12" y="30" width="72" height="40" rx="5" fill="#2F5E3B"/></g>
  <rect x="10" y="28" width="76" height="42" rx="5" fill="#5FAE6E" stroke="#264D31" stroke-width="3.5"/>
  <rect x="16" y="34" width="64" height="30" rx="3" fill="none" stroke="#3E7D4F" stroke-width="2"/>
  <circle cx="48" cy="49" r="12" fill="#8FD19C" stroke="#264D31" stroke-width="2.5"/>
  <path d="M53 43 C52 40 43 40 43 44.5 C43 49 53 48 53 52.5 C53 57 44 57 43 54" fill="none" stroke="#264D31"
        stroke-width="3" stroke-linecap="round"/>
</svg>)svg";

// The coins are drawn from the bottom up, so that each upper one covers the back of the one
// beneath. The arc of a coin's side is 60 wide, twice its radius of 30, and so meets the ends of
// the ellipse exactly.
constexpr const char* kGoldStack = R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 96 96">
  <g stroke="#8A5A12" stroke-width="3">
    <path d="M18 64 v8 a30 10 0 0 0 60 0 v-8 z" fill="#C98A1E"/><ellipse cx="48" cy="64" rx="30" ry="10" fill="#F0B429"/>
    <path d="M18 48 v8 a30 10 0 0 0 60 0 v-8 z" fill="#C98A1E"/><ellipse cx="48" cy="48" rx="30" ry="10" fill="#FFD85C"/>
    <path d="M18 32 v8 a30 10 0 0 0 60 0 v-8 z" fill="#C98A1E"/><ellipse cx="48" cy="32" rx="30" ry="10" fill="#FFE17A"/>
  </g>
  <path d="M30 28 q10 -5 20 -4" fill="none" stroke="#FFF6C8" stroke-width="3" stroke-linecap="round"/>
</svg>)svg";

constexpr const char* kEnergyCell = R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 96 96">
  <rect x="22" y="14" width="52" height="74" rx="10" fill="#2E3843" stroke="#11161C" stroke-width="3"/>
  <rect x="38" y="6" width="20" height="10" rx="3" fill="#56657A"/>
  <path d="M54 24 L34 54 H47 L42 78 L64 46 H50 Z" fill="#FFD85C" stroke="#9A5A08" stroke-width="3" stroke-linejoin="round"/>
</svg>)svg";

}  // namespace

// These three constants are complete documents with a viewBox of their own, so they go in without
// Svg or Place. The function just adds to the caller's atlas; saving it, after this call, is left
// to the caller.
void AddItemPictures(bake::IconAtlas& items) {
    items.Add("im_money", kMoney, {96, 96});
    items.Add("im_gold", kGoldStack, {96, 96});
    items.Add("im_energy", kEnergyCell, {96, 96});
}

// Fills and saves two separate atlases, and everything meant for one has to be added before its
// Save. The names below are relative on purpose of the join: a leading slash would make the path
// drop `output`.
void SaveFestivalAtlases(const std::filesystem::path& output) {
    bake::IconAtlas packs;
    // The arguments are sky, ground, case, edge, emblem and an optional second emblem. All are
    // plain character pointers, so the compiler won't notice two that are swapped.
    packs.Add("pack_newbee01", Pack("#4FA36A", "#1E3B2A", "#6E8B4A", "#2F3D22", kStar), kPackSize);
    packs.Add("pack_elite01", Pack("#7B4FB8", "#231634", "#3A2A5C", "#17102A", kStar, kRifle), kPackSize);
    packs.Add("pack_treasure01", Pack("#F2A93B", "#4A2A0C", "#8A5A22", "#3A2406", kCoins), kPackSize);
    packs.Add("pack_powerup01", Pack("#E0433A", "#3A1210", "#56657A", "#222B35", kBlast), kPackSize);
    packs.Add("pack_vip01", Pack("#B07BE0", "#2A1A40", "#5B3A8A", "#1E1030", kCrown), kPackSize);
    packs.Add("pack_energy01", Pack("#5AA7D8", "#12283A", "#2E4A6A", "#0E1C2A", kBolt), kPackSize);
    packs.Add("pack_onetimeoffer", Pack("#E0433A", "#2A0E0C", "#6E1F1B", "#2A0A08", kClock, kRifle), kPackSize);
    packs.Add("pack_luxury01", Pack("#FFD85C", "#4A2A0C", "#3A2A5C", "#17102A", kCrown, kCoins), kPackSize);
    packs.Add("pack_easter03", Pack("#F7C8DC", "#5A3A6A", "#8E5AB0", "#3A1E50", kEggs, kRifle), kPackSize);
    packs.Add("im_weaponshop", MissionPicture("#C98A5A", "#3E5468", "#2A3340", false, kRifle), kPackSize);
    // The one night picture here; its first colour has to stay equal to the moon's cover in
    // MissionPicture.
    packs.Add("im_mission_bop", MissionPicture("#1B2A3A", "#0E141B", "#0A0F14", true, kStar), kPackSize);
    packs.Add("im_mission_assault", MissionPicture("#E8B27A", "#7A4A3A", "#2A2A30", false, kRifle), kPackSize);
    packs.Add("im_mission_pistol", MissionPicture("#7FA7B8", "#3A4A5A", "#262E36", false, kClock), kPackSize);
    packs.Add("im_mission_daily", MissionPicture("#F2A93B", "#5A3A2A", "#2A2A30", false, kStar), kPackSize);
    // The prefix of a name doesn't tell the shape: these two are 5:2 banners, while
    // "pack_easter03" above is a 4:3 case.
    packs.Add("pack_easter01", Banner("#BFE3F5", "#F7E6F0", "#8CCB7A", kEggs, kEggs, "#F7A8C8"), kEventSize);
    packs.Add("pack_easter02", Banner("#F7D8A8", "#F7E6F0", "#7AB86A", kEggs, kRifle, "#9ED8F0"), kEventSize);
    // The two badges share an emblem and differ in colour. Face and rim repeat the fill and
    // outline of one of the eggs, the left one here and the right one in the next.
    packs.Add("im_easter_01", Badge("#F7A8C8", "#8E3A62", kEggs), kBadgeSize);
    packs.Add("im_easter_02", Badge("#9ED8F0", "#2F6E8A", kEggs), kBadgeSize);
    // Adds to this same atlas, so it has to come before the Save below.
    AddShopPackages(packs);
    packs.Save(output / "UI/2_all_02");

    bake::IconAtlas cup;
    // Entries 1 and 2 share the star, 3 and 4 the trophy; within a pair the stripe's colour is the
    // sole difference.
    cup.Add("im_wc_1", Stadium("#E0433A", kStar), kEventSize);
    cup.Add("im_wc_2", Stadium("#4FA36A", kStar), kEventSize);
    cup.Add("im_wc_3", Stadium("#5AA7D8", kTrophy), kEventSize);
    cup.Add("im_wc_4", Stadium("#FFD85C", kTrophy), kEventSize);
    cup.Add("im_wc_5", Pack("#3E8E4A", "#10223A", "#2E4A6A", "#0E1C2A", kTrophy, kBall), kPackSize);
    cup.Add("im_mission_worldcup", Badge("#3E8E4A", "#D9F5E1", kBall), kBadgeSize);
    cup.Add("im_worldcup", Badge("#10223A", "#FFD85C", kTrophy), kBadgeSize);
    cup.Save(output / "UI/worldcup");
}
