// Bakes the interface kit: the nine-sliced buttons, cards, tabs and bars that every screen is dressed with,
// the weapon-class icons, and copies of the game's fonts, so the assets carry everything text needs.

#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

#include "bake/kit/Main.h"
#include "bake/kit/paint/IconAtlas.h"

namespace {

// Drawn at twice the size they show at; a widget's border scale of 0.5 brings them back.
constexpr glm::ivec2 kSliceSize{96, 96};
// With a 96-pixel slice this leaves a 32-pixel middle to stretch. Rounded corners must stay inside
// the border: a button's lip starts at 4 with radius 22, so its curve ends at 26.
constexpr glm::ivec4 kSliceBorder{32, 32, 32, 32};
constexpr glm::ivec2 kIconSize{128, 128};

// A raised button face: a darker lip below, the face, a light edge on top.
std::string ButtonSvg(const char* face, const char* lip, const char* light) {
    // The lip is painted first and the face over it. The face ends at y 86 and the lip at 92, so 6
    // units of lip show below.
    return std::string(R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 96 96">
  <rect x="4" y="10" width="88" height="82" rx="22" fill=")svg") +
           lip + R"svg("/>
  <rect x="4" y="4" width="88" height="82" rx="22" fill=")svg" +
           face + R"svg("/>
  <rect x="12" y="9" width="72" height="18" rx="9" fill=")svg" +
           light + R"svg(" opacity="0.45"/>
</svg>)svg";
}

// The face drops 5 units, from y 4 to 9, while the lip stays put, so only 1 unit of lip still
// shows. The light edge is left out. The outer size matches ButtonSvg, so swapping the two does
// not shift a widget.
std::string PressedSvg(const char* face, const char* lip) {
    return std::string(R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 96 96">
  <rect x="4" y="10" width="88" height="82" rx="22" fill=")svg") +
           lip + R"svg("/>
  <rect x="4" y="9" width="88" height="82" rx="22" fill=")svg" +
           face + R"svg("/>
</svg>)svg";
}

// One colour scheme. The strings go into the SVG text as they are, so each colour must be a valid
// SVG paint. The name is the atlas key, which main extends with "_hover" and "_pressed".
struct ButtonColours {
    const char* name;
    const char* face;
    const char* hover;
    const char* pressed;
    const char* lip;
    const char* light;
};

// Each row yields three sprites, so a new row needs no other change here.
constexpr ButtonColours kButtons[] = {
    {"button_amber", "#F2A93B", "#F7BE5E", "#D98F22", "#9A5E12", "#FFF1C9"},
    {"button_green", "#4FA36A", "#63B97E", "#3D8A56", "#27583A", "#D9F5E1"},
    {"button_red", "#C8463D", "#DA5A50", "#AA3530", "#6E1F1B", "#FFD6D1"},
    {"button_slate", "#4A596B", "#5A6B80", "#3C4958", "#222B35", "#B9C6D6"},
};

constexpr const char* kButtonDisabled = "#8D9096";

// The shadow is the card's own shape moved 3 units down and drawn first, so only its lower rim
// shows. It ends at y 93, inside the 96-unit canvas.
constexpr const char* kCard = R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 96 96">
  <rect x="3" y="6" width="90" height="87" rx="14" fill="#000000" opacity="0.25"/>
  <rect x="3" y="3" width="90" height="87" rx="14" fill="#EFE6D2" stroke="#C9B894" stroke-width="2.5"/>
  <rect x="11" y="11" width="74" height="71" rx="8" fill="none" stroke="#DCCFB2" stroke-width="1.5"/>
</svg>)svg";

constexpr const char* kPanel = R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 96 96">
  <rect x="2" y="5" width="92" height="89" rx="16" fill="#11161C" opacity="0.6"/>
  <rect x="2" y="2" width="92" height="88" rx="16" fill="#2E3843" stroke="#56657A" stroke-width="2.5"/>
  <rect x="9" y="9" width="78" height="74" rx="10" fill="#28313B"/>
