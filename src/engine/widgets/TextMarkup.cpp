/*
 * Turns a label's UTF-8 text into pieces and back into plain text. ParseMarkup decodes to code
 * points, takes out the colour marks while keeping a stack of open colours, and last swaps known
 * words for icons from a table shared by the whole program. StripMarkup runs the same parser
 * without icons and encodes what is left as UTF-8, so both agree on what counts as a mark.
 */
#include "engine/widgets/TextMarkup.h"

#include <cctype>

namespace engine {

std::map<std::string, std::string, std::less<>>& InlineIcons::Table() {
    // Built on first use, so Set works even from another file's static initialiser. The
    // transparent comparison lets Find search by string_view without building a string.
    static std::map<std::string, std::string, std::less<>> table;
    return table;
}

void InlineIcons::Set(std::string word, std::string spritePath) {
    Table().insert_or_assign(std::move(word), std::move(spritePath));
}

void InlineIcons::Clear() {
    Table().clear();
}

// The pointer leads into the table: Clear makes it dangle, and a Set of the same word changes the
// string behind it.
const std::string* InlineIcons::Find(std::string_view word) {
    const auto found = Table().find(word);
    return found == Table().end() ? nullptr : &found->second;
}

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte's high bits give the number of bytes that follow, 0 to 3; -1 marks a byte
        // that cannot start a sequence, such as a stray continuation byte.
        const int extra = lead < 0x80 ? 0 : (lead >> 5) == 6 ? 1 : (lead >> 4) == 14 ? 2 : (lead >> 3) == 30 ? 3 : -1;
        if (extra <= 0) {
            out.push_back(extra == 0 ? char32_t(lead) : char32_t(0xFFFD));
            ++i;
            continue;
        }
        // Keeps the payload bits of the lead: 5, 4 or 3 of them for 1, 2 or 3 extra bytes. For C3
        // A9 that is 3, and 3 << 6 | 0x29 gives U+00E9.
        char32_t code = lead & (0x3F >> extra);
        bool broken = false;
        for (int k = 1; k <= extra; ++k) {
            if (i + std::size_t(k) >= text.size()) {
                broken = true;
                break;
            }
            const auto next = static_cast<unsigned char>(text[i + std::size_t(k)]);
            if ((next & 0xC0) != 0x80) {
                broken = true;
                break;
            }
            code = code << 6 | (next & 0x3F);
        }
        if (broken) {
            out.push_back(0xFFFD);
            // Only the lead is skipped, so the bytes after it are read afresh and a valid
            // character there is not lost: E2 82 41 gives two U+FFFD and then 'A'.
            ++i;
            continue;
        }
        out.push_back(code);
        i += std::size_t(extra) + 1;
    }
    return out;
}

namespace {

bool IsHex(char32_t c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Expects a character that IsHex accepted; the comparisons rely on digits, capitals and small
// letters following in that order.
int HexValue(char32_t c) {
    return c <= '9' ? int(c - '0') : c <= 'F' ? int(c - 'A' + 10) : int(c - 'a' + 10);
}

// A colour mark "[rrggbb]" starting at `i`, if one stands there.
std::optional<Color> ColourMark(const std::u32string& text, std::size_t i) {
    // The length test comes first, so that the reads up to i + 7 stay inside the text.
    if (i + 8 > text.size() || text[i] != '[' || text[i + 7] != ']') return std::nullopt;
    unsigned rgb = 0;
    for (std::size_t k = 1; k <= 6; ++k) {
        if (!IsHex(text[i + k])) return std::nullopt;
        rgb = rgb << 4 | unsigned(HexValue(text[i + k]));
    }
    return Color::Hex(rgb);
}

bool IsWordCharacter(char32_t c) {
    // The range test must precede isalnum, which is undefined for values beyond an unsigned char.
    // It also means that the narrowing to char in ReplaceIconWords loses nothing.
    return c == '_' || (c < 128 && std::isalnum(int(c)));
}

// Replaces every run of word characters that the icon table knows by one icon piece.
void ReplaceIconWords(std::vector<TextPiece>& pieces) {
    std::vector<TextPiece> out;
    out.reserve(pieces.size());
    for (std::size_t i = 0; i < pieces.size();) {
        if (!IsWordCharacter(pieces[i].character)) {
            out.push_back(pieces[i++]);
            continue;
        }
        std::size_t end = i;
        std::string word;
        while (end < pieces.size() && IsWordCharacter(pieces[end].character)) word += char(pieces[end++].character);
        // The whole run has to match: "gold_01x" does not find "gold_01". The icon takes the tint
        // of the word's first character.
        if (const std::string* sprite = InlineIcons::Find(word)) {
            out.push_back({0, pieces[i].tint, *sprite});
        } else {
            out.insert(out.end(), pieces.begin() + std::ptrdiff_t(i), pieces.begin() + std::ptrdiff_t(end));
        }
        i = end;
    }
    pieces = std::move(out);
}

}  // namespace

std::vector<TextPiece> ParseMarkup(std::string_view utf8, bool colourCodes, bool icons) {
    const std::u32string text = DecodeUtf8(utf8);
    std::vector<TextPiece> pieces;
    pieces.reserve(text.size());
    std::vector<Color> colours;
    for (std::size_t i = 0; i < text.size();) {
        if (colourCodes && text[i] == '[') {
            if (const auto colour = ColourMark(text, i)) {
                colours.push_back(*colour);
                i += 8;
                continue;
            }
            if (i + 2 < text.size() && text[i + 1] == '-' && text[i + 2] == ']') {
                // A stray closing mark is one the writers often leave; it closes nothing.
                if (!colours.empty()) colours.pop_back();
                i += 3;
                continue;
            }
        }
        // A '[' that opens no valid mark arrives here too and is kept as text. In
        // "[ff0000]a[00ff00]b[-]c" the stack makes a and c red and b green.
        TextPiece piece;
        piece.character = text[i++];
        if (!colours.empty()) piece.tint = colours.back();
        pieces.push_back(std::move(piece));
    }
    // Runs after the marks are gone, so a word with a colour mark in its middle is still
    // recognised.
    if (icons) ReplaceIconWords(pieces);
    return pieces;
}

std::string StripMarkup(std::string_view text) {
    std::string out;
    for (const TextPiece& piece : ParseMarkup(text, true, false)) {
        // Encodes by range, 6 bits to each continuation byte: U+00E9 becomes C3 A9. Bytes that did
        // not decode come out as an encoded U+FFFD, not as they were.
        const char32_t c = piece.character;
        if (c < 0x80) {
            out += char(c);
        } else if (c < 0x800) {
            out += char(0xC0 | (c >> 6));
            out += char(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += char(0xE0 | (c >> 12));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        } else {
            out += char(0xF0 | (c >> 18));
            out += char(0x80 | ((c >> 12) & 0x3F));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        }
    }
    return out;
}

}  // namespace engine
