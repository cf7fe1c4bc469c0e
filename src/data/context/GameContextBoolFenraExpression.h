#pragma once

#include "core/expressions/AbsFenraValueExpression.h"
#include "data/context/GameContext.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

/// A condition of the self-evaluating family over the player's state. Unlike `GameContextBoolExpression` it is
/// not shared per text, parses afresh at every `Parse()` and `StartListening`, holds a single trigger called
/// without arguments, and its key texts may embed other keys in brackets ("weapon_[slot]_level").
class GameContextBoolFenraExpression : public AbsBoolFenraExpression {
public:
    using Trigger = std::function<void()>;

    /// A constant operand.
    class ValueNode : public AbsValueNode<ComparableValue> {
    public:
        explicit ValueNode(ComparableValue value) : value(std::move(value)) {}
        ComparableValue Result() const override { return value; }

        ComparableValue value;
    };

    /// An operand read from the player's state when the condition is evaluated.
    class GameContextNode : public AbsValueNode<ComparableValue> {
    public:
        explicit GameContextNode(std::string key) : key(std::move(key)) {}
        ComparableValue Result() const override;
        /// The key text with every bracketed key replaced by that key's current value, innermost first.
        static std::string Parse(std::string_view text);

        std::string key;
    };

    using AbsBoolFenraExpression::AbsBoolFenraExpression;
    ~GameContextBoolFenraExpression() override;

    FenraNodePtr DefaultValueNode(std::string_view str) override;

    /// Parses afresh, keeps the trigger (replacing an earlier one) and listens to every key read.
    virtual void StartListening(Trigger trigger);
    /// Drops the trigger and stops listening to the keys.
    virtual void StopListening();
    /// The key listener: calls the trigger while the condition holds.
    virtual void OnKeyChange(const std::string& key, const GameContext::Messages& messages);

    /// The operand texts read as keys, appended at every parse.
    const std::vector<std::string>& GameContextKeys() const { return gameContextKeys; }

private:
    GameContext::KeyListener Listener() { return {this, &GameContextBoolFenraExpression::OnKeyChange}; }

    std::vector<std::string> gameContextKeys;
    Trigger onTrigger;
};
