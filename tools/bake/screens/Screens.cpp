// Bakes the screens' own atlas: the round corner buttons of the top bar, the stat bars of the weapon detail
// part, the badges of the level, the VIP level and the red dot, and the menu backdrop.

#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

#include <glm/glm.hpp>

#include "bake/kit/Main.h"
#include "bake/kit/paint/IconAtlas.h"
#include "bake/screens/FestivalArt.h"
#include "bake/screens/GunMarks.h"
#include "bake/screens/HudArt.h"
#include "bake/screens/ShopArt.h"
#include "bake/screens/WeaponArt.h"
#include "bake/screens/WeaponStage.h"

namespace {

// Drawn at twice the size they mostly show at, like the interface kit.
constexpr glm::ivec2 kButtonSize{112, 96};
// FestivalArt.cpp has a constant of the same name with another value. Both are in unnamed
// namespaces, so they don't clash, but a change to one doesn't reach the other.
constexpr glm::ivec2 kBadgeSize{96, 96};
constexpr glm::ivec2 kBarSize{96, 32};
// The nine-slice border of the bars. Taking 14 from all four sides of a 96 by 32 picture leaves a
// middle of 68 by 4 to stretch.
constexpr glm::ivec4 kBarBorder{14, 14, 14, 14};

// A slate corner button with a glyph in cream, on the lip and face of the kit's buttons.
std::string CornerButton(const std::string& glyph) {
    // The lip is the face's rectangle moved down by 6 units, so a dark edge shows below it. The
    // group sets the stroke and turns filling off, which lets the glyphs be bare shapes without
    // colours; the glyph has to come before the group is closed.
    return R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 112 96">
  <rect x="4" y="10" width="104" height="82" rx="22" fill="#222B35"/>
  <rect x="4" y="4" width="104" height="82" rx="22" fill="#4A596B"/>
  <rect x="14" y="9" width="84" height="16" rx="8" fill="#B9C6D6" opacity="0.35"/>
  <g fill="none" stroke="#F2E8D0" stroke-width="8" stroke-linecap="round" stroke-linejoin="round">)svg" +
           glyph + R"svg(</g>
</svg>)svg";
}

// The chevron runs from y 24 to 66, so its middle is at 45, the middle of the face: 4 + 82 / 2.
// The cog below is centred on the same height.
constexpr const char* kBackGlyph = R"svg(<path d="M66 24 L42 45 L66 66"/>)svg";

// A cog: eight teeth round a ring.
constexpr const char* kSettingGlyph = R"svg(<circle cx="56" cy="45" r="13"/>
    <path d="M56 17 V24 M56 66 V73 M28 45 H35 M77 45 H84 M36 25 L41 30 M71 60 L76 65 M36 65 L41 60 M71 30 L76 25"/>)svg";

// The bars of the stat rows: a track, what is reached now, and what the next upgrade adds.
std::string Bar(const char* fill, const char* edge) {
    // The outline is 2 wide and centred on the rectangle's edge, so the 2-unit inset keeps it
    // inside the picture. Without that inset its outer half would be cut off.
    return std::string(R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 96 32">
  <rect x="2" y="2" width="92" height="28" rx="14" fill=")svg") +
           fill + R"svg(" stroke=")svg" + edge + R"svg(" stroke-width="2"/>
  <rect x="10" y="7" width="76" height="6" rx="3" fill="#FFFFFF" opacity="0.35"/>
</svg>)svg";
}

constexpr const char* kLevelBadge = R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 96 96">
  <path d="M48 4 L88 26 V70 L48 92 L8 70 V26 Z" fill="#9A5E12"/>
  <path d="M48 10 L82 29 V67 L48 86 L14 67 V29 Z" fill="#F2A93B" stroke="#FFF1C9" stroke-width="3"/>
  <path d="M48 24 L55 40 L72 41 L59 52 L63 69 L48 60 L33 69 L37 52 L24 41 L41 40 Z" fill="#FFF1C9"/>
</svg>)svg";

