// The art of the weapon screens and the power-up shop: the row and part backgrounds, the VIP tags, the sale
// and owned marks, the part icons and the weapon class pictures.

#include "bake/screens/WeaponArt.h"

#include <string>

namespace {

// A selected or plain row: a sliced slab with a lip, like the kit's buttons.
std::string Slab(const char* face, const char* lip, const char* edge) {
    return std::string(R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 96 96">
  <rect x="3" y="8" width="90" height="85" rx="14" fill=")svg") +
           lip + R"svg("/>
  <rect x="3" y="3" width="90" height="85" rx="14" fill=")svg" +
           face + R"svg(" stroke=")svg" + edge +
           R"svg(" stroke-width="3"/>
  <rect x="12" y="9" width="72" height="12" rx="6" fill="#FFFFFF" opacity="0.16"/>
</svg>)svg";
}

// The digits 1 to 5 as strokes in a 16 x 28 box, for the VIP tags.
constexpr const char* kDigits[5] = {
    "M4 7 L9 3 V27 M4 27 H14",
    "M2 8 Q3 2 8 2 Q14 2 14 8 Q14 13 2 27 H15",
    "M2 5 Q6 2 9 2 Q14 2 14 7 Q14 13 7 13 Q15 13 15 20 Q15 27 8 27 Q4 27 2 24",
    "M11 27 V2 L2 19 H16",
    "M14 2 H4 L3 13 Q6 11 9 11 Q15 11 15 19 Q15 27 8 27 Q4 27 2 24",
};

// A VIP level's tag: a purple plate with a crown and the level in gold.
std::string VipTag(int level) {
    return std::string(R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 96 64">
  <rect x="3" y="7" width="90" height="54" rx="12" fill="#2E1F47"/>
  <rect x="3" y="3" width="90" height="54" rx="12" fill="#7B4FB8" stroke="#E4D4FF" stroke-width="3"/>
  <path d="M12 42 L15 18 L24 28 L31 14 L38 28 L47 18 L50 42 Z" fill="#FFD85C" stroke="#8A5A12" stroke-width="2.5"
        stroke-linejoin="round"/>
  <path transform="translate(62 16)" d=")svg") +
           kDigits[level - 1] +
           R"svg(" fill="none" stroke="#FFD85C" stroke-width="4.5" stroke-linecap="round" stroke-linejoin="round"/>
</svg>)svg";
}

// The red ribbon of a weapon on sale; the template writes "SALE" on it.
constexpr const char* kSale = R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 96 48">
  <path d="M4 8 H92 L84 24 L92 40 H4 Z" fill="#7A1C17"/>
  <path d="M4 4 H92 L84 20 L92 36 H4 Z" fill="#E0433A" stroke="#FFD6D1" stroke-width="2.5" stroke-linejoin="round"/>
</svg>)svg";

// The ribbon behind "OWNED" and "EQUIPED" on a row, sliced along its length.
constexpr const char* kCorner = R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 64 32">
  <rect x="2" y="4" width="60" height="26" rx="6" fill="#1F4A2C"/>
  <rect x="2" y="2" width="60" height="26" rx="6" fill="#4FA36A" stroke="#D9F5E1" stroke-width="2"/>
</svg>)svg";

// The amber corner of the part that a mission recommends upgrading.
constexpr const char* kRecommendCorner = R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 48 48">
  <path d="M4 4 H44 L4 44 Z" fill="#F2A93B" stroke="#FFF1C9" stroke-width="3" stroke-linejoin="round"/>
  <path d="M13 10 V22 M13 27 V29" stroke="#3A2406" stroke-width="5" stroke-linecap="round"/>
</svg>)svg";

// A part's icon: cream strokes on a slate disc.
std::string PartIcon(const char* body) {
    return std::string(R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 64 64">
  <circle cx="32" cy="33" r="29" fill="#11161C" opacity="0.5"/>
  <circle cx="32" cy="31" r="28" fill="#2E3843" stroke="#F2A93B" stroke-width="3"/>
  <g fill="none" stroke="#F2E8D0" stroke-width="4" stroke-linecap="round" stroke-linejoin="round">)svg") +
           body + "</g></svg>";
}

constexpr const char* kMuzzle = R"svg(<path d="M10 32 H30"/><rect x="30" y="24" width="20" height="16" rx="3"/>
    <path d="M36 24 V40 M43 24 V40 M50 28 H56 M50 36 H56"/>)svg";
constexpr const char* kBody = R"svg(<path d="M10 26 H46 V34 H30 L26 44 H20 L22 34 H10 Z"/><path d="M46 30 H56"/>)svg";
constexpr const char* kScope =
    R"svg(<rect x="12" y="24" width="40" height="12" rx="6"/><path d="M20 36 V44 M44 36 V44"/>
    <circle cx="52" cy="30" r="5"/>)svg";
constexpr const char* kMagazine =
    R"svg(<path d="M24 14 H40 V28 L44 50 H28 L24 28 Z"/><path d="M27 20 H37 M28 34 H39"/>)svg";

