/*
 * Checks that the interface keeps its layout on screens of different shapes. The tests set a
 * screen size, run a frame so the layout components write their results, then read widget
 * positions and sizes back in root units, with the origin at the screen's centre and y pointing
 * up. Grids and tables are checked the same way, through the places they give to their children.
 */
#include <gtest/gtest.h>

#include "engine/widgets/Grid.h"
#include "engine/widgets/Layout.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/WidgetFixture.h"

using namespace engine;

TEST_F(WidgetTest, TheDesignScreenFitsWholeFromFourByThreeToUltraWide) {
    // The shorter direction keeps its design size and the other grows. 1024x768 is narrower than
    // 800x480, so the width stays 800 and the height becomes 800 * 768 / 1024 = 600; 2560x1080 is
    // wider, so the width becomes 480 * 2560 / 1080 = 1137.78.
    const struct {
        Vec2 screen;
        Vec2 virtualSize;
    } cases[] = {
        {{800, 480}, {800, 480}},        {{1600, 960}, {800, 480}},     {{1024, 768}, {800, 600}},
        {{2560, 1080}, {1137.78f, 480}}, {{1280, 720}, {853.33f, 480}},
    };
    for (const auto& c : cases) {
        SetScreen(c.screen);
        EXPECT_NEAR(root->VirtualSize().x, c.virtualSize.x, 0.01f) << c.screen.x;
        EXPECT_NEAR(root->VirtualSize().y, c.virtualSize.y, 0.01f) << c.screen.x;
    }
}

TEST_F(WidgetTest, AnchorsAndStretchesFollowTheScreenAndTheirContainer) {
    auto* bar = Add<Sprite>("topbar");
    auto* stretch = bar->GetGameObject()->AddComponent<Stretch>();
    stretch->style = StretchStyle::Horizontal;
    stretch->relativeSize = {1, 1};
    bar->height = 40;
    auto* barAnchor = bar->GetGameObject()->AddComponent<Anchor>();
    barAnchor->relativeOffset = {0.5f, 1};
    // Half the bar's height of 40, so its top edge lies on the screen's top: 480 / 2 - 20 = 220,
    // or 600 / 2 - 20 = 280 at 1024x768.
    barAnchor->pixelOffset = {0, -20};

    auto* coin = Add<Sprite>("coin", bar->GetGameObject());
    auto* coinAnchor = coin->GetGameObject()->AddComponent<Anchor>();
    // Measured from the bar, not the screen, so the bar must have its new width first: 1137.78 / 2
    // - 30 = 538.89 in the same frame.
    coinAnchor->container = Ref<Widget>(bar);
    coinAnchor->relativeOffset = {1, 0.5f};
    coinAnchor->pixelOffset = {-30, 0};

    const struct {
        Vec2 screen;
        float barWidth, barY, coinRootX;
    } cases[] = {
        {{800, 480}, 800, 220, 370},
        {{1024, 768}, 800, 280, 370},
        {{2560, 1080}, 1137.78f, 220, 538.89f},
    };
    for (const auto& c : cases) {
        SetScreen(c.screen);
        runtime.RunFrame();
        EXPECT_NEAR(bar->width, c.barWidth, 0.05f) << c.screen.x;
        EXPECT_NEAR(bar->GetTransform()->GetLocalPosition().y, c.barY, 0.05f) << c.screen.x;
        EXPECT_NEAR(coin->RootRect().x + coin->width * 0.5f, c.coinRootX, 0.05f) << c.screen.x;
    }

    // Written at run time, as the loading bar's marker is.
    coinAnchor->relativeOffset = {0, 0.5f};
    runtime.RunFrame();
    EXPECT_NEAR(coin->RootRect().x + coin->width * 0.5f, -568.89f + 0 - 30, 0.05f);

    barAnchor->runOnlyOnce = true;
    runtime.RunFrame();
    EXPECT_FALSE(barAnchor->IsEnabled());
    // A live anchor would now move the bar to 280.
    SetScreen({1024, 768});
    runtime.RunFrame();
    EXPECT_NEAR(bar->GetTransform()->GetLocalPosition().y, 220, 0.05f) << "placed once, it stays";
    EXPECT_NEAR(bar->width, 800, 0.05f) << "the stretch still follows the screen";
}

TEST_F(WidgetTest, GridsAndTablesPlaceActiveChildrenInCells) {
    auto* grid = Add<Grid>("grid");
    grid->cellWidth = 50;
    grid->cellHeight = 20;
    grid->maxPerLine = 2;
    std::vector<Sprite*> cells;
    for (int i = 0; i < 5; ++i) cells.push_back(Add<Sprite>("cell" + std::to_string(i), grid->GetGameObject()));
    // An inactive child takes no cell, so cell2 moves up into the second slot at (50, 0).
    cells[1]->GetGameObject()->SetActive(false);
    runtime.RunFrame();
    const Vec3 expected[] = {{0, 0, 0}, {50, 0, 0}, {0, -20, 0}, {50, -20, 0}};
    const int active[] = {0, 2, 3, 4};
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(cells[std::size_t(active[k])]->GetTransform()->GetLocalPosition(), expected[k]);

    auto* table = Add<Table>("table");
    table->columns = 2;
    table->padding = {2, 3};
    const Vec2 sizes[] = {{40, 10}, {60, 30}, {20, 20}};
    std::vector<Sprite*> items;
    for (int i = 0; i < 3; ++i) {
        auto* s = Add<Sprite>("item" + std::to_string(i), table->GetGameObject());
        s->SetSize(sizes[i]);
        s->pivot = {0.5f, 0.5f};
        items.push_back(s);
    }
    runtime.RunFrame();
    // Top left corners: columns 40 and 60 wide, rows 30 and 20 tall, each cell padded all round.
    const Vec2 corners[] = {{2, -3}, {2 + 40 + 4, -3}, {2, -3 - 30 - 6}};
    for (int i = 0; i < 3; ++i) {
        // The rect's y is its bottom edge, so the top is y + height. Item 2 starts the second row
        // at -3 - 30 - 6 = -39.
        const Rect r = items[std::size_t(i)]->RootRect();
        EXPECT_NEAR(r.x, corners[i].x, 1e-3f) << i;
        EXPECT_NEAR(r.y + r.height, corners[i].y, 1e-3f) << i;
    }
}
