// The art of the mission's HUD and of the result screens: the fire, reload and pause buttons, the power-up
// slots, the hold-breath button, the zoom track, the warning and head-shot markers, the broken glass of a
// lost mission, and the ribbons and icons of the win and lose screens.

#include "bake/screens/HudArt.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace {

std::string Svg(int w, int h, const std::string& body) {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " + std::to_string(w) + " " + std::to_string(h) +
           "\">" + body + "</svg>";
}

/// A round button: a dark lip, a face with a light crescent, and a glyph in the middle. Pressed, the face sits
/// lower and the crescent goes.
std::string RoundButton(const char* face, const char* rim, const std::string& glyph, bool pressed) {
    const int dy = pressed ? 4 : 0;
    std::string body = R"(<circle cx="80" cy="86" r="72" fill="#0E1318" opacity="0.55"/>)";
    body += "<circle cx=\"80\" cy=\"" + std::to_string(80 + dy) + "\" r=\"70\" fill=\"" + face + "\" stroke=\"" + rim +
            "\" stroke-width=\"6\"/>";
    if (!pressed)
        body += R"(<path d="M30 62 A54 54 0 0 1 130 62 A60 40 0 0 0 30 62 Z" fill="#FFFFFF" opacity="0.22"/>)";
    body += "<g transform=\"translate(0 " + std::to_string(dy) + ")\">" + glyph + "</g>";
    return Svg(160, 160, body);
}

// The fire button's reticle, in cream on red.
constexpr const char* kFireGlyph =
    R"(<g fill="none" stroke="#FFF1DF" stroke-width="8" stroke-linecap="round"><circle cx="80" cy="80" r="30"/>
  <path d="M80 30 V56 M80 104 V130 M30 80 H56 M104 80 H130"/></g><circle cx="80" cy="80" r="7" fill="#FFF1DF"/>)";

// Two arrows round a circle: reload.
constexpr const char* kReloadGlyph =
    R"(<g fill="none" stroke="#F2E8D0" stroke-width="10" stroke-linecap="round" stroke-linejoin="round">
  <path d="M112 70 A34 34 0 0 0 50 60"/><path d="M48 90 A34 34 0 0 0 110 100"/>
  <path d="M40 44 L50 60 L66 52"/><path d="M120 116 L110 100 L94 108"/></g>)";

constexpr const char* kPauseGlyph =
    R"(<g fill="#F2E8D0"><rect x="54" y="48" width="18" height="64" rx="5"/><rect x="88" y="48" width="18" height="64" rx="5"/></g>)";

// Held breath: a lung-shaped pair of lobes with a pause of air above.
constexpr const char* kBreathGlyph =
    R"(<g fill="#BFE7FF" stroke="#2C5670" stroke-width="3" stroke-linejoin="round">
  <path d="M74 52 V96 C74 112 56 118 46 110 C36 102 38 80 46 66 C52 56 62 50 74 52 Z"/>
  <path d="M86 52 V96 C86 112 104 118 114 110 C124 102 122 80 114 66 C108 56 98 50 86 52 Z"/></g>
  <path d="M80 36 V70" stroke="#BFE7FF" stroke-width="8" stroke-linecap="round"/>)";

/// A power-up slot: the item's icon stands on it, so it is a disc and a rim. Used, the rim turns grey and the
/// face darkens.
std::string SkillSlot(bool used) {
    const char* face = used ? "#1B2128" : "#2E3843";
    const char* rim = used ? "#5B636D" : "#F2A93B";
    std::string body = R"(<circle cx="48" cy="51" r="44" fill="#0E1318" opacity="0.55"/>)";
    body += std::string("<circle cx=\"48\" cy=\"48\" r=\"42\" fill=\"") + face + "\" stroke=\"" + rim +
            "\" stroke-width=\"5\"/>";
    if (used) {
        body += R"(<path d="M26 70 L70 26" stroke="#5B636D" stroke-width="5" stroke-linecap="round" opacity="0.8"/>)";
    }
    return Svg(96, 96, body);
}