</svg>)svg";

// The sides run straight down to y 92 without rounding, so the tab has a flat foot. The amber
// strip ends at y 16, within the top border, so it keeps its height when the tab is stretched.
constexpr const char* kTabOn = R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 96 96">
  <path d="M4 92 V24 a20 20 0 0 1 20 -20 H72 a20 20 0 0 1 20 20 V92 Z" fill="#EFE6D2" stroke="#C9B894" stroke-width="2.5"/>
  <rect x="18" y="10" width="60" height="6" rx="3" fill="#F2A93B"/>
</svg>)svg";

// The top edge lies at y 8 against 4 for the selected tab, so on the same canvas this one looks
// lower.
constexpr const char* kTabOff = R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 96 96">
  <path d="M4 92 V28 a20 20 0 0 1 20 -20 H72 a20 20 0 0 1 20 20 V92 Z" fill="#3A4654" stroke="#56657A" stroke-width="2.5"/>
</svg>)svg";

// A radius of 46 on a 92-unit square makes a full circle, which slicing stretches into a bar with
// round ends.
constexpr const char* kBarTrack = R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 96 96">
  <rect x="2" y="2" width="92" height="92" rx="46" fill="#151B22" stroke="#56657A" stroke-width="3"/>
</svg>)svg";

// Grey tones only, so a tint multiplied over it sets the hue and keeps the shading. The raw string
// needs its svg delimiter, because the text after url(#f) holds a bracket and a quote that would
// end a plain one.
constexpr const char* kBarFill = R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 96 96">
  <defs><linearGradient id="f" x1="0" y1="0" x2="0" y2="1">
    <stop offset="0" stop-color="#FFFFFF"/><stop offset="1" stop-color="#C9C9C9"/></linearGradient></defs>
  <rect x="8" y="8" width="80" height="80" rx="40" fill="url(#f)"/>
</svg>)svg";

// The stroke straddles the radius, covering 44 to 60, which leaves 4 units clear at the canvas
// edge.
constexpr const char* kRing = R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 128 128">
  <circle cx="64" cy="64" r="52" fill="none" stroke="#FFFFFF" stroke-width="16"/>
</svg>)svg";

constexpr const char* kThumb = R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 96 96">
  <circle cx="48" cy="52" r="38" fill="#000000" opacity="0.3"/>
  <circle cx="48" cy="48" r="38" fill="#F2A93B" stroke="#9A5E12" stroke-width="4"/>
  <circle cx="48" cy="48" r="14" fill="#FFF1C9"/>
</svg>)svg";

constexpr const char* kWhite = R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 16 16">
  <rect width="16" height="16" fill="#FFFFFF"/></svg>)svg";

// The colour stays white and only the opacity falls, reaching zero at radius 64, where the canvas
// ends, so no square edge shows.
constexpr const char* kGlow = R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 128 128">
  <defs><radialGradient id="g"><stop offset="0" stop-color="#FFFFFF" stop-opacity="1"/>
    <stop offset="1" stop-color="#FFFFFF" stop-opacity="0"/></radialGradient></defs>
  <circle cx="64" cy="64" r="64" fill="url(#g)"/></svg>)svg";

// Weapon classes in profile, drawn as one dark silhouette with a light edge.
constexpr const char* kRoduza = R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 64 64">
  <g fill="#2B3138" stroke="#C9D3DE" stroke-width="1.2" stroke-linejoin="round">
    <path d="M4 34 L14 31 L22 31 L24 28 L50 28 L50 31 L61 31 L61 33 L50 33 L46 35 L28 35 L24 40 L19 41 L17 36 L10 40 L4 40 Z"/>
    <rect x="27" y="22" width="16" height="5" rx="2"/>
  </g></svg>)svg";

