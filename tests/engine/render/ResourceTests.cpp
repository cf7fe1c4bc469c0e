#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <array>

#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderFixture.h"
#include "engine/render/Shader.h"
#include "engine/render/StaticBatch.h"
#include "engine/render/Texture.h"
#include "support/TempDir.h"

using namespace engine;

TEST(Texture, PackingPlacesEveryTextureApartAndShrinksWhatDoesNotFit) {
    std::vector<std::shared_ptr<Texture>> parts;
    const Color32 colors[] = {
        {255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 0, 255}, {0, 255, 255, 255}};
    for (const Color32 color : colors) parts.push_back(std::make_shared<Texture>(128, 96, color));

    for (const int maxSize : {1024, 128}) {
        Texture atlas(1, 1);
        const std::vector<Rect> rects = atlas.PackTextures(parts, 2, maxSize);
        ASSERT_EQ(rects.size(), parts.size());
        EXPECT_LE(std::max(atlas.Width(), atlas.Height()), maxSize);
        for (size_t i = 0; i < rects.size(); ++i) {
            const Rect& rect = rects[i];
            const Color sampled = atlas.Sample({rect.x + rect.width / 2, rect.y + rect.height / 2});
            EXPECT_LE(ColorDistance(ToColor32(sampled), colors[i]), 1) << "texture " << i << " at " << maxSize;
            for (size_t j = 0; j < i; ++j) {
                const Rect& other = rects[j];
                const bool apart = rect.x >= other.x + other.width || other.x >= rect.x + rect.width ||
                                   rect.y >= other.y + other.height || other.y >= rect.y + rect.height;
                EXPECT_TRUE(apart) << i << " overlaps " << j;
            }
            const bool shrunk = rect.width * float(atlas.Width()) < 128;
            EXPECT_EQ(shrunk, maxSize == 128) << i;
        }
    }
}

TEST(Texture, PixelsAreAddressedFromTheBottomLeftAndSurviveAPngRoundTrip) {
    TempDir folder;
    Texture texture(4, 2, Color32(0, 0, 0, 255));
    texture.SetPixel(0, 1, Color32(255, 0, 0, 255));  // top left
    Image block(2, 1, Color32(0, 0, 255, 255));
    texture.SetPixels(3, 0, block);  // cut off past the right edge
    texture.Pixels().SavePng(folder.Path() / "t.png");
    const auto loaded = Texture::Load(folder.Path() / "t.png");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->GetPixel(0, 1), Color32(255, 0, 0, 255));
    EXPECT_EQ(loaded->GetPixel(3, 0), Color32(0, 0, 255, 255));
    EXPECT_EQ(loaded->GetPixel(2, 0), Color32(0, 0, 0, 255));
    loaded->Resize(8, 4);
    EXPECT_EQ(loaded->Width(), 8);
    EXPECT_EQ(ColorDistance(loaded->GetPixel(0, 3), Color32(255, 0, 0, 255)), 0);
}

TEST(Texture, APictureWithoutAlphaLoadsOpaqueTheRightWayUp) {
    TempDir folder;
    // Three bytes a pixel, top row first: red then green above blue then white.
    std::array<uint8_t, 12> rgb = {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255};
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(rgb.data(), 2, 2, 24, 6, SDL_PIXELFORMAT_RGB24);
    ASSERT_TRUE(surface);
    const auto file = folder.Path() / "rgb.png";
    ASSERT_EQ(IMG_SavePNG(surface, file.c_str()), 0);
    SDL_FreeSurface(surface);
    const auto loaded = Texture::Load(file);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->GetPixel(0, 1), Color32(255, 0, 0, 255));
    EXPECT_EQ(loaded->GetPixel(1, 1), Color32(0, 255, 0, 255));
    EXPECT_EQ(loaded->GetPixel(0, 0), Color32(0, 0, 255, 255));
    EXPECT_EQ(loaded->GetPixel(1, 0), Color32(255, 255, 255, 255));
}

TEST(Texture, MissingOrCorruptFileLogsItsPathAndGivesNone) {
    TempDir folder;
    WriteFile(folder.Path() / "bad.png", "not a picture");
    std::vector<std::string> lines;
    SetLogSink([&](LogLevel, std::string_view line) { lines.emplace_back(line); });
    EXPECT_FALSE(Texture::Load(folder.Path() / "bad.png"));
    EXPECT_FALSE(Texture::Load(folder.Path() / "missing.png"));
    SetLogSink({});
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("bad.png"), std::string::npos);
    EXPECT_NE(lines[1].find("missing.png"), std::string::npos);
}

