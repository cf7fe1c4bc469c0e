/*
 * Finds typefaces by name and rasterises their glyphs into one texture page per font. Find tries
 * the files from Candidates in turn and keeps the result for later calls. GetGlyph answers from
 * its cache or renders with FreeType, asks Place for room and copies the bitmap to the page. When
 * the page is full, the cache and page are emptied together and the generation rises, which makes
 * earlier texture coordinates stale.
 */
#include "engine/widgets/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <mutex>
#include <stdexcept>
#include <unordered_map>

#include "engine/base/Log.h"
#include "engine/render/AlphaTexture.h"
#include "engine/scene/Resources.h"

namespace engine {

namespace {

constexpr int kPageSize = 1024;
// Empty pixels between neighbours, so that bilinear filtering does not pull in the edge of the
// next glyph.
constexpr int kGlyphPadding = 2;

// The names the game uses, their files, and the folders Debian installs them to.
struct KnownFont {
    std::string_view name;
    std::string_view file;
    std::string_view systemFolder;
};
constexpr KnownFont kKnownFonts[] = {
    {"Roboto", "Roboto-Regular.ttf", "/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF"},
    {"Roboto-Bold", "Roboto-Bold.ttf", "/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF"},
    {"Roboto-Medium", "Roboto-Medium.ttf", "/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF"},
    {"BebasNeue", "BebasNeue-Regular.otf", "/usr/share/fonts/opentype/bebas-neue"},
    {"Icons", "materialdesignicons-webfont.ttf", "/usr/share/fonts/truetype/materialdesignicons-webfont"},
};

FT_Library Library() {
    // Opened on first use and never closed, so fonts that the static table in Find releases at
    // exit can still free their faces.
    static FT_Library library = [] {
        FT_Library made = nullptr;
        if (FT_Init_FreeType(&made) != 0) throw std::runtime_error("FreeType cannot start");
        return made;
    }();
    return library;
}

}  // namespace

struct Font::Face {
    FT_Face handle = nullptr;
    ~Face() {
        if (handle) FT_Done_Face(handle);
    }
};

Font::Font(const std::filesystem::path& file) : face(std::make_unique<Face>()), name(file.stem().string()) {
    if (FT_New_Face(Library(), file.c_str(), 0, &face->handle) != 0) {
        // The throw destroys the Face member, whose destructor must not hand a failed handle to
        // FreeType.
        face->handle = nullptr;
        throw std::runtime_error(file.string() + ": not a font FreeType can read");
    }
    page = std::make_shared<AlphaTexture>(kPageSize, kPageSize);
    page->SetFilter(FilterMode::Bilinear);
    page->SetWrap(TextureWrapMode::Clamp);
    page->name = "font " + name;
}

// Defined here because the unique_ptr needs the complete Face to delete it.
Font::~Font() = default;

std::vector<std::filesystem::path> Font::Candidates(std::string_view fontName) {
    std::vector<std::filesystem::path> found;
    for (const KnownFont& known : kKnownFonts) {
        if (known.name != fontName) continue;
        found.push_back(Resources::Root() / "fonts" / known.file);
        found.push_back(std::filesystem::path(known.systemFolder) / known.file);
    }
    // An unknown name is taken as a file name, so it must carry its own extension.
    if (found.empty()) found.push_back(Resources::Root() / "fonts" / std::string(fontName));
    return found;
}

std::shared_ptr<Font> Font::Find(std::string_view fontName) {
    static std::mutex guard;
    static std::unordered_map<std::string, std::shared_ptr<Font>> loaded;
    const std::lock_guard lock(guard);
    const std::string key(fontName);
    if (const auto it = loaded.find(key); it != loaded.end()) return it->second;
    std::shared_ptr<Font> font;
    for (const auto& file : Candidates(fontName)) {
        std::error_code error;
        if (!std::filesystem::is_regular_file(file, error)) continue;
        try {
            font = std::make_shared<Font>(file);
            break;
        } catch (const std::exception& e) {
            // A file that cannot be read is logged and the next candidate gets its turn, so a
            // broken asset copy can fall back to the system's.
            LogError(e.what());
        }
    }
    if (!font) LogError("no file holds the font \"" + key + "\"");
    // A failure is stored as well: later calls get null at once, without searching or logging
    // again.
    loaded[key] = font;
    return font;
}

void Font::SetSize(int pixelSize) {
    // The face holds one size at a time, so every use of its metrics or glyphs goes through here
    // first; repeating the current size costs nothing.
    if (pixelSize == currentSize) return;
    FT_Set_Pixel_Sizes(face->handle, 0, FT_UInt(pixelSize));
    currentSize = pixelSize;
}

float Font::Ascender(int pixelSize) {
    SetSize(pixelSize);
    // FreeType gives these metrics in 64ths of a pixel: 1216 means 19 pixels.
    return float(face->handle->size->metrics.ascender) / 64.0f;
}

float Font::LineHeight(int pixelSize) {
    SetSize(pixelSize);
    return float(face->handle->size->metrics.height) / 64.0f;
}

// Fills the current shelf from left to right and opens a new one above its tallest glyph when the
// width runs out. At shelfX 1000 a glyph 30 wide needs 1032 pixels, more than 1024, so it starts
// the next shelf at x 1. When no height is left it returns false and leaves x and y untouched.
bool Font::Place(int width, int height, int& x, int& y) {
    if (shelfX + width + kGlyphPadding > kPageSize) {
        shelfX = 1;
        shelfY += shelfHeight + kGlyphPadding;
        shelfHeight = 0;
    }
    if (shelfY + height + kGlyphPadding > kPageSize) return false;
    x = shelfX;
    y = shelfY;
    shelfX += width + kGlyphPadding;
    shelfHeight = std::max(shelfHeight, height);
    return true;
}

// The reference points into the cache and holds until the page starts again, which any later call
// for a new glyph can cause. A character the font lacks is cached too, with present false and no
// advance.
const Font::Glyph& Font::GetGlyph(char32_t character, int pixelSize) {
    const auto key = std::make_pair(character, pixelSize);
    if (const auto it = glyphs.find(key); it != glyphs.end()) return it->second;
    SetSize(pixelSize);
    Glyph glyph;
    const FT_UInt index = FT_Get_Char_Index(face->handle, FT_ULong(character));
    if (index != 0 && FT_Load_Glyph(face->handle, index, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) == 0) {
        const FT_GlyphSlot slot = face->handle->glyph;
        const FT_Bitmap& bitmap = slot->bitmap;
        glyph.present = true;
        glyph.advance = float(slot->advance.x) / 64.0f;
        glyph.size = {float(bitmap.width), float(bitmap.rows)};
        glyph.bearing = {float(slot->bitmap_left), float(slot->bitmap_top)};
        int x = 0, y = 0;
        // A blank such as the space has an advance but no pixels, so it takes no room on the page.
        if (bitmap.width > 0 && bitmap.rows > 0) {
            if (!Place(int(bitmap.width), int(bitmap.rows), x, y)) {
                // The page is full: start again, and let every label know it must rebuild.
                LogWarning("the glyph page of " + name + " is full; it starts again");
                glyphs.clear();
                shelfX = shelfY = 1;
                shelfHeight = 0;
                ++generation;
                page->Clear();
                Place(int(bitmap.width), int(bitmap.rows), x, y);
            }
            // The page keeps row 0 at the bottom; the bitmap's first row is its top.
            std::vector<std::uint8_t> block(std::size_t(bitmap.width) * bitmap.rows);
            for (int row = 0; row < int(bitmap.rows); ++row) {
                // Rows are copied one by one because pitch, the distance between rows in the
                // bitmap, can differ from its width. With 3 rows, source row 0 goes to block row
                // 2.
                const unsigned char* source = bitmap.buffer + row * bitmap.pitch;
                std::copy(source, source + bitmap.width,
                          block.begin() + std::ptrdiff_t(int(bitmap.rows) - 1 - row) * int(bitmap.width));
            }
            page->SetBlock(x, y, int(bitmap.width), block);
            const float size = float(kPageSize);
            glyph.uv = {float(x) / size, float(y) / size, float(x + int(bitmap.width)) / size,
                        float(y + int(bitmap.rows)) / size};
        }
    }
    return glyphs.emplace(key, glyph).first->second;
}

}  // namespace engine
