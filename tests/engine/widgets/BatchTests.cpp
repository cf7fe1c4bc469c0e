#include <gtest/gtest.h>

#include "engine/render/RenderFrame.h"
#include "engine/render/Texture.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/UiSystem.h"
#include "engine/widgets/WidgetFixture.h"

using namespace engine;

namespace {

class BatchTest : public WidgetTest {
protected:
    TextureWidget* Picture(const std::shared_ptr<Texture>& texture, Vec2 at, Vec2 size = {100, 100}) {
        auto* picture = Add<TextureWidget>("picture " + std::to_string(++count));
        picture->texture = texture;
        picture->GetTransform()->SetLocalPosition({at.x, at.y, 0});
        picture->SetSize(size);
        return picture;
    }
    std::shared_ptr<Texture> red = std::make_shared<Texture>(4, 4, Color32(255, 0, 0, 255));
    std::shared_ptr<Texture> blue = std::make_shared<Texture>(4, 4, Color32(0, 0, 255, 255));
    int count = 0;
};

}  // namespace

TEST_F(BatchTest, PiecesSideBySideShareABatchButOverlapsKeepTheirOrder) {
    // Red and blue taking turns across the screen draw as one batch each: none covers another.
    std::vector<TextureWidget*> row;
    for (int i = 0; i < 6; ++i) row.push_back(Picture(i % 2 ? blue : red, {-300 + 120 * float(i), 0}));
    runtime.RunFrame();
    EXPECT_EQ(root->UsedBatchCount(), 2);
    EXPECT_EQ(row[0]->DrawCallQueue(), row[4]->DrawCallQueue());
    EXPECT_EQ(row[1]->DrawCallQueue(), row[5]->DrawCallQueue());

    // A red one laid over the last blue must draw after it, and a blue one over that red after both.
    TextureWidget* over = Picture(red, {300, 30});
    TextureWidget* top = Picture(blue, {300, 60});
    runtime.RunFrame();
    EXPECT_EQ(root->UsedBatchCount(), 4);
    EXPECT_LT(row[5]->DrawCallQueue(), over->DrawCallQueue());
    EXPECT_LT(over->DrawCallQueue(), top->DrawCallQueue());
    // A red one clear of the top blue joins the red batch under it.
    TextureWidget* aside = Picture(red, {-300, 200});
    runtime.RunFrame();
    EXPECT_EQ(root->UsedBatchCount(), 4);
    EXPECT_EQ(aside->DrawCallQueue(), over->DrawCallQueue());
}

TEST_F(BatchTest, OnlyAnOpaquePictureOverTheWholeScreenHidesWhatIsBelow) {
    auto seeThrough = std::make_shared<Texture>(4, 4, Color32(255, 255, 255, 255));
    seeThrough->SetPixel(3, 3, Color32(255, 255, 255, 200));
    const struct {
        const char* what;
        std::shared_ptr<Texture> texture;
        Vec2 size;
        float alpha;
        bool covers;
    } cases[] = {
        {"opaque over the screen", red, {820, 500}, 1, true},
        {"faded", red, {820, 500}, 0.9f, false},
        {"short of an edge", red, {820, 400}, 1, false},
        {"a see-through pixel", seeThrough, {820, 500}, 1, false},
    };
    Picture(blue, {0, 0});
    TextureWidget* backdrop = Picture(red, {0, 0});
    Picture(blue, {0, 0}, {50, 50});
    for (const auto& c : cases) {
        backdrop->texture = c.texture;
        backdrop->SetSize(c.size);
        backdrop->SetAlpha(c.alpha);
        runtime.RunFrame();
        EXPECT_EQ(root->CoversScreen(), c.covers) << c.what;
        RenderFrame frame;
        root->Submit(frame);
        // The blue square below the backdrop is left out with the scene; the one on top still draws.
        EXPECT_EQ(frame.items.size(), c.covers ? 2u : 3u) << c.what;
        EXPECT_EQ(frame.coveredBelowDepth >= root->cameraDepth, c.covers) << c.what;
    }
}

TEST_F(BatchTest, OpaqueBandsAcrossTheScreenTellTheSceneWhatTheyHide) {
    // A see-through lens between two bands, as a scope's surround; the screen is 800 x 480 pixels.
    auto lens = std::make_shared<Texture>(4, 4, Color32(0, 0, 0, 255));
    lens->SetPixel(1, 1, Color32(0, 0, 0, 0));
    Picture(lens, {0, 0}, {480, 480});
    TextureWidget* left = Picture(red, {-320, 0}, {160, 500});
    TextureWidget* right = Picture(red, {320, 0}, {160, 500});
    const struct {
        const char* what;
        Vec2 size;
        float alpha;
        std::size_t covers;
    } cases[] = {
        {"bands from the bottom to the top", {160, 500}, 1, 2},
        {"faded bands", {160, 500}, 0.9f, 0},
        {"bands short of an edge", {160, 400}, 1, 0},
    };
    for (const auto& c : cases) {
        for (TextureWidget* band : {left, right}) {
            band->SetSize(c.size);
            band->SetAlpha(c.alpha);
        }
        runtime.RunFrame();
        RenderFrame frame;
        root->Submit(frame);
        ASSERT_EQ(frame.covers.size(), c.covers) << c.what;
        EXPECT_FALSE(root->CoversScreen()) << c.what;
        for (const ScreenCover& cover : frame.covers) EXPECT_EQ(cover.depth, root->cameraDepth) << c.what;
    }
    left->SetSize({160, 500});
    right->SetSize({160, 500});
    left->SetAlpha(1);
    right->SetAlpha(1);
    runtime.RunFrame();
    RenderFrame frame;
    root->Submit(frame);
    ASSERT_EQ(frame.covers.size(), 2u);
    // In screen pixels, reaching past the screen as the bands do.
    EXPECT_EQ(frame.covers[0].pixels, (Rect{0, -10, 160, 500}));
    EXPECT_EQ(frame.covers[1].pixels, (Rect{640, -10, 160, 500}));
}

TEST_F(BatchTest, ADeeperRootDrawsOverTheOthersThroughOneCameraWhicheverCameFirst) {
    // An overlay's root, deeper than the screens' root, that happens to come first.
    GameObject* overlayObject = GameObject::Create("overlay").Get();
    auto* overlay = overlayObject->AddComponent<UiRoot>();
    overlay->cameraDepth = 300;
    root->GetGameObject()->SetActive(false);
    root->GetGameObject()->SetActive(true);
    TextureWidget* below = Picture(red, {0, 0});
    TextureWidget* above = Add<TextureWidget>("dim", overlayObject);
    above->texture = blue;
    above->SetSize({100, 100});
    runtime.RunFrame();
    EXPECT_LT(below->DrawCallQueue(), above->DrawCallQueue());
    RenderFrame frame;
    UiSystem::Get().SubmitAll(frame);
    // Each camera of the interface would draw both roots again.
    ASSERT_EQ(frame.cameras.size(), 1u);
    EXPECT_EQ(frame.cameras[0].depth, 300);
    EXPECT_EQ(frame.items.size(), 2u);
}