TEST(Texture, PicturesLoadedTogetherKnowTheirSizeAtOnceAndEachGetsItsOwnPixels) {
    TempDir folder;
    struct Case {
        int width, height;
        Color32 color;
    };
    const Case cases[] = {{1, 1, {255, 0, 0, 255}}, {64, 32, {0, 255, 0, 128}}, {3, 200, {0, 0, 255, 255}},
                          {256, 256, {9, 8, 7, 6}}, {17, 5, {255, 255, 0, 1}},  {512, 128, {1, 2, 3, 255}}};
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        Image picture(cases[i].width, cases[i].height, cases[i].color);
        // A mark in the top right corner tells the way up and that the whole picture arrived.
        picture.At(cases[i].width - 1, cases[i].height - 1) = Color32(10, 20, 30, 40);
        picture.SavePng(folder.Path() / (std::to_string(i) + ".png"));
    }
    // Loaded at once, so that the decoding of all of them overlaps.
    std::vector<std::shared_ptr<Texture>> loaded;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        loaded.push_back(Texture::Load(folder.Path() / (std::to_string(i) + ".png")));
        ASSERT_TRUE(loaded.back());
        EXPECT_EQ(loaded.back()->Width(), cases[i].width) << i;
        EXPECT_EQ(loaded.back()->Height(), cases[i].height) << i;
    }
    // Replaced before its picture was needed: the file's pixels never come in over the new ones.
    loaded[3]->SetImage(Image(2, 2, Color32(50, 60, 70, 80)));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        if (i == 3) continue;
        const Case& want = cases[i];
        EXPECT_EQ(loaded[i]->GetPixel(0, 0), want.width * want.height > 1 ? want.color : Color32(10, 20, 30, 40)) << i;
        EXPECT_EQ(loaded[i]->GetPixel(want.width - 1, want.height - 1), Color32(10, 20, 30, 40)) << i;
    }
    EXPECT_EQ(loaded[3]->Width(), 2);
    EXPECT_EQ(loaded[3]->GetPixel(1, 1), Color32(50, 60, 70, 80));
}

TEST(Texture, APngCutOffAfterItsHeaderKeepsItsSizeInMagentaAndSaysWhyOnce) {
    TempDir folder;
    const auto file = folder.Path() / "cut.png";
    Image(40, 30, Color32(0, 128, 0, 255)).SavePng(file);
    std::filesystem::resize_file(file, 40);
    std::vector<std::string> lines;
    SetLogSink([&](LogLevel, std::string_view line) { lines.emplace_back(line); });
    const auto loaded = Texture::Load(file);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->Width(), 40);
    EXPECT_EQ(loaded->GetPixel(39, 29), Color32(255, 0, 255, 255));
    EXPECT_EQ(loaded->GetPixel(0, 0), Color32(255, 0, 255, 255));
    SetLogSink({});
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("cut.png"), std::string::npos);
}

TEST(Image, EachMipmapLevelAveragesTheTwoByTwoBelowItDownToOnePixel) {
    // Values 0 to 5 in the red channel, left to right; green counts the rows.
    const auto ramp = [](int width, int height) {
        Image image(width, height);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) image.At(x, y) = Color32(x * 50, y * 100, 7, 255);
        }
        return image;
    };
    struct Case {
        glm::ivec2 size, half;
        Color32 first;  // the half's pixel (0, 0)
        int levels;
    };
    const Case cases[] = {
        {{4, 2}, {2, 1}, {25, 50, 7, 255}, 2},  // (0 + 50 + 0 + 50) / 4 and (0 + 0 + 100 + 100) / 4
        {{3, 3}, {1, 1}, {25, 50, 7, 255}, 1},  // an odd side's last column and row are left out
        {{1, 3}, {1, 1}, {0, 50, 7, 255}, 1},   // a side of one pixel counts it twice
        {{5, 1}, {2, 1}, {25, 0, 7, 255}, 2},  {{2, 2}, {1, 1}, {25, 50, 7, 255}, 1},
    };
    for (const Case& c : cases) {
        const Image image = ramp(c.size.x, c.size.y);
        const Image half = image.HalfSize();
        EXPECT_EQ(glm::ivec2(half.width, half.height), c.half) << c.size.x << "x" << c.size.y;
        EXPECT_EQ(half.At(0, 0), c.first) << c.size.x << "x" << c.size.y;
        const std::vector<Image> levels = MipmapLevels(image);
        ASSERT_EQ(int(levels.size()), c.levels) << c.size.x << "x" << c.size.y;
        EXPECT_EQ(glm::ivec2(levels.back().width, levels.back().height), glm::ivec2(1));
    }
    // Rounded to the nearest: 1, 2, 2, 2 averages to 1.75.
    Image odd(2, 2, Color32(2, 2, 2, 2));
    odd.At(0, 0) = Color32(1, 1, 1, 1);
    EXPECT_EQ(odd.HalfSize().At(0, 0), Color32(2, 2, 2, 2));
    EXPECT_TRUE(MipmapLevels(Image(1, 1)).empty());
}

