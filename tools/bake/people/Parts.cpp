/*
 * Turns a caller's build function into a finished part: a mesh skinned to the shared figure, and
 * the square picture that its faces sample. MakeSkinnedPart hands the caller a PartPainter, which
 * points new faces either at the print or at one white spot, then checks the coordinates and
 * assembles the model. PaintPartTexture lays out the picture by the same constants and the same
 * LabelCell that give faces their coordinates, so a change to one of them moves both the paint and
 * the places that look it up.
 */
#include "bake/people/Parts.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>

#include "bake/kit/paint/Patterns.h"

namespace people {
namespace {

constexpr int kTextureSize = 128;
// The print fills the top three quarters; labels and a plain white spot share the strip below.
constexpr float kClothBottom = 0.75f;
// In a picture of 128 pixels this falls in pixel 126 both ways, inside the square from 123 to 127
// that PaintPartTexture fills last.
constexpr Vec2 kWhiteSpot{0.985f, 0.985f};

// Letters drawn as strokes on a grid four wide and six high, y down.
const std::map<char, std::vector<std::vector<Vec2>>>& Glyphs() {
    static const std::map<char, std::vector<std::vector<Vec2>>> glyphs = {
        {'P', {{{0, 6}, {0, 0}, {3, 0}, {4, 1}, {4, 2}, {3, 3}, {0, 3}}}},
        {'O', {{{1, 0}, {3, 0}, {4, 1}, {4, 5}, {3, 6}, {1, 6}, {0, 5}, {0, 1}, {1, 0}}}},
        {'L', {{{0, 0}, {0, 6}, {4, 6}}}},
        {'I', {{{2, 0}, {2, 6}}, {{1, 0}, {3, 0}}, {{1, 6}, {3, 6}}}},
        {'C', {{{4, 1}, {3, 0}, {1, 0}, {0, 1}, {0, 5}, {1, 6}, {3, 6}, {4, 5}}}},
        {'E', {{{4, 0}, {0, 0}, {0, 6}, {4, 6}}, {{0, 3}, {3, 3}}}},
        {'S', {{{4, 1}, {3, 0}, {1, 0}, {0, 1}, {0, 2}, {1, 3}, {3, 3}, {4, 4}, {4, 5}, {3, 6}, {1, 6}, {0, 5}}}},
        {'0', {{{1, 0}, {3, 0}, {4, 1}, {4, 5}, {3, 6}, {1, 6}, {0, 5}, {0, 1}, {1, 0}}}},
        {'1', {{{1, 1}, {2, 0}, {2, 6}}, {{1, 6}, {3, 6}}}},
        {'2', {{{0, 1}, {1, 0}, {3, 0}, {4, 1}, {4, 2}, {0, 6}, {4, 6}}}},
        {'3', {{{0, 0}, {4, 0}, {2, 2.5f}, {3, 2.5f}, {4, 3.5f}, {4, 5}, {3, 6}, {1, 6}, {0, 5}}}},
        {'4', {{{3, 6}, {3, 0}, {0, 4}, {4, 4}}}},
        {'7', {{{0, 0}, {4, 0}, {1.5f, 6}}}},
        {'9', {{{4, 3}, {1, 3}, {0, 2}, {0, 1}, {1, 0}, {3, 0}, {4, 1}, {4, 5}, {3, 6}, {0, 6}}}},
    };
    return glyphs;
}

void DrawText(bake::Image& image, const std::string& text, float x, float y, float w, float h, Color ink) {
    // Letters six units high, four wide and two apart, fitted into the box.
    const float units = float(text.size()) * 6 - 2;
    // The tighter side sets the scale. "POLICE" is 34 units wide; in a box of 54.88 by 17.76
    // pixels that gives min(1.61, 2.96) = 1.61, so the width decides and about 4 pixels stay free
    // above and below.
    const float unit = std::min(w / units, h / 6);
    const float left = x + (w - units * unit) * 0.5f, top = y + (h - 6 * unit) * 0.5f;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto glyph = Glyphs().find(text[i]);
        // A character without strokes, such as a space, draws nothing but keeps its six units of
        // room, because places follow from i.
        if (glyph == Glyphs().end()) continue;
        for (const auto& stroke : glyph->second) {
            for (std::size_t k = 0; k + 1 < stroke.size(); ++k) {
                const Vec2 a = Vec2(left + (float(i) * 6 + stroke[k].x) * unit, top + stroke[k].y * unit);
                const Vec2 b = Vec2(left + (float(i) * 6 + stroke[k + 1].x) * unit, top + stroke[k + 1].y * unit);
                image.Line(a, b, unit * 1.15f, ink);
            }
        }
    }
}

// Only Denim and Stripes use the tint. The other prints have fixed colours, so their parts get
// variety from the face colours that multiply them.
void PaintPrint(bake::Image& cloth, Print print, Color tint) {
    switch (print) {
        case Print::Plain: cloth.Fill(Color{}); break;
        case Print::Fabric:
            bake::Fabric(cloth, {.warp = Color::Hex(0xF4F4F2), .weft = Color::Hex(0xDEDEDA), .thread = 1, .twill = 1});
            bake::Mottle(cloth, Color::Hex(0xC8C8C4), 24, 0.35f, 3);
            break;
        case Print::Denim:
            // The weft and the mottling are derived from the tint: a red of 0.4 becomes 0.54 in
            // the weft and 0.6 in the blotches.
            bake::Fabric(cloth, {.warp = tint, .weft = tint * Color{1.35f, 1.3f, 1.2f}, .thread = 1, .twill = 3});
            bake::Mottle(cloth, tint * Color{1.5f, 1.5f, 1.4f}, 32, 0.5f, 7);
            break;
        case Print::Camo: {
            cloth.Fill(Color::Hex(0x6E7450));
            bake::Mottle(cloth, Color::Hex(0x4B5236), 20, 1.4f, 11, 3);
            bake::Mottle(cloth, Color::Hex(0x8C7E5A), 16, 1.2f, 12, 3);
            bake::Mottle(cloth, Color::Hex(0x2E2F24), 12, 1.0f, 13, 3);
            break;
        }
        case Print::Stripes:
            for (int y = 0; y < cloth.Height(); ++y) {
                // Bands are six rows high: rows 0 to 5 take the tint, whatever its hue, rows 6 to
                // 11 the off-white, and so on.
                const bool red = (y / 6) % 2 == 0;
                for (int x = 0; x < cloth.Width(); ++x) cloth.Set(x, y, red ? tint : Color::Hex(0xF2F0EA));
            }
            break;
        case Print::Knit:
            for (int y = 0; y < cloth.Height(); ++y) {
                for (int x = 0; x < cloth.Width(); ++x) {
                    // Grey between 0.86 and 1, so the face colour still decides the hue. The ribs
                    // repeat about every two columns: 0.86, 1.0, 0.87.
                    const float rib = 0.86f + 0.14f * std::abs(std::sin(float(x) * 1.6f));
                    cloth.Set(x, y, Color{rib, rib, rib, 1});
                }
            }
            break;
        case Print::Skin:
            cloth.Fill(Color{});
            bake::Mottle(cloth, Color::Hex(0xE4C8C0), 20, 0.4f, 5);
            break;
        case Print::Leather:
            cloth.Fill(Color{});
            bake::Mottle(cloth, Color::Hex(0xB8B0A8), 10, 0.7f, 9);
            bake::Mottle(cloth, Color::Hex(0xFFFFFF), 30, 0.4f, 10);
            break;
        case Print::Straw:
            bake::Fabric(cloth, {.warp = Color::Hex(0xFFFFFF), .weft = Color::Hex(0xD8CFAE), .thread = 2, .twill = 1});
            break;
    }
}

}  // namespace