constexpr const char* kAssault = R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 64 64">
  <g fill="#2B3138" stroke="#C9D3DE" stroke-width="1.2" stroke-linejoin="round">
    <path d="M5 30 L16 28 L20 26 L46 26 L46 29 L58 29 L58 31 L46 31 L44 33 L38 33 L36 44 L31 44 L32 33 L27 33 L24 40 L19 40 L20 33 L12 37 L5 37 Z"/>
    <rect x="26" y="21" width="10" height="4" rx="1.5"/>
  </g></svg>)svg";

// The second path overrides the group's fill with none, so it adds just an edge line behind the
// trigger notch.
constexpr const char* kPistol = R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 64 64">
  <g fill="#2B3138" stroke="#C9D3DE" stroke-width="1.4" stroke-linejoin="round">
    <path d="M12 22 L52 22 L52 30 L30 30 L27 34 L24 34 L22 46 L13 46 L16 30 L12 30 Z"/>
    <path d="M27 30 L27 34 L24 34" fill="none"/>
  </g></svg>)svg";

}  // namespace

int main(int argc, char** argv) {
    return bake::RunBaker(argc, argv, "ui", false, [](const bake::BakerFolders& folders) {
        const std::filesystem::path output(folders.out);
        bake::IconAtlas atlas;
        for (const ButtonColours& b : kButtons) {
            atlas.Add(b.name, ButtonSvg(b.face, b.lip, b.light), kSliceSize, kSliceBorder);
            // Hover changes the face colour alone; lip and light stay those of the resting button.
            atlas.Add(std::string(b.name) + "_hover", ButtonSvg(b.hover, b.lip, b.light), kSliceSize, kSliceBorder);
            atlas.Add(std::string(b.name) + "_pressed", PressedSvg(b.pressed, b.lip), kSliceSize, kSliceBorder);
        }
        atlas.Add("button_disabled", ButtonSvg(kButtonDisabled, "#55585E", "#E4E5E7"), kSliceSize, kSliceBorder);
        atlas.Add("card_paper", kCard, kSliceSize, kSliceBorder);
        atlas.Add("panel_slate", kPanel, kSliceSize, kSliceBorder);
        atlas.Add("tab_on", kTabOn, kSliceSize, kSliceBorder);
        atlas.Add("tab_off", kTabOff, kSliceSize, kSliceBorder);
        // The wider border holds the round ends: 96 less twice 46 leaves 4 pixels to stretch,
        // where the usual 32 would cut into the curve.
        atlas.Add("bar_track", kBarTrack, kSliceSize, {46, 46, 46, 46});
        atlas.Add("bar_fill", kBarFill, kSliceSize, {46, 46, 46, 46});
        atlas.Add("ring", kRing, kIconSize);
        atlas.Add("thumb", kThumb, {96, 96});
        atlas.Add("white", kWhite, {16, 16}, {6, 6, 6, 6});
        atlas.Add("glow", kGlow, kIconSize);
        atlas.Add("weapon_roduza", kRoduza, kIconSize);
        atlas.Add("weapon_assault", kAssault, kIconSize);
        atlas.Add("weapon_pistol", kPistol, kIconSize);
        // Comes after every Add, so that the saved atlas holds all the sprites.
        atlas.Save(output / "ui/widgets");

        // The fonts travel with the assets, so the game reads them from one place on every machine.
        const std::filesystem::path fonts[] = {
            "/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Regular.ttf",
            "/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Bold.ttf",
            "/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Medium.ttf",
            "/usr/share/fonts/opentype/bebas-neue/BebasNeue-Regular.otf",
            "/usr/share/fonts/truetype/materialdesignicons-webfont/materialdesignicons-webfont.ttf",
        };
        // copy_file does not create folders, so this one must exist first; an existing folder is
        // no error.
        std::filesystem::create_directories(output / "fonts");
        for (const auto& font : fonts) {
            // Only the file name is kept, so two fonts of the same name would overwrite each
            // other. Without overwrite_existing a second bake would throw on the files of the
            // first. A font that is not installed throws as well, and ends the loop with the
            // earlier ones already copied.
            std::filesystem::copy_file(font, output / "fonts" / font.filename(),
                                       std::filesystem::copy_options::overwrite_existing);
        }
    });
}