constexpr const char* kVipBadge = R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 96 96">
  <circle cx="48" cy="50" r="42" fill="#3C2A5C"/>
  <circle cx="48" cy="48" r="40" fill="#7B4FB8" stroke="#E4D4FF" stroke-width="3"/>
  <path d="M22 60 L26 32 L38 44 L48 26 L58 44 L70 32 L74 60 Z" fill="#FFD85C" stroke="#8A5A12" stroke-width="3"
        stroke-linejoin="round"/>
  <rect x="22" y="62" width="52" height="8" rx="3" fill="#FFD85C" stroke="#8A5A12" stroke-width="3"/>
</svg>)svg";

// The arrows that step through the weapon types: an amber disc with a chevron.
std::string Arrow(bool left) {
    // The right-hand chevron is the left one mirrored about x 32: 37 becomes 27 and 23 becomes 41.
    // Only the path is swapped, so the dark lip stays below the disc in both.
    return std::string(R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 64 64">
  <circle cx="32" cy="34" r="28" fill="#9A5E12"/>
  <circle cx="32" cy="32" r="28" fill="#F2A93B"/>
  <path d=")svg") +
           (left ? "M37 18 L23 32 L37 46" : "M27 18 L41 32 L27 46") +
           R"svg(" fill="none" stroke="#3A2406" stroke-width="7" stroke-linecap="round" stroke-linejoin="round"/>
</svg>)svg";
}

// The entries of the mission type panel: a slate frame, or an amber one while selected, with thin accent bars.
std::string MissionFrame(const char* face, const char* edge) {
    // The dark rectangle underneath sits 3 units lower than the face, which gives the frame its
    // shadow. The shape itself is the same for both states, so selecting an entry changes colours
    // and not its outline.
    return std::string(R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 96 96">
  <rect x="3" y="6" width="90" height="87" rx="12" fill="#11161C" opacity="0.6"/>
  <rect x="3" y="3" width="90" height="87" rx="12" fill=")svg") +
           face + R"svg(" stroke=")svg" + edge + R"svg(" stroke-width="4"/>
</svg>)svg";
}

// The bar takes the middle 8 of the 16 units of height; the 4 above and below stay transparent.
std::string AccentBar(const char* colour) {
    return std::string(R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 64 16">
  <rect x="0" y="4" width="64" height="8" rx="4" fill=")svg") +
           colour + R"svg("/></svg>)svg";
}

// A mission type's picture: a rooftop view for roduza missions, a night raid for black ops; the second of
// each pair is the palette of the second region.
std::string TypePicture(const char* sky, const char* city, bool night) {
    // This literal opens the document and the last one in the function closes it, so anything
    // added to the picture has to go in between.
    std::string svg = std::string(R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 96 64">
  <rect x="0" y="0" width="96" height="64" rx="8" fill=")svg") +
                      sky + R"svg("/>
  <path d="M0 64 V40 H12 V30 H22 V44 H34 V22 H46 V38 H58 V28 H70 V42 H82 V34 H96 V64 Z" fill=")svg" +
                      city + R"svg("/>)svg";
    if (night) {
        // The cover that turns the disc into a crescent takes the sky's own colour. That works
        // because the sky here is one flat colour; with a gradient the cover would show.
        svg += R"svg(<circle cx="76" cy="14" r="7" fill="#F2E8D0"/><circle cx="79" cy="12" r="6" fill=")svg" +
               std::string(sky) + R"svg("/>)svg";
    } else {
        svg += R"svg(<circle cx="70" cy="20" r="9" fill="#FFE2A8" opacity="0.9"/>)svg";
    }
    // Drawn last, over sky and city, and it also ends the document. The ring is centred on 40, 30
    // and its arms run from 6 to 14 units out, across the radius of 10.
    svg += R"svg(<g fill="none" stroke="#E0433A" stroke-width="2.5"><circle cx="40" cy="30" r="10"/>
  <path d="M40 16 V24 M40 36 V44 M26 30 H34 M46 30 H54"/></g></svg>)svg";
    return svg;
}

// Small weapon class marks for the daily weapon.
std::string ClassMark(const char* path) {
    // `path` is the bare data of one path, as GunMarks.h holds it, and not an element: it goes
    // straight into the d attribute. The glyphs for StatIcon and PowerUp are whole elements and
    // wouldn't work here.
    return std::string(R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 64 64">
  <path d=")svg") +
           path + R"svg(" fill="#F2E8D0" stroke="#2B3138" stroke-width="2" stroke-linejoin="round"/></svg>)svg";
}

