/*
 * Rewrites a key text by repeatedly finding its innermost bracketed names and putting their values
 * in place, which may expose or bring in further names for the next pass.
 */
#include "core/expressions/BracketKeys.h"

#include "core/Errors.h"
#include "engine/base/Text.h"

#include <fmt/format.h>
#include <vector>

namespace {

// The runs between a '[' and the next ']' that hold no bracket, in text order.
std::vector<std::string> InnermostRuns(std::string_view text) {
    // In "a[b[c]d]" the first '[' meets another '[' and is skipped, so just "c" is collected. A
    // '[' that is not closed yields no run and stays in the result.
    std::vector<std::string> runs;
    for (std::size_t open = text.find('['); open != std::string_view::npos; open = text.find('[', open + 1)) {
        const std::size_t end = text.find_first_of("[]", open + 1);
        if (end != std::string_view::npos && text[end] == ']') runs.emplace_back(text.substr(open + 1, end - open - 1));
    }
    return runs;
}

}  // namespace

std::string ResolveBracketKeys(std::string_view key,
                               const std::function<std::string(std::string_view name)>& valueText) {
    std::string text(key);
    for (int pass = 0; pass < kMaxBracketPasses; ++pass) {
        const std::vector<std::string> runs = InnermostRuns(text);
        if (runs.empty()) return text;
        // Replaces each occurrence of the name, including one that an earlier value in this pass
        // brought in.
        for (const std::string& run : runs) text = engine::ReplaceAll(text, fmt::format("[{}]", run), valueText(run));
    }
    throw InvalidOperationError(fmt::format("The key \"{}\" keeps bringing new brackets", key));
}
