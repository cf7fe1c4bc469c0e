#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/context/GameContext.h"

class SpawnInfo;
class GameContextBoolExpression;

/// One rule of a spawn row's script: a happening (`aiEvent`, the text before the first '-') and what to do
/// then (`aiAction`). A rule is pending until `Triggered` spends it; a rule written with "False" is never spent.
class AbsAITrigger {
public:
    virtual ~AbsAITrigger() = default;

    std::string aiEvent;
    std::string aiAction;
    bool once = true;
    bool triggered = false;
    /// Set while the rule's action is being carried out, so that an event it sends back cannot fire it again.
    bool firing = false;

    /// Whether the rule has fallen due by the row's clocks.
    virtual bool IsTriggerable(const SpawnInfo& spawnInfo) const;
    /// Spends the rule.
    virtual void Triggered() { triggered = true; }

    /// The action's name, before the first ':'.
    std::string ActionName() const;
    /// The action's parameter, after the first ':'; the whole action when it has none.
    std::string ActionParameter() const;

protected:
    bool Pending() const { return !(once && triggered); }
};

/// Seconds since wake-up, while the item has not been notified and no event of its row has arrived.
class AITimeTrigger : public AbsAITrigger {
public:
    float targetGenerateTime = 0;
    bool IsTriggerable(const SpawnInfo& spawnInfo) const override;
};

/// "N_" seconds since the item was first notified.
class AINotifyTrigger : public AbsAITrigger {
public:
    float targetNotifyTime = 0;
    bool IsTriggerable(const SpawnInfo& spawnInfo) const override;
};

/// "E_" name, fired when that event arrives, or with "+" seconds that long after its first arrival.
class AICustomEventTrigger : public AbsAITrigger {
public:
    std::string eventKey;
    float eventTime = 0;
    bool IsTriggerable(const SpawnInfo& spawnInfo) const override;
};

/// A condition over the player's game context: due once it has held on a write of one of its keys.
class AIGameContextTrigger : public AbsAITrigger, public std::enable_shared_from_this<AIGameContextTrigger> {
public:
    ~AIGameContextTrigger() override;

    GameContextBoolExpression* eventExp = nullptr;
    bool eventTriggered = false;

    bool IsTriggerable(const SpawnInfo& spawnInfo) const override;
    void Triggered() override;
    void OnEvent(const std::string& key, const GameContext::Messages& messages);
    void StartListening();
    void StopListening();

private:
    bool listening = false;
};

/// The parsed rules of one spawn row and the clocks they read, which live on the row itself.
class AITriggers {
public:
    /// Parses the row's rules and restarts its clocks.
    void Init(SpawnInfo& spawnInfo);
    /// One rule, or none when the text is malformed (fewer than two parts).
    static std::shared_ptr<AbsAITrigger> NewAITrigger(const std::string& aiTriggerStr);

    /// Advances the clocks by `dt` seconds of game time.
    static void Update(SpawnInfo& spawnInfo, float dt);
    /// Starts the notify clock, once.
    static void Notify(SpawnInfo& spawnInfo);

    /// The first rule, in text order, that is due; none when none is.
    AbsAITrigger* NextAITrigger(const SpawnInfo& spawnInfo) const;
    /// The first rule written for exactly this event; none otherwise.
    AbsAITrigger* FindAITriggerByEvent(const std::string& aiEvent) const;
    /// Every rule written for exactly this event, in text order.
    std::vector<std::shared_ptr<AbsAITrigger>> FindAITriggersByEvent(const std::string& aiEvent) const;

    bool IsParsed() const { return parsed; }
    const std::vector<std::shared_ptr<AbsAITrigger>>& All() const { return aiTriggers; }

private:
    std::vector<std::shared_ptr<AbsAITrigger>> aiTriggers;
    bool parsed = false;
};
