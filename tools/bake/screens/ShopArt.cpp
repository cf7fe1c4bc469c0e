// The shops' icons: the six sizes of each currency pack, the VIP mark, the paint swatches, the stat marks, the
// frames of the daily and paint rows, the rifle of the daily bonus's seventh day and the weapons a pack gives.

#include "bake/screens/ShopArt.h"

#include <cstdio>
#include <string>

#include "bake/screens/GunMarks.h"

namespace {

const std::string kHead = R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 96 96">)svg";
const std::string kTail = "</svg>";

std::string Svg(const std::string& body) {
    return kHead + body + kTail;
}

// One banknote, drawn at an offset and a slant, so that piles can be built of several.
std::string Note(float x, float y, float angle) {
    char buffer[900];
    std::snprintf(buffer, sizeof buffer, R"svg(<g transform="translate(%.1f %.1f) rotate(%.1f 48 48)">
  <rect x="14" y="32" width="68" height="36" rx="4" fill="#5FAE6E" stroke="#264D31" stroke-width="3"/>
  <rect x="20" y="38" width="56" height="24" rx="3" fill="none" stroke="#3E7D4F" stroke-width="2"/>
  <circle cx="48" cy="50" r="9" fill="#8FD19C" stroke="#264D31" stroke-width="2.5"/>
  <path d="M48 44 V56" stroke="#264D31" stroke-width="2.5"/></g>)svg",
                  x, y, angle);
    return buffer;
}

// One gold coin seen from the side, stacked from the bottom up.
std::string Coin(float x, float y) {
    char buffer[700];
    std::snprintf(buffer, sizeof buffer, R"svg(<g transform="translate(%.1f %.1f)">
  <path d="M22 56 v8 a26 9 0 0 0 52 0 v-8 z" fill="#C98A1E" stroke="#8A5A12" stroke-width="2.5"/>
  <ellipse cx="48" cy="56" rx="26" ry="9" fill="#FFD45C" stroke="#8A5A12" stroke-width="2.5"/>
  <ellipse cx="48" cy="56" rx="14" ry="4.5" fill="none" stroke="#C98A1E" stroke-width="2"/></g>)svg",
                  x, y);
    return buffer;
}

// Bigger packs are bigger piles: a note or a coin more for each size.
std::string CashPile(int size) {
    std::string body;
    for (int i = 0; i < size; ++i) body += Note(float((i % 3) - 1) * 6, 16 - float(i) * 7, float(i % 2 == 0 ? -8 : 6));
    return Svg(body);
}

std::string GoldPile(int size) {
    std::string body;
    const int columns = size < 3 ? 1 : 2;
    for (int c = 0; c < columns; ++c) {
        const int height = (size + columns - 1 - c) / columns + 1;
        for (int i = 0; i < height; ++i) body += Coin(columns == 1 ? 0 : (c == 0 ? -14 : 14), 18 - float(i) * 9);
    }
    return Svg(body);
}

const char* kVip = R"svg(<circle cx="48" cy="50" r="42" fill="#3C2A5C"/>
  <circle cx="48" cy="48" r="40" fill="#7B4FB8" stroke="#E4D4FF" stroke-width="4"/>
  <path d="M22 62 L26 32 L38 46 L48 26 L58 46 L70 32 L74 62 Z" fill="#FFD85C" stroke="#8A5A12" stroke-width="3"
   stroke-linejoin="round"/>)svg";

// A paint swatch: a camouflage of three colours, on a card for the large picture or as a chip for rows.
std::string Swatch(const char* base, const char* mid, const char* dark, bool chip) {
    std::string body =
        chip ? R"svg(<rect x="6" y="14" width="84" height="68" rx="10" fill=")svg" + std::string(base) +
                   R"svg(" stroke="#1C2128" stroke-width="3"/>)svg"
             : R"svg(<rect x="4" y="10" width="88" height="76" rx="6" fill=")svg" + std::string(base) + "\"/>";
    body += R"svg(<g clip-path="url(#c)">)svg";
    body =
        std::string(
            chip
                ? R"svg(<defs><clipPath id="c"><rect x="6" y="14" width="84" height="68" rx="10"/></clipPath></defs>)svg"
                : R"svg(<defs><clipPath id="c"><rect x="4" y="10" width="88" height="76" rx="6"/></clipPath></defs>)svg") +
        body;
    body += R"svg(<path d="M0 30 Q20 18 34 30 T70 26 L96 36 V50 Q76 44 60 54 T24 50 L0 58 Z" fill=")svg" +
            std::string(mid) + "\"/>";
    body += R"svg(<path d="M10 70 Q26 60 42 68 T80 64 L96 72 V96 H0 V80 Z" fill=")svg" + std::string(dark) + "\"/>";
    body += R"svg(<path d="M50 14 Q60 26 52 38 T62 60" fill="none" stroke=")svg" + std::string(dark) +
            R"svg(" stroke-width="9"/>)svg";
    body += "</g>";
    return Svg(body);
}