constexpr const char* kRoduzaPath = gunmarks::kRoduza;
constexpr const char* kAssaultPath = gunmarks::kAssault;
constexpr const char* kPistolPath = gunmarks::kPistol;

// The stat icons of a mission's recommendations, dark on the briefing's paper.
std::string StatIcon(const std::string& body) {
    // Everything in the group is stroked 5 wide and left unfilled. That is how the bullseye gets
    // its solid centre: a circle of radius 1.5 with half the stroke, 2.5, on either side closes up
    // into a dot of radius 4.
    return R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 64 64">
  <circle cx="32" cy="32" r="29" fill="#2E3843"/>
  <g fill="none" stroke="#F2A93B" stroke-width="5" stroke-linecap="round" stroke-linejoin="round">)svg" +
           body + "</g></svg>";
}

constexpr const char* kMagazine = R"svg(<path d="M24 16 H40 V30 L44 48 H28 L24 30 Z"/><path d="M27 22 H37"/>)svg";
constexpr const char* kZoom =
    R"svg(<circle cx="28" cy="28" r="11"/><path d="M36 36 L46 46 M23 28 H33 M28 23 V33"/>)svg";
// The first flag of the arc picks the longer way round between its two ends, which leaves a gap on
// the right. The arrowhead's corner, 44, 24, is the arc's starting point, so the two have to move
// together.
constexpr const char* kReload = R"svg(<path d="M44 24 A14 14 0 1 0 46 36"/><path d="M44 14 V24 H34"/>)svg";
constexpr const char* kStability =
    R"svg(<circle cx="32" cy="32" r="12"/><path d="M32 12 V20 M32 44 V52 M12 32 H20 M44 32 H52"/>)svg";
// A bullseye, as the weapon card marks damage; a star there stands for the rating.
constexpr const char* kDamage =
    R"svg(<circle cx="32" cy="32" r="17"/><circle cx="32" cy="32" r="8"/><circle cx="32" cy="32" r="1.5"/>)svg";

// The lettering is drawn as strokes and needs no font. The tilt is near its limit: at 8 degrees
// the frame's corners reach about 31 of the 32 units from the middle to the top or bottom, and at
// 10 degrees they would be cut off.
constexpr const char* kDoneStamp = R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 128 64">
  <g transform="rotate(-8 64 32)">
    <rect x="6" y="10" width="116" height="44" rx="8" fill="none" stroke="#2E7D32" stroke-width="5"/>
    <path d="M22 32 L32 42 L50 22" fill="none" stroke="#2E7D32" stroke-width="6" stroke-linecap="round" stroke-linejoin="round"/>
    <path d="M60 22 V42 M60 22 H68 Q78 22 78 32 Q78 42 68 42 H60 M86 22 H104 M86 32 H100 M86 42 H104 M86 22 V42"
          fill="none" stroke="#2E7D32" stroke-width="4.5" stroke-linecap="round" stroke-linejoin="round"/>
  </g></svg>)svg";

constexpr const char* kCheck = R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 48 48">
  <circle cx="24" cy="26" r="19" fill="#27583A"/>
  <circle cx="24" cy="24" r="18" fill="#4FA36A" stroke="#D9F5E1" stroke-width="3"/>
  <path d="M15 24 L21 30 L33 17" fill="none" stroke="#FFFFFF" stroke-width="5" stroke-linecap="round" stroke-linejoin="round"/>
</svg>)svg";

// The shackle's arc spans 24 units with a radius of 12, an exact half circle, and its legs end at
// y 28, where the body begins.
constexpr const char* kLock = R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 64 64">
  <path d="M20 28 V20 A12 12 0 0 1 44 20 V28" fill="none" stroke="#C9D3DE" stroke-width="6"/>
  <rect x="14" y="28" width="36" height="28" rx="5" fill="#C9D3DE"/>
  <circle cx="32" cy="40" r="4" fill="#2E3843"/><rect x="30" y="42" width="4" height="8" fill="#2E3843"/>
</svg>)svg";