/// A warning triangle with an exclamation mark.
std::string WarningIcon(const char* fill, const char* edge) {
    return Svg(96, 96,
               std::string(R"(<path d="M48 8 L92 86 H4 Z" fill=")") + fill + "\" stroke=\"" + edge +
                   R"(" stroke-width="6" stroke-linejoin="round"/>
  <rect x="43" y="32" width="10" height="32" rx="4" fill="#1A1A1A"/><circle cx="48" cy="74" r="6" fill="#1A1A1A"/>)");
}

constexpr const char* kHeadShot = R"(<circle cx="64" cy="58" r="30" fill="#F2E8D0" stroke="#3A1410" stroke-width="5"/>
  <path d="M24 124 C28 98 44 88 64 88 C84 88 100 98 104 124 Z" fill="#F2E8D0" stroke="#3A1410" stroke-width="5"/>
  <g fill="none" stroke="#E0433A" stroke-width="7" stroke-linecap="round"><circle cx="64" cy="58" r="20"/>
  <path d="M64 18 V36 M64 80 V98 M24 58 H42 M86 58 H104"/></g>)";

/// A banner that nine-slices: a pointed ribbon in one colour with a darker edge.
std::string Ribbon(const char* face, const char* edge) {
    return Svg(192, 64,
               std::string(R"(<path d="M4 8 H188 L176 32 L188 56 H4 L16 32 Z" fill=")") + face + "\" stroke=\"" + edge +
                   R"(" stroke-width="4" stroke-linejoin="round"/>
  <path d="M22 16 H170" stroke="#FFFFFF" stroke-width="4" opacity="0.25" stroke-linecap="round"/>)");
}

/// A dark glass strip for labels over the city: readable on sky and on walls.
constexpr const char* kStrip = R"(<rect x="2" y="2" width="92" height="60" rx="14" fill="#0E1318" opacity="0.62"/>
  <rect x="2" y="2" width="92" height="60" rx="14" fill="none" stroke="#F2E8D0" stroke-opacity="0.18" stroke-width="2"/>)";

/// The zoom track: a dark rail with ticks, thicker every fourth, and a plus at the top.
std::string ZoomTrack() {
    std::string body = R"(<rect x="14" y="4" width="36" height="312" rx="18" fill="#0E1318" opacity="0.6"/>
  <rect x="28" y="20" width="8" height="280" rx="4" fill="#56657A"/>)";
    for (int i = 0; i <= 12; ++i) {
        const int y = 28 + i * 22;
        const int half = i % 4 == 0 ? 14 : 8;
        body += "<rect x=\"" + std::to_string(32 - half) + "\" y=\"" + std::to_string(y) + "\" width=\"" +
                std::to_string(half * 2) + "\" height=\"3\" rx=\"1.5\" fill=\"#F2E8D0\" opacity=\"0.7\"/>";
    }
    return Svg(64, 320, body);
}

