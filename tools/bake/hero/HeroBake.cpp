// Bakes the character scenes of the main screen: the hero ("hero/hero_01"), the two rooftops he is shown on
// ("hero/rooftop_01" in the late afternoon, "hero/rooftop_02" at dusk), and the bundles that place them. Each
// folder under content/bundles becomes the bundle "Downloads/<folder>.assetbundle" holding its files.

#include <zip.h>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "bake/hero/Hero.h"
#include "bake/hero/Rooftop.h"
#include "bake/kit/Main.h"
#include "bake/kit/model/GlbWriter.h"
#include "bake/kit/paint/Image.h"

namespace {

namespace fs = std::filesystem;
using bake::Color;

hero::RooftopLook Afternoon() {
    hero::RooftopLook look;
    look.name = "rooftop_01";
    look.deck = Color::Hex(0x8C8478);
    look.slabLine = Color::Hex(0x5E584F);
    look.parapet = Color::Hex(0xB07A55);
    look.capstone = Color::Hex(0xD8CDB8);
    look.metal = Color::Hex(0xA3A9AE);
    look.tank = Color::Hex(0x8A5A3C);
    look.hut = Color::Hex(0xC9B38F);
    look.litWindow = Color::Hex(0xFFD58A);
    return look;
}

hero::RooftopLook Dusk() {
    hero::RooftopLook look;
    look.name = "rooftop_02";
    look.deck = Color::Hex(0x6E6A66);
    look.slabLine = Color::Hex(0x4A4744);
    look.parapet = Color::Hex(0x7D6A60);
    look.capstone = Color::Hex(0xB9B2A8);
    look.metal = Color::Hex(0x8E979E);
    look.tank = Color::Hex(0x5D6B73);
    look.hut = Color::Hex(0x8F8474);
    look.litWindow = Color::Hex(0xFFC877);
    return look;
}

bake::Image ShadowTexture() {
    bake::Image image(64, 64);
    image.RadialGradient({32, 32}, 31, Color::Hex(0x000000, 0.6f), Color::Hex(0x000000, 0));
    return image;
}

std::vector<char> ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + file.string());
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// Writes one folder's files into a zip, in name order and with no dates, so that a bake gives the same bytes.
void WriteBundle(const fs::path& folder, const fs::path& file) {
    std::vector<fs::path> entries;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file()) entries.push_back(entry.path());
    std::ranges::sort(entries);
    int error = 0;
    zip_t* archive = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive) throw std::runtime_error("cannot create " + file.string());
    // The sources read their buffers when the archive closes, so the buffers live until then.
    std::vector<std::vector<char>> contents;
    contents.reserve(entries.size());
    for (const fs::path& path : entries) {
        contents.push_back(ReadFile(path));
        const std::string name = fs::relative(path, folder).generic_string();
        zip_source_t* source = zip_source_buffer(archive, contents.back().data(), contents.back().size(), 0);
        const zip_int64_t index = source ? zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8) : -1;
        if (index < 0) {
            if (source) zip_source_free(source);
            zip_discard(archive);
            throw std::runtime_error("cannot add " + name + " to " + file.string());
        }
        zip_file_set_mtime(archive, zip_uint64_t(index), 0, 0);
    }
    if (zip_close(archive) != 0) {
        zip_discard(archive);
        throw std::runtime_error("cannot write " + file.string());
    }
}

}  // namespace

int main(int argc, char** argv) {
    return bake::RunBaker(argc, argv, "hero", false, [](const bake::BakerFolders& folders) {
        const fs::path content = folders.content;
        const fs::path out = folders.out;
        fs::create_directories(out / "hero");
        bake::SaveGlb(hero::MakeHeroModel(), out / "hero" / "hero_01.glb");
        ShadowTexture().SavePng(out / "hero" / "hero_shadow.png");
        bake::SaveGlb(hero::MakeRooftop(Afternoon()), out / "hero" / "rooftop_01.glb");
        bake::SaveGlb(hero::MakeRooftop(Dusk()), out / "hero" / "rooftop_02.glb");
        fs::create_directories(out / "Downloads");
        for (const auto& entry : fs::directory_iterator(content / "bundles")) {
            if (entry.is_directory())
                WriteBundle(entry.path(), out / "Downloads" / (entry.path().filename().string() + ".assetbundle"));
        }
    });
}