// The power-ups, as the item table names their icons.
std::string PowerUp(const char* ring, const std::string& body) {
    // Unlike StatIcon, this sets no group style, so `body` has to bring its own fills and strokes.
    // It is drawn over the disc, in the same 64-unit box.
    return std::string(R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 64 64">
  <circle cx="32" cy="33" r="28" fill="#11161C"/>
  <circle cx="32" cy="31" r="28" fill="#2E3843" stroke=")svg") +
           ring + R"svg(" stroke-width="4"/>)svg" + body + "</svg>";
}

constexpr const char* kExplode =
    R"svg(<path d="M32 10 L37 24 L52 18 L43 31 L56 38 L40 40 L42 54 L32 44 L22 54 L24 40 L8 38 L21 31 L12 18 L27 24 Z" fill="#FF9F1C" stroke="#FFE17A" stroke-width="2" stroke-linejoin="round"/>)svg";
constexpr const char* kBullets =
    R"svg(<g fill="#F2C94C" stroke="#8A5A12" stroke-width="2"><path d="M20 48 V26 Q20 16 24 14 Q28 16 28 26 V48 Z"/><path d="M30 48 V26 Q30 16 34 14 Q38 16 38 26 V48 Z"/><path d="M40 48 V26 Q40 16 44 14 Q48 16 48 26 V48 Z"/></g>)svg";
constexpr const char* kRadar =
    R"svg(<g fill="none" stroke="#8FE3A4" stroke-width="3"><circle cx="32" cy="31" r="18"/><circle cx="32" cy="31" r="9"/><path d="M32 31 L46 19"/></g><circle cx="40" cy="38" r="4" fill="#E0433A"/>)svg";

constexpr const char* kRedDot = R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 48 48">
  <circle cx="24" cy="26" r="19" fill="#6E1F1B"/>
  <circle cx="24" cy="24" r="18" fill="#E0433A" stroke="#FFD6D1" stroke-width="3"/>
  <rect x="21" y="11" width="6" height="16" rx="3" fill="#FFFFFF"/>
  <circle cx="24" cy="34" r="3.5" fill="#FFFFFF"/>
</svg>)svg";