TEST(Texture, AnAreaIsOpaqueWhenEveryPixelItReachesIs) {
    // Opaque but for the top right quarter, whose one pixel at the corner is see-through.
    Texture texture(4, 4, Color32(0, 0, 0, 255));
    texture.SetPixel(3, 3, Color32(0, 0, 0, 254));
    const std::pair<Rect, bool> cases[] = {
        {{0, 0, 1, 1}, false},
        {{0, 0, 0.5f, 1}, true},
        {{0, 0, 1, 0.5f}, true},
        {{0.5f, 0.5f, 0.5f, 0.5f}, false},
        {{0.76f, 0.76f, 0.2f, 0.2f}, false},
        {{0, 0, 0.74f, 1}, true},
        {{0.2f, 0.2f, 0.01f, 0.01f}, false},  // reaches no pixel's centre
    };
    for (const auto& [area, opaque] : cases) {
        EXPECT_EQ(texture.IsOpaque(area), opaque) << area.x << "," << area.y << " " << area.width << "x" << area.height;
    }
    // A change asks again.
    texture.SetPixel(3, 3, Color32(0, 0, 0, 255));
    EXPECT_TRUE(texture.IsOpaque({0, 0, 1, 1}));
}

TEST(Material, OwnCopyChangesApartFromTheSharedOneAndUnsetValuesComeFromTheShader) {
    ShaderLibrary::Instance().SetFolder(ShaderFolder());
    const auto shared = std::make_shared<Material>("Diffuse");
    ASSERT_TRUE(shared->GetShader());
    EXPECT_EQ(shared->GetColor("_Color"), Color{});
    EXPECT_EQ(shared->GetTextureScale("_MainTex"), Vec2(1));
    const auto own = shared->Clone();
    own->SetColor("_Color", Color{1, 0, 0, 1});
    ASSERT_TRUE(own->SetShader("Fenra/Scan"));
    EXPECT_EQ(own->GetColor("_RimColor"), (Color{1, 0, 0, 1}));
    EXPECT_EQ(shared->GetColor("_Color"), Color{});
    EXPECT_EQ(shared->GetShader()->Name(), "Diffuse");
    EXPECT_EQ(own->RenderQueue(), kTransparentQueue + 500);
    EXPECT_FALSE(own->SetShader("No/Such"));
    EXPECT_EQ(own->GetShader()->Name(), "Fenra/Scan");
    // Decal variants are found by appending the word, as paints do.
    EXPECT_TRUE(Shader::Find("Diffuse" + std::string("Decal")));
    EXPECT_TRUE(Shader::Find("LightmappedDecal"));
}

TEST(Mesh, CombiningAppliesTransformsKeepsWindingAndBakesLightmapOffsets) {
    const auto quad = MakeQuad();
    const Mesh::Part parts[] = {
        {quad.get(), 0, Trs({10, 0, 0}, kNoRotation), {0.5f, 0.5f, 0.5f, 0}},
        {quad.get(), 0, Trs({0, 0, 0}, kNoRotation, {-1, 1, 1}), {1, 1, 0, 0}},  // mirrored
    };
    const Mesh combined = Mesh::Combine(parts, true);
    ASSERT_EQ(combined.SubmeshCount(), 1);
    EXPECT_EQ(combined.VertexCount(), 8);
    EXPECT_EQ(combined.TriangleCount(), 4);
    EXPECT_EQ(combined.Positions()[2], Vec3(10.5f, 0.5f, 0));
    EXPECT_EQ(combined.Uv1()[2], Vec2(1.0f, 0.5f));
    // Every face still points toward -z, the mirrored one included.
    Mesh check = combined;
    check.RecalculateNormals();
    for (const Vec3 normal : check.Normals()) EXPECT_NEAR(normal.z, -1, 1e-5f);
}

