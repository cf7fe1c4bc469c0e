#pragma once

#include "core/expressions/AbsValueExpression.h"
#include "data/context/GameContext.h"
#include "engine/base/Delegate.h"
#include "engine/base/Value.h"

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

/// A condition over the player's state, such as "og_time_used>=60||group_2_killed>=1". Its operands are
/// constants, keys of `GameContext`, or calls of a few of its operations by name ("TestStr[\"a\"]"). One
/// instance serves each distinct text for the whole run. While listened to, it re-evaluates on every write of
/// a key it reads and, while true, calls its triggers: by level, not by edge, so a trigger guards itself
/// against repeats. Main thread, but for the parse of achievement conditions while the game data is built.
class GameContextBoolExpression : public AbsBoolExpression {
public:
    using Trigger = engine::Delegate<void(const std::string& key, const GameContext::Messages& messages)>;

    explicit GameContextBoolExpression(std::string_view expressionStr);
    ~GameContextBoolExpression() override;

    /// The shared expression of the text as given, parsed. A text that does not parse throws, and stays in
    /// the cache to fail again.
    static GameContextBoolExpression& Get(const std::string& text);

    using AbsValueExpression::Parse;
    void Parse() override;
    ExprNodePtr DefaultValueNode(std::string_view str) override;
    bool Value() override;

    /// Parses, adds the trigger (a second time too) and listens to every key of the condition.
    void StartListening(const Trigger& onTrigger);
    /// Removes one copy of the trigger; with none left the condition stops listening.
    void StopListening(const Trigger& onTrigger);
    /// Removes every trigger; the condition goes on listening to its keys.
    void ClearListeners() { onTriggers.clear(); }
    /// The key listener: when the condition holds, calls every trigger with the key and the writer's messages.
    void OnKeyChange(const std::string& key, const GameContext::Messages& messages);

    /// The value of one node of the tree: an empty value, a bool, an int, a float, a text or a record.
    engine::Value EvalGameContextExpression(const ExprNode& node);

    /// Every operand in text order, quotes included.
    const std::vector<std::string>& Values() const { return values; }
    /// The operands read as keys, in order, repeats included.
    const std::vector<std::string>& GameContextKeys() const { return gameContextKeys; }
    std::size_t TriggerCount() const { return onTriggers.size(); }

private:
    ExprNodePtr CallOperand(std::string_view str);

    std::vector<std::string> gameContextKeys;
    std::vector<std::string> values;
    std::vector<Trigger> onTriggers;
    // How each key leaf and call leaf reads its value.
    std::unordered_map<const ExprNode*, std::function<engine::Value(GameContext&)>> readers;
};
