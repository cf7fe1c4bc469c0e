#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Math.h"

namespace engine {

class AlphaTexture;

/// A typeface read with FreeType, whose glyphs are rasterised on demand at the pixel sizes asked for and
/// packed into one page texture, so that text stays sharp at any screen size. Fonts are found by name and
/// shared; every label that uses one draws from its page.
class Font {
public:
    /// A glyph at one pixel size, in those pixels: the bitmap's size, its offset from the pen (x right, y up
    /// to the bitmap's top) and how far the pen moves on.
    struct Glyph {
        Vec2 size{};
        Vec2 bearing{};
        float advance = 0;
        Vec4 uv{};
        bool present = false;
    };

    explicit Font(const std::filesystem::path& file);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    /// "Roboto", "Roboto-Bold", "Roboto-Medium", "BebasNeue" or "Icons" (the stock icon font), or a file name
    /// below the asset folder's "fonts". None, logged once, when no file has it.
    static std::shared_ptr<Font> Find(std::string_view name);
    /// Where the files of the named fonts are looked for, first the asset folder's, then the system's.
    static std::vector<std::filesystem::path> Candidates(std::string_view name);

    const Glyph& GetGlyph(char32_t character, int pixelSize);
    /// From the baseline up to the tallest letters, and the distance between baselines.
    float Ascender(int pixelSize);
    float LineHeight(int pixelSize);
    const std::shared_ptr<AlphaTexture>& Page() const { return page; }
    /// Grows by one whenever the page was cleared to make room, so that text drawn from it must be rebuilt.
    int Generation() const { return generation; }
    const std::string& Name() const { return name; }

private:
    struct Face;
    void SetSize(int pixelSize);
    bool Place(int width, int height, int& x, int& y);

    std::unique_ptr<Face> face;
    std::string name;
    std::shared_ptr<AlphaTexture> page;
    std::map<std::pair<char32_t, int>, Glyph> glyphs;
    int currentSize = 0;
    int generation = 0;
    // Shelf packing: rows of glyphs, each as tall as its tallest glyph.
    int shelfX = 1, shelfY = 1, shelfHeight = 0;
};

}  // namespace engine
