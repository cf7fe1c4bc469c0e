/*
 * Turns a condition's operands into constants or nodes that look up `GameContext` at evaluation,
 * and calls one trigger when a write to a listened key finds the condition true. Parsing collects
 * the key texts; starting, stopping and destruction walk that same list to add or remove the
 * listener.
 */
#include "data/context/GameContextBoolFenraExpression.h"

#include "core/expressions/BracketKeys.h"
#include "core/utils/StringUtils.h"
#include "engine/base/Text.h"

#include <fmt/format.h>
#include <stdexcept>

namespace {

ComparableValue FromContext(const GameContext::ComparableValue& value) {
    return std::visit([](const auto& v) { return ComparableValue(v); }, value);
}

std::string Unquoted(std::string_view text) {
    while (!text.empty() && text.front() == '"') text.remove_prefix(1);
    while (!text.empty() && text.back() == '"') text.remove_suffix(1);
    return std::string(text);
}

template <class T>
T Read(std::optional<T> value, std::string_view text) {
    if (!value) throw std::invalid_argument(fmt::format("\"{}\" is no number", text));
    return *value;
}

}  // namespace

GameContextBoolFenraExpression::~GameContextBoolFenraExpression() {
    // A condition that goes away while listening must not be called by a later write.
    if (GameContext* context = GameContext::TryInstance()) {
        for (const std::string& key : gameContextKeys) context->UnregisterKeyListener(key, Listener());
    }
}

ComparableValue GameContextBoolFenraExpression::GameContextNode::Result() const {
    return FromContext(GameContext::Instance().GetValue(Parse(key)));
}

// With slot at 2, "weapon_[slot]_level" becomes "weapon_2_level". It runs at every evaluation, so
// a changed slot redirects the next read.
std::string GameContextBoolFenraExpression::GameContextNode::Parse(std::string_view text) {
    return ResolveBracketKeys(text, [](std::string_view name) {
        return FromContext(GameContext::Instance().GetValue(std::string(name))).ToString();
    });
}

FenraNodePtr GameContextBoolFenraExpression::DefaultValueNode(std::string_view str) {
    // Booleans go first: "true" contains letters and would otherwise be taken for a key.
    if (StringUtils::IsBool(str)) return std::make_shared<ValueNode>(*engine::ParseBool(str));
    if (StringUtils::ContainsLetter(str)) {
        // A quote marks a text constant; a bare word is a key and is recorded for listening.
        if (str.find('"') == std::string_view::npos) {
            gameContextKeys.emplace_back(str);
            return std::make_shared<GameContextNode>(std::string(str));
        }
        return std::make_shared<ValueNode>(Unquoted(str));
    }
    if (StringUtils::IsInteger(str)) return std::make_shared<ValueNode>(Read(engine::ParseInt(str), str));
    return std::make_shared<ValueNode>(Read(engine::ParseFloat(str), str));
}

void GameContextBoolFenraExpression::StartListening(Trigger trigger) {
    // Must precede the loop, since parsing fills the key list that it walks.
    Parse();
    onTrigger = std::move(trigger);
    GameContext& context = GameContext::Instance();
    for (const std::string& key : gameContextKeys) context.RegisterKeyListener(key, Listener());
}

void GameContextBoolFenraExpression::StopListening() {
    onTrigger = nullptr;
    GameContext& context = GameContext::Instance();
    for (const std::string& key : gameContextKeys) context.UnregisterKeyListener(key, Listener());
}

void GameContextBoolFenraExpression::OnKeyChange(const std::string&, const GameContext::Messages&) {
    // Fires on each notified write while the condition holds, not just when it turns true. The
    // null test matters because calling an empty `std::function` throws.
    if (Value() && onTrigger) onTrigger();
}
