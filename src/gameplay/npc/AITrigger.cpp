/*
 * Turns a spawn row's rule text into trigger objects and tells which of them is due. Init parses
 * the rules and resets the clocks, which live on the row; Update then advances them, Notify starts
 * the one for notified items, and NextAITrigger returns the first due rule in text order. Asking
 * does not spend a rule, so the caller has to call Triggered on it once its action went through. A
 * clock below zero is stopped, and event clocks begin that way, so one must be set to zero or more
 * before its rule can fall due. Conditions over the game context use no clock: a listener sets a
 * flag that the next query reads.
 */
#include "gameplay/npc/AITrigger.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <string_view>

#include "core/Logger.h"
#include "data/context/GameContextBoolExpression.h"
#include "data/records/SpawnInfo.h"

namespace {

// Keeps empty pieces, so n separators give n + 1 parts and even an empty text gives one; callers
// may therefore read element 0 unchecked.
std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = text.find(separator, start);
        parts.emplace_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) return parts;
        start = at + 1;
    }
}

/// Seconds as written, whole or not ("0", "45", "1.5"), with an optional sign; anything else is the unlimited
/// time, which no mission lasts. A rule written for a second and a half must wait just that, not for ever.
float SecondsOr9999(std::string_view text) {
    // from_chars accepts a minus but no plus, so the plus is dropped first: "+45" reads as 45.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    // Digits and a point only, after the sign: no exponent, no "inf" or "nan", no blanks.
    const std::size_t sign = !text.empty() && text.front() == '-' ? 1 : 0;
    if (text.find_first_not_of("0123456789.", sign) != std::string_view::npos) return SpawnInfo::TIME_UNLIMIT;
    float value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    // The end check catches text that starts well and then goes on: in "1.2.3" the number stops
    // after "1.2". Empty text fails with an error code instead.
    if (error != std::errc() || end != text.data() + text.size()) return SpawnInfo::TIME_UNLIMIT;
    return value;
}

/// "True" or "False" in any case with blanks around; anything else counts as the default, a once rule.
bool ReadOnce(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    std::string lower(text);
    // The lambda takes an unsigned char because tolower is undefined for negative char values.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return lower != "false";
}

// Looks for the two-character operators only; a single "<" or ">" does not make a condition.
bool IsCondition(const std::string& when) {
    for (const char* op : {"==", "<=", ">=", "!="}) {
        if (when.find(op) != std::string::npos) return true;
    }
    return false;
}

}  // namespace

bool AbsAITrigger::IsTriggerable(const SpawnInfo&) const {
    return Pending();
}

std::string AbsAITrigger::ActionName() const {
    return aiAction.substr(0, aiAction.find(SpawnInfo::SPLIT_TARGET));
}

std::string AbsAITrigger::ActionParameter() const {
    // Cuts at the first separator only, so "RunTo:a:b" has the parameter "a:b".
    const std::size_t colon = aiAction.find(SpawnInfo::SPLIT_TARGET);
    return colon == std::string::npos ? aiAction : aiAction.substr(colon + 1);
}

// A notification or an event of the row shuts out time rules, even those already due. The
// comparison is strict, so a rule for 0 seconds waits until Update has moved the clock once.
bool AITimeTrigger::IsTriggerable(const SpawnInfo& spawnInfo) const {
    return Pending() && spawnInfo.generateTime > targetGenerateTime && spawnInfo.notifyTime < 0 &&
           !spawnInfo.eventTriggered;
}

// The clock stands at -1 until Notify, so even a target of 0 cannot be met before the item is
// notified.
bool AINotifyTrigger::IsTriggerable(const SpawnInfo& spawnInfo) const {
    return Pending() && spawnInfo.notifyTime > targetNotifyTime;
}

bool AICustomEventTrigger::IsTriggerable(const SpawnInfo& spawnInfo) const {
    // A rule written without seconds carries TIME_UNLIMIT and is never due by the clock; it has to
    // be found by its event name instead.
    if (eventTime > SpawnInfo::TIME_UNLIMIT - 1 || !Pending()) return false;
    const auto clock = spawnInfo.eventTimes.find(eventKey);
    return clock != spawnInfo.eventTimes.end() && clock->second > eventTime;
}

AIGameContextTrigger::~AIGameContextTrigger() {
    // The expressions are shared for the whole run; a rule that goes must not stay among their listeners.
    if (listening && eventExp) {
        // Passes the plain pointer because shared_from_this throws in a destructor, when no owner
        // is left.
        eventExp->StopListening(GameContextBoolExpression::Trigger(this, &AIGameContextTrigger::OnEvent));
    }
}

bool AIGameContextTrigger::IsTriggerable(const SpawnInfo&) const {
    return Pending() && eventTriggered;
}

void AIGameContextTrigger::Triggered() {
    AbsAITrigger::Triggered();
    // The flag is never cleared here, so further events would tell the rule nothing new.
    StopListening();
}

// Only notes the event. The action waits for the next query and does not run inside the write that
// caused it.
void AIGameContextTrigger::OnEvent(const std::string&, const GameContext::Messages&) {
    eventTriggered = true;
}

void AIGameContextTrigger::StartListening() {
    if (!eventExp || listening) return;
    // shared_from_this needs an owning shared_ptr, so this cannot be called from the constructor;
    // NewAITrigger calls it on the finished rule.
    eventExp->StartListening(GameContextBoolExpression::Trigger(shared_from_this(), &AIGameContextTrigger::OnEvent));
    listening = true;
}