// The menus' backdrop: a dusk sky over a rooftop skyline, for the screens to stand on. The sky is drawn as
// fine bands, which the texture's filtering smooths into a gradient.
std::string Backdrop() {
    // `at` is the height as a share of the picture, 0 at the top and 1 at the bottom. The colours
    // stay in 0 to 255, so that they can be printed as hex without scaling.
    struct Stop {
        float at;
        glm::vec3 colour;
    };
    // The stops have to rise from 0 to 1, and no two may share a position, because the blend below
    // divides by the distance between neighbours.
    const Stop stops[] = {{0.0f, {0x1B, 0x2A, 0x3A}},
                          {0.55f, {0x3E, 0x54, 0x68}},
                          {0.8f, {0xC9, 0x87, 0x5A}},
                          {1.0f, {0xE8, 0xB2, 0x7A}}};
    // Sixty bands over 240 units are 4 units each, or 8 pixels at the 800 by 480 that the picture
    // is baked at.
    constexpr int kBands = 60;
    std::string svg = R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 400 240">)svg";
    for (int band = 0; band < kBands; ++band) {
        // Taken at the band's middle, so t runs from about 0.008 to 0.992 and stays off both ends.
        const float t = (float(band) + 0.5f) / kBands;
        // Finds the pair of stops around t. The limit of 2 belongs to the four stops above: it
        // keeps i + 1 at 3 or less, and has to grow if a stop is added. Band 36 has t = 36.5 / 60
        // = 0.608, which is past 0.55 but not 0.8, so i ends at 1.
        int i = 0;
        while (i < 2 && t > stops[i + 1].at) ++i;
        // The share of the way from stop i to the next. For band 36 it is 0.058 / 0.25 = 0.233,
        // and the mix of 3E5468 and C9875A comes out as 5E5F64 once the fractions are dropped.
        const float u = (t - stops[i].at) / (stops[i + 1].at - stops[i].at);
        const glm::vec3 c = glm::mix(stops[i].colour, stops[i + 1].colour, glm::clamp(u, 0.0f, 1.0f));
        char rect[160];
        // Bands are half a unit taller than their spacing and the next one covers the excess, so
        // no hairline shows at the joins; what the last one has too much falls outside the
        // viewBox. The 02 in the format keeps two digits for channels below 16, without which the
        // colour code would be too short.
        std::snprintf(rect, sizeof rect, R"(<rect x="0" y="%.2f" width="400" height="%.2f" fill="#%02X%02X%02X"/>)",
                      240.0f * float(band) / kBands, 240.0f / kBands + 0.5f, int(c.r), int(c.g), int(c.b));
        svg += rect;
    }
    // Painted from far to near: the glow, the pale row of buildings that hides its lower part, the
    // dark roofs in front, and last the windows. The windows stand on the far buildings, above the
    // dark roofs, so a change to either row has to keep them clear.
    svg += R"svg(
  <circle cx="290" cy="188" r="60" fill="#FFE2A8" opacity="0.18"/>
  <circle cx="290" cy="188" r="34" fill="#FFE2A8" opacity="0.22"/>
  <g fill="#323B48">
    <rect x="0" y="170" width="34" height="70"/><rect x="30" y="150" width="26" height="90"/>
    <rect x="60" y="178" width="40" height="62"/><rect x="96" y="140" width="22" height="100"/>
    <rect x="120" y="165" width="46" height="75"/><rect x="170" y="150" width="30" height="90"/>
    <rect x="204" y="172" width="38" height="68"/><rect x="246" y="132" width="24" height="108"/>
    <rect x="274" y="160" width="44" height="80"/><rect x="322" y="176" width="30" height="64"/>
    <rect x="356" y="148" width="44" height="92"/>
  </g>
  <path fill="#1A2028" d="M0 206 H52 V192 H70 V206 H130 V184 H150 V178 H170 V206 H236 V196 H262 V206 H316 V188
    H340 V206 H400 V240 H0 Z"/>
  <g fill="#F2C27A" opacity="0.7">
    <rect x="36" y="160" width="4" height="5"/><rect x="46" y="172" width="4" height="5"/>
    <rect x="102" y="150" width="4" height="5"/><rect x="108" y="166" width="4" height="5"/>
    <rect x="178" y="162" width="4" height="5"/><rect x="190" y="176" width="4" height="5"/>
    <rect x="252" y="144" width="4" height="5"/><rect x="258" y="160" width="4" height="5"/>
    <rect x="364" y="160" width="4" height="5"/><rect x="380" y="174" width="4" height="5"/>
  </g>
</svg>)svg";
    return svg;
}

}  // namespace