// A weapon class's picture for the type screen: a cream silhouette with a dark outline over a slate card lit
// warm from below, like a gun on a workbench under a lamp.
std::string ClassPicture(const char* silhouette) {
    return std::string(R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 256 128">
  <rect x="0" y="0" width="256" height="128" rx="12" fill="#26303B"/>
  <rect x="0" y="0" width="256" height="64" rx="12" fill="#2E3A47"/>
  <ellipse cx="128" cy="112" rx="110" ry="22" fill="#F2A93B" opacity="0.16"/>
  <ellipse cx="128" cy="112" rx="70" ry="12" fill="#F2A93B" opacity="0.18"/>
  <rect x="16" y="108" width="224" height="3" rx="1.5" fill="#F2A93B" opacity="0.7"/>
  <g transform="translate(22 6) scale(3.3)">
    <path d=")svg") +
           silhouette + R"svg(" fill="#F2E8D0" stroke="#11161C" stroke-width="0.9" stroke-linejoin="round"/>
  </g>
</svg>)svg";
}

constexpr const char* kRoduzaShape =
    "M2 20 L10 18 L16 18 L18 16 L44 16 L44 15 L52 15 L52 16 L62 16 L62 18 L44 18 L40 20 L24 20 L20 25 L15 26 "
    "L13 21 L7 24 L2 24 Z M22 13 H38 V16 H22 Z";
constexpr const char* kAssaultShape =
    "M3 18 L14 16 L18 14 L44 14 L44 16 L58 16 L58 18 L44 18 L42 20 L36 20 L34 30 L29 30 L30 20 L25 20 L22 27 "
    "L17 27 L18 20 L10 24 L3 24 Z M26 11 H36 V14 H26 Z";
constexpr const char* kPistolShape = "M18 12 L46 12 L46 18 L30 18 L27 21 L24 21 L22 32 L14 32 L17 18 L18 18 Z";

// The power-ups' card: the three power-up marks together.
constexpr const char* kPowerUpPicture = R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 256 128">
  <rect x="0" y="0" width="256" height="128" rx="14" fill="#2A3441"/>
  <circle cx="64" cy="64" r="36" fill="#11161C"/><circle cx="64" cy="62" r="34" fill="#2E3843" stroke="#FF9F1C" stroke-width="4"/>
  <path d="M64 38 L70 54 L86 48 L76 62 L90 70 L72 72 L74 88 L64 76 L54 88 L56 72 L38 70 L52 62 L42 48 L58 54 Z"
        fill="#FF9F1C" stroke="#FFE17A" stroke-width="2" stroke-linejoin="round"/>
  <circle cx="128" cy="64" r="36" fill="#11161C"/><circle cx="128" cy="62" r="34" fill="#2E3843" stroke="#F2C94C" stroke-width="4"/>
  <g fill="#F2C94C" stroke="#8A5A12" stroke-width="2"><path d="M114 82 V58 Q114 46 118 44 Q122 46 122 58 V82 Z"/>
    <path d="M124 82 V58 Q124 46 128 44 Q132 46 132 58 V82 Z"/><path d="M134 82 V58 Q134 46 138 44 Q142 46 142 58 V82 Z"/></g>
  <circle cx="192" cy="64" r="36" fill="#11161C"/><circle cx="192" cy="62" r="34" fill="#2E3843" stroke="#8FE3A4" stroke-width="4"/>
  <g fill="none" stroke="#8FE3A4" stroke-width="3"><circle cx="192" cy="62" r="20"/><circle cx="192" cy="62" r="10"/>
    <path d="M192 62 L206 48"/></g><circle cx="200" cy="70" r="4" fill="#E0433A"/>
</svg>)svg";

}  // namespace

void AddWeaponScreenArt(bake::IconAtlas& screens) {
    const glm::ivec4 slice{28, 28, 28, 28};
    screens.Add("bar_deepred", Slab("#A8342C", "#5C1612", "#E8877E"), {96, 96}, slice);
    screens.Add("bn_gray_03", Slab("#4A596B", "#222B35", "#6A7B90"), {96, 96}, slice);
    for (int level = 1; level <= 5; ++level) screens.Add("im_vip_0" + std::to_string(level), VipTag(level), {96, 64});
    screens.Add("tag_sale", kSale, {96, 48});
    screens.Add("tag_owned", kCorner, {64, 32}, {10, 0, 10, 0});
    screens.Add("corner_recommend", kRecommendCorner, {48, 48});
    screens.Add("part_muzzle", PartIcon(kMuzzle), {64, 64});
    screens.Add("part_body", PartIcon(kBody), {64, 64});
    screens.Add("part_scope", PartIcon(kScope), {64, 64});
    screens.Add("part_magazine", PartIcon(kMagazine), {64, 64});
    screens.Add("type_roduza", ClassPicture(kRoduzaShape), {512, 256});
    screens.Add("type_assault", ClassPicture(kAssaultShape), {512, 256});
    screens.Add("type_pistol", ClassPicture(kPistolShape), {512, 256});
    screens.Add("type_powerup", kPowerUpPicture, {512, 256});
}
