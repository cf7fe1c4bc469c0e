#pragma once

#include <functional>
#include <string>
#include <string_view>

/// Resolves the keys that a key text embeds in brackets: every "[name]" without inner brackets becomes the text
/// of the current value of the key `name`, pass after pass until none is left, so nested brackets resolve from
/// the inside out ("weapon_[slot]_level" with slot 2 reads "weapon_2_level"). `valueText` gives a key's value as
/// text. A text that still holds brackets after `kMaxBracketPasses` passes, because values keep bringing new
/// ones, throws `InvalidOperationError` instead of looping for ever.
std::string ResolveBracketKeys(std::string_view key,
                               const std::function<std::string(std::string_view name)>& valueText);

inline constexpr int kMaxBracketPasses = 32;
