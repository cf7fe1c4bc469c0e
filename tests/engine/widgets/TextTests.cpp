/*
 * Checks text from markup to finished lines. Parsing turns a string into pieces, each a character
 * or an icon with an optional tint, and layout places those pieces into lines with a font, a width
 * and an alignment. The markup tests print the pieces back as a short notation to compare them,
 * the layout tests measure line counts and rectangles, and the last test checks how a label uses
 * both to fit its box.
 */
#include <gtest/gtest.h>

#include "engine/widgets/Font.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/TextLayout.h"
#include "engine/widgets/TextMarkup.h"
#include "engine/widgets/WidgetFixture.h"

using namespace engine;

namespace {

// The pieces as text, with each colour run in braces: "a{ffa200:bc}d", and icons as <sprite>.
std::string Describe(const std::vector<TextPiece>& pieces) {
    std::string out;
    // Tint of the run being written. A change closes that run before opening the next, so nested
    // colours come out side by side: red b, green c, red d gives {ff0000:b}{00ff00:c}{ff0000:d}.
    std::optional<Color> open;
    auto hex = [](const Color& c) {
        // Six hex digits and the closing zero need 7 bytes.
        char buffer[8];
        std::snprintf(buffer, sizeof buffer, "%02x%02x%02x", int(std::lround(c.r * 255)), int(std::lround(c.g * 255)),
                      int(std::lround(c.b * 255)));
        return std::string(buffer);
    };
    for (const TextPiece& p : pieces) {
        if (p.tint != open) {
            if (open) out += "}";
            if (p.tint) out += "{" + hex(*p.tint) + ":";
            open = p.tint;
        }
        // The cast keeps one byte, which is enough for the ASCII used in these cases.
        out += p.IsIcon() ? "<" + p.icon + ">" : std::string(1, char(p.character));
    }
    // A colour that is never closed in the text still gets its closing brace here.
    if (open) out += "}";
    return out;
}

}  // namespace

TEST(TextMarkup, ColourCodesNestCloseAndTolerateStrayCloses) {
    // Icon words are shared by the process, so the table is emptied in case an earlier test left
    // some.
    InlineIcons::Clear();
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"plain", "plain"},
        {"[ffa200]+400[-]", "{ffa200:+400}"},
        {"[FFA200]up[-]per", "{ffa200:up}per"},
        {"a[ff0000]b[00ff00]c[-]d[-]e", "a{ff0000:b}{00ff00:c}{ff0000:d}e"},
        {"stray[-] close", "stray close"},
        {"[-][-]x", "x"},
        {"[ffa20]short[-]", "[ffa20]short"},
        {"[gggggg]nothex", "[gggggg]nothex"},
        {"unclosed [c7c7c7]grey", "unclosed {c7c7c7:grey}"},
        {"[b09847]", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(Describe(ParseMarkup(c.text)), c.expected) << c.text;
    // With false, markup is left as plain characters.
    EXPECT_EQ(Describe(ParseMarkup("[ffa200]x[-]", false)), "[ffa200]x[-]");
}

TEST(TextMarkup, IconWordsBecomeIconsOnlyAsWholeWords) {
    InlineIcons::Clear();
    InlineIcons::Set("gold_01", "ui/icons.gold");
    InlineIcons::Set("money_01", "ui/icons.cash");
    // Letters and digits beside the word prevent a match, as in "xgold_01" and "gold_012", while
    // blanks and brackets end a word.
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"gold_01 +150[-]", "<ui/icons.gold> +150"},
        {"gold_01  [ffa200]+100[-]  money_01", "<ui/icons.gold>  {ffa200:+100}  <ui/icons.cash>"},
        {"[ffa200]gold_01[-]", "{ffa200:<ui/icons.gold>}"},
        {"xgold_01 gold_012", "xgold_01 gold_012"},
        {"(gold_01)", "(<ui/icons.gold>)"},
    };
    for (const auto& c : cases) EXPECT_EQ(Describe(ParseMarkup(c.text)), c.expected) << c.text;
    EXPECT_EQ(StripMarkup("[ffa200]ROUND[-] 1"), "ROUND 1");
    InlineIcons::Clear();
}

class TextLayoutTest : public ::testing::Test {
protected:
    // Layout settings take a raw pointer to the font, so this member keeps it alive for the whole
    // test.
    std::shared_ptr<Font> font = Font::Find("Roboto");

    // A width of 0 means no wrapping, which lets a test measure a text's natural size.
    TextBlock Set(const char* text, float width, TextAlignment alignment = TextAlignment::Left) {
        TextSettings s;
        s.font = font.get();
        s.pixelSize = 20;
        s.maxWidth = width;
        s.alignment = alignment;
        return LayoutText(ParseMarkup(text), s);
    }
};

