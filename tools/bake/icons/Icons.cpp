// Bakes the interface's icon atlas: the icons written here, then any SVG files in the content's icons folder.

#include <cstdio>
#include <exception>
#include <filesystem>

#include "bake/kit/Main.h"
#include "bake/kit/paint/IconAtlas.h"

namespace {

// Icons are drawn at four times the 32 px they mostly show at, so they stay crisp on large screens.
constexpr glm::ivec2 kIconSize{128, 128};

// The darker note is painted first and turned 12 degrees about the middle of the 64-unit view box,
// so the front note covers all but its corners. One unit becomes two pixels at kIconSize: the
// 2.5-unit outline is 5 px wide in the atlas and a little over 1 px when shown at 32 px.
constexpr const char* kCash = R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 64 64">
  <g transform="rotate(-12 32 32)">
    <rect x="8" y="20" width="46" height="26" rx="3" fill="#2F5E3B"/>
  </g>
  <rect x="7" y="19" width="50" height="28" rx="3" fill="#5FAE6E" stroke="#264D31" stroke-width="2.5"/>
  <rect x="11" y="23" width="42" height="20" rx="2" fill="none" stroke="#3E7D4F" stroke-width="1.5"/>
  <circle cx="32" cy="33" r="8" fill="#8FD19C" stroke="#264D31" stroke-width="1.8"/>
  <path d="M35.5 29.5 C35 27.5 28.5 27.5 28.5 30.5 C28.5 33.5 35.5 32.5 35.5 35.5 C35.5 38.5 29 38.5 28.2 36.5"
        fill="none" stroke="#264D31" stroke-width="2" stroke-linecap="round"/>
  <path d="M32 26 V40" stroke="#264D31" stroke-width="1.6" stroke-linecap="round"/>
  <circle cx="15.5" cy="33" r="2" fill="#3E7D4F"/>
  <circle cx="48.5" cy="33" r="2" fill="#3E7D4F"/>
</svg>)svg";

// Three coins, painted from the bottom up because later SVG shapes cover earlier ones. Each is a
// side wall 6 units high with its face ellipse laid over the wall's top edge, and the coins sit 11
// units apart (y 44, 33, 22). The gradient is measured against each ellipse's own box, so every
// face runs through the full range from light to dark.
constexpr const char* kGold = R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 64 64">
  <defs>
    <linearGradient id="face" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="#FFE17A"/>
      <stop offset="1" stop-color="#F0B429"/>
    </linearGradient>
  </defs>
  <g stroke="#8A5A12" stroke-width="2">
    <path d="M12 44 v6 a20 7 0 0 0 40 0 v-6 z" fill="#C98A1E"/>
    <ellipse cx="32" cy="44" rx="20" ry="7" fill="url(#face)"/>
    <path d="M12 33 v6 a20 7 0 0 0 40 0 v-6 z" fill="#C98A1E"/>
    <ellipse cx="32" cy="33" rx="20" ry="7" fill="url(#face)"/>
    <path d="M12 22 v6 a20 7 0 0 0 40 0 v-6 z" fill="#C98A1E"/>
    <ellipse cx="32" cy="22" rx="20" ry="7" fill="url(#face)"/>
  </g>
  <ellipse cx="32" cy="22" rx="11" ry="3.6" fill="none" stroke="#C98A1E" stroke-width="1.6"/>
  <path d="M20 19.5 q6 -3 12 -2.6" fill="none" stroke="#FFF6C8" stroke-width="1.8" stroke-linecap="round"/>
</svg>)svg";

// Round joins keep the sharp tips from growing long miters. With half the 2.8 stroke added, the
// bolt spans y 2.6 to 61.4 and stays inside the 64-unit view box.
constexpr const char* kEnergy = R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 64 64">
  <defs>
    <linearGradient id="bolt" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="#FFD85C"/>
      <stop offset="1" stop-color="#FF9F1C"/>
    </linearGradient>
  </defs>
  <path d="M37 4 L13 36 H29 L25 60 L51 26 H34 Z" fill="url(#bolt)" stroke="#9A5A08" stroke-width="2.8"
        stroke-linejoin="round"/>
  <path d="M34 12 L20 32" fill="none" stroke="#FFF3C4" stroke-width="2" stroke-linecap="round"/>
</svg>)svg";

// A rewarded video: a film frame with a play mark, for the buttons that grant something for watching one.
constexpr const char* kVideo = R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 64 64">
  <rect x="5" y="13" width="54" height="38" rx="7" fill="#FFFFFF" stroke="#1E4F2C" stroke-width="3"/>
  <g fill="#1E4F2C">
    <rect x="10" y="17" width="5" height="4" rx="1"/>
    <rect x="10" y="30" width="5" height="4" rx="1"/>
    <rect x="10" y="43" width="5" height="4" rx="1"/>
    <rect x="49" y="17" width="5" height="4" rx="1"/>
    <rect x="49" y="30" width="5" height="4" rx="1"/>
    <rect x="49" y="43" width="5" height="4" rx="1"/>
  </g>
  <path d="M27 22.5 L42 32 L27 41.5 Z" fill="#2E8B45" stroke="#1E4F2C" stroke-width="2.2" stroke-linejoin="round"/>
</svg>)svg";

// A slate panel for nine-slice stretching: its 24 px corners stay as drawn.
constexpr const char* kPanel = R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 96 96">
  <rect x="2" y="3" width="92" height="91" rx="14" fill="#1C232B"/>
  <rect x="2" y="2" width="92" height="88" rx="14" fill="#3A4654" stroke="#56657A" stroke-width="2"/>
  <rect x="8" y="8" width="80" height="76" rx="9" fill="#323D49"/>
</svg>)svg";

}  // namespace

// The false argument makes RunBaker refuse a third folder, as no contact sheet is drawn here.
int main(int argc, char** argv) {
    return bake::RunBaker(argc, argv, "icons", false, [](const bake::BakerFolders& folders) {
        bake::IconAtlas atlas;
        atlas.Add("cash", kCash, kIconSize);
        atlas.Add("gold", kGold, kIconSize);
        atlas.Add("energy", kEnergy, kIconSize);
        atlas.Add("video", kVideo, kIconSize);
        // Drawn at 96 px to match its view box, so one unit is one pixel and the 24 px borders
        // hold the whole of each rounded corner. The lowest curve starts at y 75, below the border
        // line at 72; at 128 px the same borders would cover just 18 units and cut through it.
        atlas.Add("panel_slate", kPanel, {96, 96}, {24, 24, 24, 24});
        atlas.AddFolder(std::filesystem::path(folders.content) / "icons", kIconSize);
        // Saving comes last so that the atlas holds both the built-in icons and the folder's. An
        // exception from any step above skips it.
        atlas.Save(std::filesystem::path(folders.out) / "ui/icons");
    });
}