void AIGameContextTrigger::StopListening() {
    if (!eventExp || !listening) return;
    eventExp->StopListening(GameContextBoolExpression::Trigger(this, &AIGameContextTrigger::OnEvent));
    listening = false;
}

std::shared_ptr<AbsAITrigger> AITriggers::NewAITrigger(const std::string& aiTriggerStr) {
    const std::vector<std::string> parts = Split(aiTriggerStr, SpawnInfo::SPLIT_EVENT_ACTION);
    if (parts.size() < 2) return nullptr;
    const std::string& when = parts[0];
    std::shared_ptr<AbsAITrigger> trigger;
    // The order of the tests matters: a condition is recognised first, so a key that happens to
    // contain one of the prefixes is still read as a condition.
    if (IsCondition(when)) {
        auto condition = std::make_shared<AIGameContextTrigger>();
        try {
            condition->eventExp = &GameContextBoolExpression::Get(when);
        } catch (const std::exception& error) {
            // A condition that does not read never holds: the rule stays, never due, and the others still run.
            Logger::E("The rule condition \"" + when + "\" does not read: " + error.what());
        }
        trigger = condition;
    } else if (when.find(SpawnInfo::PREFIX_NOTIFY) != std::string::npos) {
        auto notify = std::make_shared<AINotifyTrigger>();
        std::string seconds = when;
        for (std::size_t at; (at = seconds.find(SpawnInfo::PREFIX_NOTIFY)) != std::string::npos;) seconds.erase(at, 2);
        notify->targetNotifyTime = SecondsOr9999(seconds);
        trigger = notify;
    } else if (when.find(SpawnInfo::PREFIX_EVENT) != std::string::npos) {
        auto event = std::make_shared<AICustomEventTrigger>();
        const std::vector<std::string> pieces = Split(when, SpawnInfo::SPLIT_EVENT_TIME);
        // The key keeps its prefix: "E_Talk+2" gives the key "E_Talk" and 2 seconds.
        event->eventKey = pieces[0];
        event->eventTime = pieces.size() > 1 ? SecondsOr9999(pieces[1]) : float(SpawnInfo::TIME_UNLIMIT);
        trigger = event;
    } else {
        auto time = std::make_shared<AITimeTrigger>();
        time->targetGenerateTime = SecondsOr9999(when);
        trigger = time;
    }
    trigger->aiEvent = when;
    trigger->aiAction = parts[1];
    trigger->once = parts.size() == 3 ? ReadOnce(parts[2]) : true;
    // Listening starts last, so no event can reach a half-filled rule.
    if (auto* condition = dynamic_cast<AIGameContextTrigger*>(trigger.get())) condition->StartListening();
    return trigger;
}

void AITriggers::Init(SpawnInfo& spawnInfo) {
    // The rules of an earlier wake-up stop listening as they go.
    aiTriggers.clear();
    spawnInfo.eventTimes.clear();
    for (const std::string& entry : Split(spawnInfo.ai_triggers, SpawnInfo::SPLIT_TRIGGERS)) {
        std::shared_ptr<AbsAITrigger> trigger = NewAITrigger(entry);
        if (!trigger) continue;
        if (auto* event = dynamic_cast<AICustomEventTrigger*>(trigger.get()))
            spawnInfo.eventTimes[event->eventKey] = -1;
        if (dynamic_cast<AINotifyTrigger*>(trigger.get())) spawnInfo.canNotify = true;
        aiTriggers.push_back(std::move(trigger));
    }
    spawnInfo.keys.clear();
    for (const auto& [key, clock] : spawnInfo.eventTimes) spawnInfo.keys.push_back(key);
    spawnInfo.generateTime = 0;
    spawnInfo.notifyTime = -1;
    parsed = true;
}

void AITriggers::Update(SpawnInfo& spawnInfo, float dt) {
    if (spawnInfo.generateTime >= 0) spawnInfo.generateTime += dt;
    if (spawnInfo.notifyTime >= 0) spawnInfo.notifyTime += dt;
    for (auto& [key, clock] : spawnInfo.eventTimes) {
        if (clock >= 0) clock += dt;
    }
}

void AITriggers::Notify(SpawnInfo& spawnInfo) {
    // Covers both -1 and a clock that has barely started; once past 0.01 seconds, further
    // notifications do not restart it.
    if (spawnInfo.canNotify && spawnInfo.notifyTime <= 0.01f) spawnInfo.notifyTime = 0;
}

// The list keeps ownership, so the pointer is good only until the next Init.
AbsAITrigger* AITriggers::NextAITrigger(const SpawnInfo& spawnInfo) const {
    for (const auto& trigger : aiTriggers) {
        if (trigger->IsTriggerable(spawnInfo)) return trigger.get();
    }
    return nullptr;
}

// Compares the text alone: a rule that is spent or not yet due is returned too.
AbsAITrigger* AITriggers::FindAITriggerByEvent(const std::string& aiEvent) const {
    for (const auto& trigger : aiTriggers) {
        if (trigger->aiEvent == aiEvent) return trigger.get();
    }
    return nullptr;
}

std::vector<std::shared_ptr<AbsAITrigger>> AITriggers::FindAITriggersByEvent(const std::string& aiEvent) const {
    // Shared pointers keep the found rules alive even if an action run by the caller leads to
    // another Init.
    std::vector<std::shared_ptr<AbsAITrigger>> found;
    for (const auto& trigger : aiTriggers) {
        if (trigger->aiEvent == aiEvent) found.push_back(trigger);
    }
    return found;
}
