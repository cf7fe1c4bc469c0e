#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Math.h"

namespace engine {

/// One thing a label shows: a character, or an icon that stands for a word of the text.
struct TextPiece {
    char32_t character = 0;
    /// The colour a "[rrggbb]" mark gave it; none for the label's own.
    std::optional<Color> tint;
    /// The sprite path ("atlas.sprite") of an inline icon; empty for a character.
    std::string icon;

    bool IsIcon() const { return !icon.empty(); }
    bool operator==(const TextPiece&) const = default;
};

/// Words that labels draw as icons wherever they stand alone in a text, such as "gold_01" for the gold
/// coin. The game fills the table once at start-up; every label reads it.
class InlineIcons {
public:
    static void Set(std::string word, std::string spritePath);
    static void Clear();
    /// The sprite path for a word, or none.
    static const std::string* Find(std::string_view word);

private:
    static std::map<std::string, std::string, std::less<>>& Table();
};

/// Splits a label's text into pieces. With `colourCodes`, "[rrggbb]" (either case) starts a colour that
/// lasts to the matching "[-]"; colours nest, and a "[-]" with no colour open is dropped. Invalid marks
/// stay as text. With `icons`, words of the icon table become icon pieces.
std::vector<TextPiece> ParseMarkup(std::string_view utf8, bool colourCodes = true, bool icons = true);

/// The text with its marks taken out: what a player reads.
std::string StripMarkup(std::string_view text);

/// UTF-8 to code points; a broken sequence reads as U+FFFD.
std::u32string DecodeUtf8(std::string_view text);

}  // namespace engine