// A nine-slice frame: the face colour with a rim.
std::string Frame(const char* face, const char* rim, float rimWidth = 4) {
    return Svg(std::string(R"svg(<rect x="3" y="3" width="90" height="90" rx="14" fill=")svg") + face + "\" stroke=\"" +
               rim + "\" stroke-width=\"" + std::to_string(rimWidth) + "\"/>");
}

// A stat mark, light on a dark disc, as the paint bonuses show them.
std::string Stat(const std::string& body) {
    return Svg(R"svg(<circle cx="48" cy="48" r="44" fill="#2E3843"/><g fill="none" stroke="#F2A93B" stroke-width="7"
      stroke-linecap="round" stroke-linejoin="round">)svg" +
               body + "</g>");
}

// The roduza rifle of the seventh day, in profile on a warm card.
const char* kRifleCard = R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 144 96">
  <rect x="4" y="8" width="136" height="80" rx="10" fill="#3A4654" stroke="#F2A93B" stroke-width="3"/>
  <path d="M10 50 L34 44 L52 44 L56 38 L112 38 L112 44 L134 44 L134 48 L112 48 L104 52 L60 52 L52 62 L42 62 L40 54
    L24 60 L10 60 Z" fill="#2B3138" stroke="#F2E8D0" stroke-width="2.5" stroke-linejoin="round"/>
  <rect x="62" y="28" width="34" height="9" rx="3" fill="#2B3138" stroke="#F2E8D0" stroke-width="2.5"/>
</svg>)svg";

// The same rifle set free: an open padlock on its card, for a weapon that a reward unlocks.
const char* kUnlockedRifleCard = R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 144 96">
  <rect x="4" y="8" width="136" height="80" rx="10" fill="#3A4654" stroke="#F2A93B" stroke-width="3"/>
  <path d="M10 58 L34 52 L52 52 L56 46 L112 46 L112 52 L134 52 L134 56 L112 56 L104 60 L60 60 L52 70 L42 70 L40 62
    L24 68 L10 68 Z" fill="#2B3138" stroke="#F2E8D0" stroke-width="2.5" stroke-linejoin="round"/>
  <rect x="62" y="36" width="34" height="9" rx="3" fill="#2B3138" stroke="#F2E8D0" stroke-width="2.5"/>
  <path d="M20 28 V22 A7 7 0 0 1 34 22 V24" fill="none" stroke="#F2E8D0" stroke-width="3.5" stroke-linecap="round"/>
  <rect x="14" y="28" width="22" height="17" rx="3" fill="#F2A93B" stroke="#8A5A12" stroke-width="2.5"/>
  <circle cx="25" cy="36" r="2.5" fill="#5A3A0C"/>
</svg>)svg";

// A weapon of a class as a pack's reward: its outline in cream on a dark medal with an amber rim.
std::string WeaponMedal(const char* outline) {
    return std::string(R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 64 64">
  <circle cx="32" cy="32" r="29" fill="#2E3843" stroke="#F2A93B" stroke-width="3"/>
  <path transform="translate(32 32) scale(0.8) translate(-32.5 -33)" d=")svg") +
           outline + R"svg(" fill="#F2E8D0" stroke="#1E242B" stroke-width="1.5" stroke-linejoin="round"/></svg>)svg";
}

}  // namespace