// The pictures are built from constants, and the folders are used just for the place to write to.
// RunBaker's result becomes the exit code of the program. Output names mix "ui" and "UI"; keep the
// case as it is, since some file systems tell the two apart.
int main(int argc, char** argv) {
    return bake::RunBaker(argc, argv, "screens", false, [](const bake::BakerFolders& folders) {
        bake::IconAtlas atlas;
        atlas.Add("bn_back", CornerButton(kBackGlyph), kButtonSize);
        atlas.Add("bn_setting", CornerButton(kSettingGlyph), kButtonSize);
        atlas.Add("progress2", Bar("#FFFFFF", "#C9B894"), kBarSize, kBarBorder);
        atlas.Add("progress3", Bar("#5A6B80", "#3C4958"), kBarSize, kBarBorder);
        atlas.Add("progress4", Bar("#4FA36A", "#27583A"), kBarSize, kBarBorder);
        atlas.Add("badge_level", kLevelBadge, kBadgeSize);
        atlas.Add("badge_vip", kVipBadge, kBadgeSize);
        atlas.Add("arrow_left", Arrow(true), {64, 64});
        atlas.Add("arrow_right", Arrow(false), {64, 64});
        atlas.Add("redpoint", kRedDot, {48, 48});
        atlas.Add("backdrop", Backdrop(), {800, 480});
        // The border of 28 clears the rounded corners, which end 15 units in, so they keep their
        // shape when the frame is stretched. A middle of 40 by 40 is left.
        atlas.Add("frame_mission_01", MissionFrame("#3A4654", "#56657A"), {96, 96}, {28, 28, 28, 28});
        atlas.Add("frame_mission_02", MissionFrame("#4A596B", "#F2A93B"), {96, 96}, {28, 28, 28, 28});
        // The bars have a border at the left and right ends alone: 6 units hold the round cap of
        // 4, and the 52 between them stretch.
        atlas.Add("bar_mission_01_op", AccentBar("#56657A"), {64, 16}, {6, 0, 6, 0});
        atlas.Add("bar_mission_01_di", AccentBar("#3C4958"), {64, 16}, {6, 0, 6, 0});
        atlas.Add("bar_mission_02_top", AccentBar("#F2A93B"), {64, 16}, {6, 0, 6, 0});
        atlas.Add("bar_mission_02_di", AccentBar("#D98F22"), {64, 16}, {6, 0, 6, 0});
        // Baked at twice the 96 by 64 viewBox, so the reticle's lines of 2.5 come out 5 pixels
        // wide.
        atlas.Add("im_roduza_01", TypePicture("#C9875A", "#2A3340", false), {192, 128});
        atlas.Add("im_roduza_02", TypePicture("#7FA7B8", "#3A4A3F", false), {192, 128});
        atlas.Add("im_blackops_01", TypePicture("#1B2A3A", "#0E141B", true), {192, 128});
        atlas.Add("im_blackops_02", TypePicture("#23343A", "#101A17", true), {192, 128});
        atlas.Add("ic_roduza01", ClassMark(kRoduzaPath), {96, 96});
        atlas.Add("ic_assault01", ClassMark(kAssaultPath), {96, 96});
        atlas.Add("ic_pistol01", ClassMark(kPistolPath), {96, 96});
        // The number in the name is the sole link to the stat: magazine, zoom, reload, stability,
        // damage. Reordering these lines is harmless, renumbering them isn't.
        atlas.Add("gunstyle_01", StatIcon(kMagazine), {64, 64});
        atlas.Add("gunstyle_02", StatIcon(kZoom), {64, 64});
        atlas.Add("gunstyle_03", StatIcon(kReload), {64, 64});
        atlas.Add("gunstyle_04", StatIcon(kStability), {64, 64});
        atlas.Add("gunstyle_05", StatIcon(kDamage), {64, 64});
        atlas.Add("mission_done", kDoneStamp, {192, 96});
        atlas.Add("lock", kLock, {64, 64});
        atlas.Add("check", kCheck, {48, 48});
        // These three calls add to the atlas that the corner buttons and badges are in, so they
        // have to stay ahead of its Save.
        AddHudArt(atlas);
        AddResultArt(atlas);
        AddWeaponScreenArt(atlas);
        atlas.Save(std::filesystem::path(folders.out) / "ui/screens");
        // The loading screen's backdrop again, in an atlas of its own: the first frame of a start, which the loading
        // bar's pace is measured by, then decodes and copies up a small picture instead of the whole atlas above.
        bake::IconAtlas loading;
        // Backdrop takes no input and gives the same drawing on both calls, so an edit to it
        // reaches both atlases. The size is written out twice, though, and has to be changed in
        // both places.
        loading.Add("backdrop", Backdrop(), {800, 480});
        loading.Save(std::filesystem::path(folders.out) / "ui/loading");

        // The atlas that the item table's icons name.
        bake::IconAtlas items;
        // The ring repeats the main colour of the picture inside it: the burst's orange, the
        // cartridges' yellow, the radar's green.
        items.Add("ic_explode_02", PowerUp("#FF9F1C", kExplode), {96, 96});
        items.Add("ic_bullet_01", PowerUp("#F2C94C", kBullets), {96, 96});
        items.Add("ic_radar_01", PowerUp("#8FE3A4", kRadar), {96, 96});
        // The money, gold and energy pictures come from FestivalArt.cpp and join the power-ups
        // here, ahead of the Save.
        AddItemPictures(items);
        AddShopArt(items);
        items.Save(std::filesystem::path(folders.out) / "UI/2_all_01");
        bake::IconAtlas weapons;
        AddWeaponIcons(weapons);
        weapons.Save(std::filesystem::path(folders.out) / "UI/weapons");
        // Builds and saves atlases of its own, so nothing from the ones above is passed on; it
        // needs just the output folder.
        SaveFestivalAtlases(folders.out);
        BakeWeaponStage(folders.out);
    });
}