TEST(Mesh, FarCopyKeepsTheOutlineWithAFractionOfTheTriangles) {
    struct Case {
        const char* name;
        std::shared_ptr<Mesh> mesh;
        float keep, tolerance;
        int mostTriangles;
        Vec3 axis;  // the surface faces away from this line through the origin (none: from the origin)
    };
    const Case cases[] = {
        // Flat faces fold up to their corners, however finely they were cut.
        {"detailed box", MakeDetailedBox(12, 12), 0.0f, 0.001f, 12 * 12 * 12 / 16, Vec3(0)},
        {"sphere", MakeSphere(24, 48, 1), 0.2f, 0.05f, 24 * 48 * 2 / 5, Vec3(0)},
        {"sleeve", MakeSleeve(20, 16), 0.2f, 0.05f, 20 * 16 * 2 / 5, Vec3(0, 1, 0)},
        // Nothing curved moves at no tolerance.
        {"sphere, exact", MakeSphere(8, 16, 1), 0.2f, 0.0f, 8 * 16 * 2, Vec3(0)},
    };
    for (const Case& shape : cases) {
        SCOPED_TRACE(shape.name);
        const Mesh& fine = *shape.mesh;
        const Mesh coarse = fine.Simplified(shape.keep, shape.tolerance);
        EXPECT_GT(coarse.TriangleCount(), 0);
        EXPECT_LE(coarse.TriangleCount(), shape.mostTriangles);
        EXPECT_EQ(coarse.GetBounds().min, fine.GetBounds().min);
        EXPECT_EQ(coarse.GetBounds().max, fine.GetBounds().max);
        // What is left still spans the whole: the sleeve's open ends stay where they were.
        Bounds reached;
        for (const Vec3 position : coarse.Positions()) reached.Encapsulate(position);
        EXPECT_LT(glm::length(reached.min - fine.GetBounds().min), 0.05f);
        EXPECT_LT(glm::length(reached.max - fine.GetBounds().max), 0.05f);
        // Every vertex stands where one of the whole's did, with that vertex's bones.
        const auto& source = fine.Positions();
        for (size_t v = 0; v < coarse.Positions().size(); ++v) {
            const auto found = std::find(source.begin(), source.end(), coarse.Positions()[v]);
            ASSERT_NE(found, source.end());
            if (fine.IsSkinned()) EXPECT_EQ(coarse.Joints()[v], fine.Joints()[size_t(found - source.begin())]);
        }
        // No triangle is turned over: each faces outward as the whole's do.
        const auto facing = [&](const Mesh& mesh, size_t i) {
            const auto& p = mesh.Positions();
            const auto& index = mesh.Indices(0);
            const Vec3 a = p[index[i]], b = p[index[i + 1]], c = p[index[i + 2]], centre = (a + b + c) / 3.0f;
            return glm::dot(glm::cross(b - a, c - a), centre - shape.axis * glm::dot(centre, shape.axis));
        };
        const bool outward = facing(fine, size_t(fine.TriangleCount() / 2) * 3) > 0;
        for (size_t i = 0; i + 2 < coarse.Indices(0).size(); i += 3)
            EXPECT_EQ(facing(coarse, i) > 0, outward) << "triangle " << i / 3;
    }
}

// Copies made in one pass at rising tolerances each stray from the whole, so they shed as many triangles as copies
// made from it apart, where each made from the one before would be held back by the straying already spent.
TEST(Mesh, CopiesMadeInOnePassShedAsMuchAsCopiesMadeApart) {
    const auto sphere = MakeSphere(24, 48, 1);
    const float tolerances[] = {0.005f, 0.02f, 0.08f};
    const std::vector<Mesh> steps = sphere->SimplifiedSteps(0, tolerances);
    ASSERT_EQ(steps.size(), 3u);
    EXPECT_EQ(steps[0].TriangleCount(), sphere->Simplified(0, tolerances[0]).TriangleCount());
    for (std::size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(tolerances[i]);
        const int apart = sphere->Simplified(0, tolerances[i]).TriangleCount();
        EXPECT_LE(steps[i].TriangleCount(), apart * 11 / 10);
        EXPECT_GE(steps[i].TriangleCount(), apart * 9 / 10);
        if (i > 0) EXPECT_LT(steps[i].TriangleCount(), steps[i - 1].TriangleCount() * 3 / 4);
        EXPECT_EQ(steps[i].GetBounds().max, sphere->GetBounds().max);
    }
}