/// Broken glass: cracks that run out from a point of impact, with rings between them. Light lines with a dark
/// edge, so they show on any view.
std::string DeadGlass() {
    std::string dark, light;
    constexpr float cx = 300, cy = 230;
    const float angles[] = {8, 47, 83, 121, 158, 199, 236, 272, 311, 343};
    const float lengths[] = {520, 300, 420, 360, 480, 330, 440, 300, 400, 350};
    char buffer[160];
    for (int i = 0; i < 10; ++i) {
        const float a = angles[i] * 3.14159265f / 180, l = lengths[i];
        // Each crack bends once on its way out.
        const float bx = cx + std::cos(a) * l * 0.45f + std::sin(a) * 14, by = cy + std::sin(a) * l * 0.45f;
        const float ex = cx + std::cos(a + 0.08f) * l, ey = cy + std::sin(a + 0.08f) * l;
        std::snprintf(buffer, sizeof buffer, "M%.0f %.0f L%.0f %.0f L%.0f %.0f ", cx, cy, bx, by, ex, ey);
        dark += buffer;
    }
    for (const float r : {40.0f, 95.0f, 170.0f}) {
        for (int i = 0; i < 10; ++i) {
            const float a0 = angles[i] * 3.14159265f / 180, a1 = angles[(i + 1) % 10] * 3.14159265f / 180;
            const float rr = r * (0.85f + 0.05f * float(i % 3));
            std::snprintf(buffer, sizeof buffer, "M%.0f %.0f L%.0f %.0f ", cx + std::cos(a0) * rr,
                          cy + std::sin(a0) * rr, cx + std::cos(a1) * rr * 1.08f, cy + std::sin(a1) * rr * 1.08f);
            light += buffer;
        }
    }
    const std::string cracks = dark + light;
    return Svg(800, 480,
               "<g fill=\"none\" stroke-linecap=\"round\" stroke-linejoin=\"round\"><path d=\"" + cracks +
                   "\" stroke=\"#000000\" stroke-opacity=\"0.55\" stroke-width=\"6\"/><path d=\"" + cracks +
                   "\" stroke=\"#F4F8FF\" stroke-opacity=\"0.85\" stroke-width=\"2.2\"/></g>"
                   "<circle cx=\"300\" cy=\"230\" r=\"16\" fill=\"#F4F8FF\" opacity=\"0.6\"/>");
}

constexpr const char* kCartridge =
    R"(<path d="M10 26 Q10 6 16 2 Q22 6 22 26 Z" fill="#D9A441" stroke="#5E4214" stroke-width="2"/>
  <rect x="9" y="26" width="14" height="34" rx="2" fill="#E8C36A" stroke="#5E4214" stroke-width="2"/>)";

// The result screens' stat icons: experience, cash, the head-shot bonus and the VIP bonus.
constexpr const char* kExpIcon = R"(<circle cx="32" cy="32" r="29" fill="#2E3843" stroke="#8FE3A4" stroke-width="4"/>
  <path d="M32 12 L37 26 L52 27 L40 36 L44 51 L32 42 L20 51 L24 36 L12 27 L27 26 Z" fill="#8FE3A4"/>)";
constexpr const char* kCashIcon = R"(<circle cx="32" cy="32" r="29" fill="#2E3843" stroke="#F2C94C" stroke-width="4"/>
  <rect x="12" y="20" width="40" height="24" rx="4" fill="#6FB86F" stroke="#2F5E2F" stroke-width="2.5"/>
  <circle cx="32" cy="32" r="7" fill="#2F5E2F"/><path d="M32 27 V37" stroke="#CFEFCF" stroke-width="2.5"/>)";
constexpr const char* kHeadIcon = R"(<circle cx="32" cy="32" r="29" fill="#2E3843" stroke="#E0433A" stroke-width="4"/>
  <g fill="none" stroke="#F2E8D0" stroke-width="4" stroke-linecap="round"><circle cx="32" cy="32" r="11"/>
  <path d="M32 12 V22 M32 42 V52 M12 32 H22 M42 32 H52"/></g>)";
constexpr const char* kVipIcon = R"(<circle cx="32" cy="32" r="29" fill="#2E3843" stroke="#B48CFF" stroke-width="4"/>
  <path d="M14 42 L17 22 L26 30 L32 16 L38 30 L47 22 L50 42 Z" fill="#FFD85C" stroke="#8A5A12" stroke-width="2.5" stroke-linejoin="round"/>)";

/// The close button of a dialog: a red disc with a cream cross.
std::string CloseButton(bool pressed) {
    const int dy = pressed ? 3 : 0;
    return Svg(96, 96,
               R"(<circle cx="48" cy="52" r="40" fill="#6E1F1B"/>)" + std::string("<circle cx=\"48\" cy=\"") +
                   std::to_string(48 + dy) + R"(" r="40" fill="#C8463D" stroke="#FFD6D1" stroke-width="4"/>)" +
                   "<path d=\"M32 " + std::to_string(32 + dy) + " L64 " + std::to_string(64 + dy) + " M64 " +
                   std::to_string(32 + dy) + " L32 " + std::to_string(64 + dy) +
                   R"(" stroke="#FFF1DF" stroke-width="9" stroke-linecap="round"/>)");
}