PartPainter& PartPainter::Cloth(Color color) {
    b.Paint(color).UvScale({0.8f, 0.4f}, {0.5f, kClothBottom});
    return *this;
}

PartPainter& PartPainter::Plain(Color color) {
    // A scale of zero collapses all coordinates of a face onto the white spot, so nothing of the
    // print or labels can show through.
    b.Paint(color).UvScale({0, 0}, kWhiteSpot);
    return *this;
}

glm::vec4 LabelCell(int cell) {
    // Fractions of the whole picture, with the top at 0.78 to stay clear of the print, which ends
    // at 0.75. Any cell but 0 gives the right one.
    return {cell == 0 ? 0.01f : 0.5f, 0.78f, 0.46f, 0.17f};
}

bake::Image PaintPartTexture(Print print, Color tint, const std::vector<Label>& labels) {
    bake::Image image(kTextureSize, kTextureSize, Color::Hex(0x808080));
    bake::Image cloth(kTextureSize, int(kTextureSize * kClothBottom));
    PaintPrint(cloth, print, tint);
    image.Draw(cloth, 0, 0);
    // The strip has room for two labels; further ones are ignored.
    for (std::size_t i = 0; i < labels.size() && i < 2; ++i) {
        const glm::vec4 cell = LabelCell(int(i)) * float(kTextureSize);
        // The ground reaches one pixel past the cell, so that blended samples at a face's edge
        // still meet the ground and not the grey around it.
        image.FillRect(cell.x - 1, cell.y - 1, cell.z + 2, cell.w + 2, labels[i].ground);
        DrawText(image, labels[i].text, cell.x + 2, cell.y + 2, cell.z - 4, cell.w - 4, labels[i].ink);
    }
    image.FillRect(kTextureSize - 5, kTextureSize - 5, 5, 5, Color{});
    return image;
}

Part MakeSkinnedPart(const std::string& name, Print print, const std::function<void(PartPainter&)>& build,
                     const std::vector<Label>& labels, Color tint) {
    MeshBuilder builder(name);
    builder.Material(0);
    PartPainter painter{builder};
    // Faces that the caller adds before choosing a paint show the print uncoloured.
    painter.Cloth(Color{});
    build(painter);
    bake::Mesh mesh = builder.Build();
    // The people's combiner packs every part's picture into one atlas and clamps coordinates to it.
    for (const bake::Vertex& v : mesh.vertices) {
        // The small margin lets rounding errors pass. Anything beyond it stops the bake with the
        // part's name, as clamping would smear the picture's edge over the face.
        if (v.uv0.x < -0.001f || v.uv0.x > 1.001f || v.uv0.y < -0.001f || v.uv0.y > 1.001f) {
            throw std::runtime_error(name + ": texture coordinates outside the picture");
        }
    }
    BlendFigure(mesh);
    mesh.skinned = true;

    Part part{name, {}, PaintPartTexture(print, tint, labels)};
    bake::Model& model = part.model;
    const int root = model.AddNode(name);
    const int meshNode = model.AddNode(name + "_mesh", root);
    // The file name must stay the part's name plus ".png", which is how SavePart writes the
    // picture and DrawPictures looks it up.
    model.AddMaterial({.name = name, .baseColor = Color{}, .texture = name + ".png"});
    model.AddMesh(std::move(mesh), meshNode);
    TheFigure().skeleton.AddTo(model, root, meshNode);
    return part;
}

}  // namespace people
