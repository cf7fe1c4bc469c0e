/*
 * Builds a full menu page from sprites, labels, buttons, a clipped list and bars, draws it at
 * three screen shapes and samples pixels from the result. The fixture loads the atlases and
 * registers the inline icons, BuildPage creates the widgets once, and Render makes a window and
 * renderer for each size, collects the interface into a frame and reads the picture back. The same
 * page then receives queued pointer events, to show that clicks and drags reach the right widgets.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/render/Image.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Resources.h"
#include "engine/widgets/Atlas.h"
#include "engine/widgets/Controls.h"
#include "engine/widgets/Grid.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Layout.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/TextMarkup.h"
#include "engine/widgets/UiInput.h"
#include "engine/widgets/UiSystem.h"
#include "engine/widgets/WidgetFixture.h"
#include "support/Pictures.h"

using namespace engine;

/// One page of every kind of widget, in the game's look, drawn through the real renderer.
class PageTest : public WidgetTest {
protected:
    PageTest() {
        // Must be set before the first window is created in Render. The last argument of 0 keeps a
        // driver already chosen in the environment.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        widgets = Resources::Load<Atlas>("ui/widgets");
        icons = Resources::Load<Atlas>("ui/icons");
        // The labels' markup turns these words into icons, so they have to be registered before
        // any text is laid out. The table is shared by the process, and the destructor empties it
        // for later tests.
        InlineIcons::Set("gold_01", "ui/icons.gold");
        InlineIcons::Set("money_01", "ui/icons.cash");
        InlineIcons::Set("energy_01", "ui/icons.energy");
    }
    ~PageTest() override { InlineIcons::Clear(); }

    // Position and size are in design units, and the position is relative to the parent. Depth is
    // left at its default, so callers raise it for whatever must draw over its parent.
    Sprite* AddSprite(const std::string& name, GameObject* parent, const std::shared_ptr<Atlas>& atlas,
                      const std::string& sprite, Vec2 size, Vec2 at, SpriteType type = SpriteType::Sliced) {
        auto* s = Add<Sprite>(name, parent);
        s->atlas = atlas;
        s->spriteName = sprite;
        s->type = type;
        s->SetSize(size);
        s->GetTransform()->SetLocalPosition({at.x, at.y, 0});
        return s;
    }
    Label* AddLabel(const std::string& name, GameObject* parent, const std::string& text, Vec2 size, Vec2 at,
                    float fontSize = 18, const std::string& font = "Roboto") {
        auto* l = Add<Label>(name, parent);
        l->text = text;
        l->font = font;
        l->fontSize = fontSize;
        l->SetSize(size);
        l->GetTransform()->SetLocalPosition({at.x, at.y, 0});
        return l;
    }
    // The collider is what lets the pointer hit the button, and the image button swaps sprites on
    // that same face. The caption is a child, so it moves with the face when an anchor moves it.
    ImageButton* AddButton(const std::string& name, GameObject* parent, const std::string& look,
                           const std::string& text, Vec2 size, Vec2 at) {
        Sprite* face = AddSprite(name, parent, widgets, look, size, at);
        face->GetGameObject()->AddComponent<WidgetCollider>();
        auto* button = face->GetGameObject()->AddComponent<ImageButton>();
        button->normalSprite = look;
        // A look needs two more sprites in the atlas: "button_amber" also uses
        // "button_amber_hover" and "button_amber_pressed". The disabled sprite is shared by every
        // look.
        button->hoverSprite = look + "_hover";
        button->pressedSprite = look + "_pressed";
        button->disabledSprite = "button_disabled";
        Label* caption =
            AddLabel(name + "_label", face->GetGameObject(), text, size - Vec2(16, 8), {0, 2}, 26, "BebasNeue");
        // Keeps the text in front of the button's face.
        caption->depth = 1;
        caption->effect = TextEffect::Shadow;
        caption->effectColor = Color::Hex(0x000000, 0.35f);
        return button;
    }

    // Places everything for the 800x480 design with the root's centre as origin. Anchors and
    // stretches then replace some of these positions and sizes when a frame runs. Object names
    // matter, since the test and the back button's anchor look children up by name.
    void BuildPage() {
        GameObject* page = root->GetGameObject();
        // A backdrop standing in for the 3D stage behind the menus.
        Sprite* backdrop = AddSprite("backdrop", page, widgets, "white", {800, 480}, {0, 0});
        backdrop->color = Color::Hex(0x1B2630);
        auto* fill = backdrop->GetGameObject()->AddComponent<Stretch>();
        fill->relativeSize = {1, 1};

        // The top bar: currencies on the right, a title on the left, anchored to the screen's corners.
        Sprite* bar = AddSprite("topbar", page, widgets, "panel_slate", {800, 56}, {0, 0});
        auto* barStretch = bar->GetGameObject()->AddComponent<Stretch>();
        barStretch->style = StretchStyle::Horizontal;
        barStretch->pixelOffset = {-12, 0};
        auto* barAnchor = bar->GetGameObject()->AddComponent<Anchor>();
        barAnchor->relativeOffset = {0.5f, 1};
        // The bar is 56 tall, so its centre 32 below the screen's top leaves a gap of 4.
        barAnchor->pixelOffset = {0, -32};
        Label* title = AddLabel("title", bar->GetGameObject(), "ROOFTOP DOSSIER", {300, 40}, {0, 0}, 34, "BebasNeue");
        title->alignment = TextAnchor::Left;
        title->color = Color::Hex(0xF2E8D0);
        auto* titleAnchor = title->GetGameObject()->AddComponent<Anchor>();
        titleAnchor->container = Ref<Widget>(bar);
        titleAnchor->relativeOffset = {0, 0.5f};
        // The title is 300 wide and anchored by its centre, so 170 puts its left edge 20 inside
        // the bar.
        titleAnchor->pixelOffset = {170, 0};
        Label* money = AddLabel("money", bar->GetGameObject(), "money_01 [ffc331]12,500[-]   gold_01 [ffc331]340[-]",
                                {280, 40}, {0, 0}, 22, "Roboto-Bold");
        money->alignment = TextAnchor::Right;
        money->overflow = TextOverflow::ShrinkContent;
        auto* moneyAnchor = money->GetGameObject()->AddComponent<Anchor>();
        moneyAnchor->container = Ref<Widget>(bar);
        moneyAnchor->relativeOffset = {1, 0.5f};
        // Half of 280 is 140, so the right edge ends 16 inside the bar.
        moneyAnchor->pixelOffset = {-156, 0};

        // A paper card with a briefing in the game's dark colour marks.
        Sprite* card = AddSprite("card", page, widgets, "card_paper", {330, 250}, {-205, 10});
        Label* heading =
            AddLabel("heading", card->GetGameObject(), "TARGET BRIEFING", {290, 34}, {0, 95}, 30, "BebasNeue");
        heading->color = Color::Hex(0x2B2F36);
        heading->alignment = TextAnchor::Left;
        Label* body = AddLabel("body", card->GetGameObject(),
                               "Find the man in the [ae1b1d]red cap[-] carrying a briefcase near the market. "
                               "Spare the [1e5a8c]hostages[-]. Reward: gold_01 [2e7d32]+150[-] and energy_01 +20.",
                               {290, 140}, {0, 0}, 17);
        body->color = Color::Hex(0x3A3F47);
        body->alignment = TextAnchor::TopLeft;
        body->overflow = TextOverflow::ShrinkContent;
        // Relative to the card at (-205, 10), this is (-245, -78) from the root, the point the
        // test clicks. Moving the card or the button means changing that point and the sampled
        // pixel as well.
        AddButton("play", card->GetGameObject(), "button_amber", "PLAY MISSION", {190, 52}, {-40, -88});
        AddButton("owned", card->GetGameObject(), "button_green", "OWNED", {80, 52}, {105, -88});

        // Tabs, a scrolling list that its panel clips, bars and a ring on a slate panel.
        Sprite* side = AddSprite("side", page, widgets, "panel_slate", {380, 330}, {190, -20});
        const char* tabs[] = {"WEAPONS", "PAINTS", "PARTS"};
        // Tabs 110 wide at a step of 115 stand at -115, 0 and 115 with gaps of 5. The first is
        // drawn as the chosen one.
        for (int i = 0; i < 3; ++i) {
            Sprite* tab = AddSprite(std::string("tab") + tabs[i], side->GetGameObject(), widgets,
                                    i == 0 ? "tab_on" : "tab_off", {110, 40}, {-115.0f + 115 * float(i), 140});
            Label* caption = AddLabel(std::string("tabLabel") + tabs[i], tab->GetGameObject(), tabs[i], {100, 30},
                                      {0, -2}, 22, "BebasNeue");
            caption->color = i == 0 ? Color::Hex(0x2B2F36) : Color::Hex(0xC9D3DE);
        }
        auto* listPanel = Add<Panel>("list", side->GetGameObject());
        listPanel->depth = 1;
        listPanel->clipping = PanelClipping::Clip;
        listPanel->clipSize = {340, 150};
        listPanel->GetTransform()->SetLocalPosition({0, 35, 0});
        // The panel clips, the scroll view moves the content, and the container and collider below
        // give the list an area of its own for the pointer, the same set-up as in the scroll
        // tests.
        list = listPanel->GetGameObject()->AddComponent<ScrollView>();
        listPanel->GetGameObject()->AddComponent<WidgetContainer>()->SetSize({340, 150});
        listPanel->GetGameObject()->AddComponent<WidgetCollider>();
        Ref<GameObject> rows = GameObject::Create("rows");
        rows->GetTransform()->SetParent(listPanel->GetTransform(), false);
        // The view's top edge is at 75, half of 150. A first cell centred at 50 holds a row 46
        // tall, which leaves 2 above it.
        rows->GetTransform()->SetLocalPosition({0, 50, 0});
        auto* grid = rows->AddComponent<Grid>();
        grid->cellHeight = 50;
        // One column. Four cells of 50 make 200 units of rows in a view of 150, so there is
        // something to scroll.
        grid->maxPerLine = 1;
        const char* weapons[][3] = {{"weapon_roduza", "ROD-7 MARKSMAN", "[ffc331]Damage 86[-]  Zoom 8x"},
                                    {"weapon_assault", "K-12 CARBINE", "[ffc331]Damage 41[-]  Rate 600"},
                                    {"weapon_pistol", "P-9 SIDEARM", "[ffc331]Damage 28[-]  Mag 15"},
                                    {"weapon_roduza", "ROD-9 HEAVY", "[c7c7c7]Locked[-]"}};
        for (int i = 0; i < 4; ++i) {
            Sprite* row =
                AddSprite("row" + std::to_string(i), rows.TryGet(), widgets, "button_slate", {330, 46}, {0, 0});
            // Lasts only until the grid lays out its children, when row i goes to -50 * i below
            // the rows object.
            row->GetTransform()->SetLocalPosition({0, 50, 0});
            row->GetGameObject()->AddComponent<WidgetCollider>();
            // At 64 tall the icon is larger than its 46-unit row and reaches past it on both
            // sides, so the rows overlap a little.
            AddSprite("icon", row->GetGameObject(), widgets, weapons[i][0], {64, 64}, {-125, 0}, SpriteType::Simple)
                ->depth = 1;
            Label* name = AddLabel("name", row->GetGameObject(), weapons[i][1], {200, 24}, {30, 8}, 22, "BebasNeue");
            name->alignment = TextAnchor::Left;
            name->depth = 1;
            Label* stats = AddLabel("stats", row->GetGameObject(), weapons[i][2], {200, 18}, {30, -11}, 14);
            stats->alignment = TextAnchor::Left;
            stats->color = Color::Hex(0xC9D3DE);
            stats->depth = 1;
        }
        Label* barTitle =
            AddLabel("barTitle", side->GetGameObject(), "UPGRADE 60%", {160, 20}, {-90, -70}, 16, "Roboto-Bold");
        barTitle->alignment = TextAnchor::Left;
        barTitle->color = Color::Hex(0xF2E8D0);
        AddSprite("track", side->GetGameObject(), widgets, "bar_track", {240, 22}, {-50, -95});
        Sprite* fillBar = AddSprite("fill", side->GetGameObject(), widgets, "bar_fill", {232, 14}, {-166, -95});
        fillBar->color = Color::Hex(0xF2A93B);
        // The pivot sits on the left middle so the bar grows to the right from a fixed edge. The
        // track's left edge is -50 - 120 = -170, and -166 leaves a margin of 4, as does the width
        // of 232 inside 240.
        fillBar->pivot = {0, 0.5f};
        fillBar->depth = 1;
        auto* progress = fillBar->GetGameObject()->AddComponent<ProgressBar>();
        progress->foreground = Ref<Widget>(fillBar);
        // Called by hand once the foreground is set and before the value is given. Keep this
        // order.
        progress->OnCreate();
        // The title's "60%" is fixed text and does not follow this value.
        progress->SetValue(0.6f);
        Sprite* ringBack =
            AddSprite("ringBack", side->GetGameObject(), widgets, "ring", {70, 70}, {135, -100}, SpriteType::Simple);
        ringBack->color = Color::Hex(0x151B22);
        Sprite* ring =
            AddSprite("ring", side->GetGameObject(), widgets, "ring", {70, 70}, {135, -100}, SpriteType::Filled);
        // Sweeps the sprite around its centre, so 0.72 shows about 259 degrees of the ring. The
        // darker ring of the same size and place shows through in the rest.
        ring->fillDirection = FillDirection::Radial360;
        ring->fillAmount = 0.72f;
        ring->color = Color::Hex(0x4FA36A);
        ring->depth = 1;
        Label* ringLabel = AddLabel("ringLabel", ring->GetGameObject(), "72", {50, 30}, {0, 0}, 26, "BebasNeue");
        ringLabel->color = Color::Hex(0xF2E8D0);
        ringLabel->depth = 2;
        AddSprite("sliderTrack", side->GetGameObject(), widgets, "bar_track", {240, 12}, {-50, -135});
        Sprite* knob =
            AddSprite("thumb", side->GetGameObject(), widgets, "thumb", {30, 30}, {-50, -135}, SpriteType::Simple);
        knob->depth = 2;
        auto* slider = side->GetGameObject()->AddComponent<Slider>();
        (void)slider;
        Label* outlined = AddLabel("danger", page, "DANGER: HOSTAGES NEARBY", {330, 30}, {-205, -165}, 26, "BebasNeue");
        outlined->color = Color::Hex(0xFFD85C);
        outlined->effect = TextEffect::Outline;
        outlined->effectColor = Color::Hex(0x6E1F1B);
        outlined->effectDistance = {1.5f, 1.5f};
        AddButton("back", page, "button_red", "BACK", {110, 46}, {-335, -205});
        auto* backAnchor = root->GetGameObject()->FindChild("back")->AddComponent<Anchor>();
        // From the first frame the anchor overrides the position given above: at 800x480 the
        // centre lands at (-400 + 66, -240 + 32) = (-334, -208). On other shapes it stays as far
        // from the bottom left corner.
        backAnchor->relativeOffset = {0, 0};
        backAnchor->pixelOffset = {66, 32};
    }

    // Draws the current page once at the given size and returns the pixels. The window and
    // renderer live only for this call, but the screen size it sets stays in force afterwards.
    Image Render(Vec2 size) {
        Window window(WindowSettings{.width = int(size.x), .height = int(size.y), .vsync = false});
        Renderer renderer(window);
        // Takes the size from the renderer, not the request, so the layout matches the surface
        // that is drawn.
        SetScreen(renderer.ScreenSize());
        RenderFrame frame;
        frame.environment.fog.enabled = false;
        CameraView& stage = frame.cameras.emplace_back();
        stage.clear = ClearMode::Color;
        stage.background = Color::Hex(0x000000);
        // The stage camera skips the interface layer, so it adds only the black background and the
        // widgets are not drawn by it as well.
        stage.layerMask = ~Layers::Mask(UiRoot::Layer());
        // While attached, the interface writes its draws into this frame during RunFrame. The
        // frame is a local, so it must be detached before the function returns or the system would
        // keep a dangling pointer.
        UiSystem::AttachFrame(&frame);
        runtime.RunFrame();
        UiSystem::AttachFrame(nullptr);
        renderer.Render(frame);
        // Has to follow Render, which is what puts the picture on the surface.
        Image image = renderer.ReadScreen();
        // Kept under a name with its size, such as widget-page-800x480.png, so the shapes don't
        // overwrite each other.
        image.SavePng(KeptPicturesFolder() /
                      ("widget-page-" + std::to_string(int(size.x)) + "x" + std::to_string(int(size.y)) + ".png"));
        return image;
    }

    static Color32 At(const Image& image, Vec2 p) { return image.At(int(p.x), int(p.y)); }

    std::shared_ptr<Atlas> widgets, icons;
    // Null until BuildPage runs.
    ScrollView* list = nullptr;
};

TEST_F(PageTest, EveryWidgetDrawsCrispAndInPlaceAtEveryScreenShape) {
    // Stops here if an atlas did not load, since a page without sprites would only fail later with
    // puzzling colours.
    ASSERT_TRUE(widgets && icons);
    BuildPage();
    // The page is built once and only the screen changes, so each pass also checks that the
    // anchors move on from the previous shape.
    for (const Vec2 size : {Vec2(800, 480), Vec2(1024, 768), Vec2(2560, 1080)}) {
        const Image image = Render(size);
        ASSERT_EQ(image.width, int(size.x));
        // The amber play button sits on the card wherever the screen's shape puts the card.
        const Vec2 play = root->RootToScreen({-330, -82});
        // The button is centred at (-245, -78) and 190 wide, so its left edge is at -340. The
        // sample lies 10 inside that, on the face and away from the middle of the caption.
        const Color32 amber = At(image, play);
        EXPECT_GT(amber.r, 200) << size.x;
        EXPECT_GT(amber.g, 130) << size.x;
        EXPECT_LT(amber.b, 110) << size.x;
        // The back button keeps to the bottom left corner.
        const Color32 back = At(image, Vec2(26, 32) * root->Scale());
        EXPECT_GT(back.r, 150) << size.x;
        EXPECT_LT(back.g, 110) << size.x;
        EXPECT_GT(root->BatchCount(), 0);
        EXPECT_LT(root->BatchCount(), 40) << "widgets of one texture batch together";
    }

    // Injected input reaches the page: a click on the play button, a drag that scrolls the list.
    SetScreen({800, 480});
    runtime.RunFrame();
    int plays = 0;
    root->GetGameObject()->FindChild("card/play")->GetComponent<ImageButton>()->onClick.Add([&](GameObject*) {
        ++plays;
    });
    // Only queues or starts the input as far as this test relies on it; the count is read after
    // the next frame.
    Click(root->RootToScreen({-245, -78}));
    runtime.RunFrame();
    EXPECT_EQ(plays, 1);
    Transform* rows = root->GetGameObject()->FindChild("side/list/rows")->GetTransform();
    const float before = rows->GetLocalPosition().y;
    UiInput& input = UiSystem::Get().Input();
    // The middle of the list: side at (190, -20) plus the list's 35. The second row lies there
    // with its own collider, so the drag must reach the list although it starts on a row.
    const Vec2 onList = root->RootToScreen({190, 15});
    // The whole gesture, press, two moves of 30 and release, is handled in one frame, so no move
    // may be dropped or merged away. Raising the pointer by 60 raises the rows by as much, and
    // 59.5 allows for rounding.
    input.Queue({PointerEvent::Kind::Down, 0, onList});
    input.Queue({PointerEvent::Kind::Move, 0, onList + Vec2(0, 30)});
    input.Queue({PointerEvent::Kind::Move, 0, onList + Vec2(0, 60)});
    input.Queue({PointerEvent::Kind::Up, 0, onList + Vec2(0, 60)});
    runtime.RunFrame();
    EXPECT_GE(rows->GetLocalPosition().y - before, 59.5f) << "the drag, and the glide after it";
}