// The light behind a reward: a soft burst of rays.
std::string RewardRays() {
    std::string rays;
    char buffer[200];
    for (int i = 0; i < 12; ++i) {
        const float a = float(i) * 30 * 3.14159265f / 180, b = a + 0.16f;
        std::snprintf(buffer, sizeof buffer, "M64 64 L%.1f %.1f L%.1f %.1f Z ", 64 + std::cos(a) * 62,
                      64 + std::sin(a) * 62, 64 + std::cos(b) * 62, 64 + std::sin(b) * 62);
        rays += buffer;
    }
    return Svg(128, 128,
               R"(<defs><radialGradient id="g"><stop offset="0" stop-color="#FFE9A8" stop-opacity="0.95"/>
  <stop offset="1" stop-color="#FFE9A8" stop-opacity="0"/></radialGradient></defs><path d=")" +
                   rays + R"svg(" fill="url(#g)"/>)svg");
}

}  // namespace

void AddHudArt(bake::IconAtlas& atlas) {
    struct Round {
        const char* name;
        const char* face;
        const char* rim;
        const char* glyph;
    };
    const Round rounds[] = {
        {"hud_fire", "#C8463D", "#6E1F1B", kFireGlyph},
        {"hud_reload", "#4A596B", "#222B35", kReloadGlyph},
        {"hud_pause", "#4A596B", "#222B35", kPauseGlyph},
        {"hud_breath", "#2E5A78", "#16303F", kBreathGlyph},
    };
    for (const Round& r : rounds) {
        atlas.Add(r.name, RoundButton(r.face, r.rim, r.glyph, false), {160, 160});
        atlas.Add(std::string(r.name) + "_pressed", RoundButton(r.face, r.rim, r.glyph, true), {160, 160});
    }
    atlas.Add("bn_skill_01", SkillSlot(false), {96, 96});
    atlas.Add("bn_skill_01_P", SkillSlot(true), {96, 96});
    atlas.Add("warningcion_01", WarningIcon("#FFD23F", "#5E4A0A"), {96, 96});
    atlas.Add("warningcion_02", WarningIcon("#E0433A", "#5E1410"), {96, 96});
    atlas.Add("hud_headshot", Svg(128, 128, kHeadShot), {128, 128});
    atlas.Add("hud_strip", Svg(96, 64, kStrip), {96, 64}, {28, 28, 28, 28});
    atlas.Add("hud_zoomtrack", ZoomTrack(), {64, 320}, {0, 40, 0, 40});
    atlas.Add("hud_deadglass", DeadGlass(), {800, 480});
    atlas.Add("hud_cartridge", Svg(32, 64, kCartridge), {32, 64});
}

void AddResultArt(bake::IconAtlas& atlas) {
    atlas.Add("ribbon_amber", Ribbon("#F2A93B", "#9A5E12"), {192, 64}, {40, 24, 40, 24});
    atlas.Add("ribbon_red", Ribbon("#C8463D", "#6E1F1B"), {192, 64}, {40, 24, 40, 24});
    atlas.Add("ribbon_slate", Ribbon("#4A596B", "#222B35"), {192, 64}, {40, 24, 40, 24});
    atlas.Add("result_exp", Svg(64, 64, kExpIcon), {64, 64});
    atlas.Add("result_cash", Svg(64, 64, kCashIcon), {64, 64});
    atlas.Add("result_headshot", Svg(64, 64, kHeadIcon), {64, 64});
    atlas.Add("result_vip", Svg(64, 64, kVipIcon), {64, 64});
    atlas.Add("reward_rays", RewardRays(), {128, 128});
    atlas.Add("bn_close", CloseButton(false), {96, 96});
    atlas.Add("bn_close_pressed", CloseButton(true), {96, 96});
}