void AddShopArt(bake::IconAtlas& items) {
    constexpr glm::ivec2 kIcon{128, 128};
    constexpr glm::ivec4 kFrameBorder{30, 30, 30, 30};
    items.Add("ic_vip", Svg(kVip), kIcon);
    for (int size = 1; size <= 6; ++size) {
        items.Add("ic_buck_" + std::to_string(size), CashPile(size + 1), kIcon);
        items.Add("ic_gold_" + std::to_string(size), GoldPile(size + 1), kIcon);
    }
    struct Camo {
        const char* number;
        const char* base;
        const char* mid;
        const char* dark;
    };
    // Storm, battle, desert, amazon and marine, as the item table numbers their pictures.
    const Camo camos[] = {{"02", "#7D8A99", "#4E5966", "#2C333B"},
                          {"03", "#6B7B4A", "#4A5633", "#2C331E"},
                          {"04", "#D8B77E", "#B08A52", "#7A5C34"},
                          {"05", "#4F8A4A", "#2F6A3A", "#1D3F22"},
                          {"06", "#5F86A8", "#3E6386", "#22384E"}};
    for (const Camo& c : camos) {
        items.Add(std::string("im_pic_") + c.number + "_2", Swatch(c.base, c.mid, c.dark, false), kIcon);
        items.Add(std::string("im_pic_") + c.number + "_1", Swatch(c.base, c.mid, c.dark, true), kIcon);
    }
    items.Add("frame_buckgoldshop_02", Frame("#F6E7C1", "#F2A93B", 6), {96, 96}, kFrameBorder);
    items.Add("frame_mission_01", Frame("#3A4654", "#56657A"), {96, 96}, kFrameBorder);
    items.Add("bn_yellow_01_P", Frame("#B86E10", "#7A4606"), {96, 96}, kFrameBorder);
    items.Add("bar_mission_01_di", Frame("#E9DDC2", "#B9A887"), {96, 96}, kFrameBorder);
    items.Add("bar_deepred", Frame("#A8342C", "#F2A93B", 5), {96, 96}, kFrameBorder);
    items.Add("bn_gray_03", Frame("#4A596B", "#2E3843"), {96, 96}, kFrameBorder);
    items.Add("bar_deepgray", Frame("#2E3843", "#3C4958", 2), {96, 96}, kFrameBorder);
    items.Add("bar_gray_01", Frame("#3A4654", "#46556A", 2), {96, 96}, kFrameBorder);
    items.Add("frame_08", Frame("#4A3A1C", "#F2A93B", 5), {96, 96}, kFrameBorder);
    items.Add("frame_11", Frame("#3A4654", "#56657A"), {96, 96}, kFrameBorder);
    items.Add("gunstyle_01", Stat(R"svg(<path d="M36 20 H60 V42 L66 72 H42 L36 42 Z"/><path d="M40 30 H56"/>)svg"),
              {96, 96});
    items.Add("gunstyle_02",
              Stat(R"svg(<circle cx="42" cy="42" r="17"/><path d="M54 54 L70 70 M34 42 H50 M42 34 V50"/>)svg"),
              {96, 96});
    items.Add("gunstyle_03", Stat(R"svg(<path d="M66 36 A21 21 0 1 0 69 54"/><path d="M66 20 V36 H50"/>)svg"),
              {96, 96});
    items.Add("gunstyle_04",
              Stat(R"svg(<circle cx="48" cy="48" r="18"/><path d="M48 18 V30 M48 66 V78 M18 48 H30 M66 48 H78"/>)svg"),
              {96, 96});
    items.Add("gunstyle_05",
              Stat(R"svg(<path d="M48 18 L56 38 L78 40 L60 54 L66 76 L48 63 L30 76 L36 54 L18 40 L40 38 Z"/>)svg"),
              {96, 96});
}

void AddWeaponIcons(bake::IconAtlas& weapons) {
    constexpr glm::ivec2 kCard{216, 144};
    weapons.Add("Gun2D_submachine_02", kRifleCard, kCard);
    weapons.Add("unlock_01", kUnlockedRifleCard, kCard);
}

void AddShopPackages(bake::IconAtlas& packs) {
    constexpr glm::ivec2 kPack{216, 144};
    packs.Add("ic_roduza03", kRifleCard, kPack);
    constexpr glm::ivec2 kMedal{128, 128};
    packs.Add("ic_roduza02", WeaponMedal(gunmarks::kRoduza), kMedal);
    packs.Add("ic_assault02", WeaponMedal(gunmarks::kAssault), kMedal);
    packs.Add("ic_pistol02", WeaponMedal(gunmarks::kPistol), kMedal);
}