TEST_F(TextLayoutTest, WrapsWholeWordsAndBreaksOnlyOverlongOnes) {
    ASSERT_TRUE(font);
    // Widths below are multiples of this measured word, so the cases don't depend on the font's
    // exact metrics.
    const float word = Set("mission", 0).size.x;
    // At 2.2 words two words and a blank fit, so the third wraps. The unbroken run has 21 letters
    // and 1.5 words hold about 10, so it needs three lines. Empty text still counts as one line.
    const struct {
        const char* text;
        float width;
        int lines;
    } cases[] = {
        {"mission", 0, 1},
        {"mission mission mission", 0, 1},
        {"mission mission mission", word * 2.2f, 2},
        {"mission mission mission", word * 1.05f, 3},
        {"mission\nmission", 0, 2},
        {"mission\n\nmission", 0, 3},
        {"missionmissionmission", word * 1.5f, 3},
        {"", 100, 1},
    };
    for (const auto& c : cases) {
        const TextBlock block = Set(c.text, c.width);
        EXPECT_EQ(block.LineCount(), c.lines) << c.text << " at " << c.width;
        if (c.width > 0) {
            for (float w : block.lineWidths) EXPECT_LE(w, c.width + 0.5f) << c.text;
        }
    }
    // Blanks at a wrap take no room on the next line: it starts at the margin.
    const TextBlock wrapped = Set("mission   mission", word * 1.2f);
    // Starts huge so that a missing second line fails the check below.
    float secondLineLeft = 1e9f;
    for (const auto& p : wrapped.pieces) {
        if (p.line == 1) secondLineLeft = std::min(secondLineLeft, p.rect.x);
    }
    // Not exactly 0, because a glyph's ink may begin a little right of its origin.
    EXPECT_LT(secondLineLeft, 3.0f);
}

TEST_F(TextLayoutTest, AlignsEachLineWithinTheWrappingWidth) {
    ASSERT_TRUE(font);
    const struct {
        TextAlignment alignment;
        float expectedFreeLeft;  // Share of the free room left of the line.
    } cases[] = {{TextAlignment::Left, 0}, {TextAlignment::Center, 0.5f}, {TextAlignment::Right, 1}};
    for (const auto& c : cases) {
        const TextBlock block = Set("ok", 200, c.alignment);
        float left = 1e9f;
        for (const auto& p : block.pieces) left = std::min(left, p.rect.x);
        const float free = 200 - block.lineWidths[0];
        EXPECT_NEAR(left, free * c.expectedFreeLeft, 2.5f) << int(c.alignment);
    }
}

TEST_F(TextLayoutTest, GlyphsScaleToInterfaceUnitsAndSitOnWholePixels) {
    ASSERT_TRUE(font);
    TextSettings s;
    s.font = font.get();
    s.pixelSize = 40;  // A 20-unit font on a screen at twice the design size.
    s.unitsPerPixel = 0.5f;
    const TextBlock doubled = LayoutText(ParseMarkup("Roduza"), s);
    const TextBlock single = Set("Roduza", 0);
    EXPECT_NEAR(doubled.size.x, single.size.x, 2.0f);
    // Two pixels make one unit, so x may be a half, such as 3.5 for pixel 7, but nothing finer, or
    // the glyph would blur.
    for (const auto& p : doubled.pieces) EXPECT_FLOAT_EQ(p.rect.x * 2, std::round(p.rect.x * 2));
}

TEST_F(WidgetTest, LabelShrinksClampsAndResizesToFit) {
    auto* label = Add<Label>("label");
    label->text = "A long briefing that will never fit on one short line";
    label->width = 120;
    label->height = 30;
    label->fontSize = 20;

    label->overflow = TextOverflow::ShrinkContent;
    EXPECT_LT(label->PrintedFontSize(1), 20);
    EXPECT_LE(label->PrintedSize(1).y, 30.5f);

    label->overflow = TextOverflow::ClampContent;
    EXPECT_FLOAT_EQ(label->PrintedFontSize(1), 20);
    // The size stays at 20, the box of 30 has room for one line, and the rest is cut and reported
    // as truncated.
    EXPECT_EQ(label->Block(1).LineCount(), 1);
    EXPECT_TRUE(label->Block(1).truncated);

    label->overflow = TextOverflow::ResizeHeight;
    // Called for its side effect: measuring is what writes the new height into the label, while
    // the width stays as the wrapping limit.
    label->PrintedSize(1);
    EXPECT_GT(label->height, 60);
    EXPECT_FLOAT_EQ(label->width, 120);

    label->overflow = TextOverflow::ResizeFreely;
    label->text = "Short";
    // The changed text must be laid out again here, and the width now follows the text instead of
    // limiting it.
    const Vec2 size = label->PrintedSize(1);
    EXPECT_FLOAT_EQ(label->width, size.x);
    EXPECT_LT(label->width, 120);
}
