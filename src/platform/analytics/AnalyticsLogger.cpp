/*
 * Turns calls about player actions into named events with text parameters and passes them through
 * Send to one replaceable service, held in a function-local static. While that service is empty,
 * Send writes the event as a line of the debug log instead, so the event methods work without any
 * set-up. Apart from the service no state is kept: events are not counted, merged or checked for
 * repeats, and calling twice reports twice. The event names and keys are literals of their own, so
 * renaming a method leaves what is reported unchanged.
 */
#include "platform/analytics/AnalyticsLogger.h"

#include "core/Logger.h"

namespace {

// Built empty on first use rather than at program start, so another static's initialiser may
// already call SetService or send an event.
AnalyticsLogger::Service& CurrentService() {
    static AnalyticsLogger::Service service;
    return service;
}

// Parameters follow the name in list order, with the values in quotes: Gold_Spent("a", "50") gives
// analytics: Gold_Spent gold_type="a" gold_count="50". Quotes inside a value are not escaped, so
// the line is for reading rather than parsing.
void LogEvent(const std::string& name, const AnalyticsLogger::Parameters& parameters) {
    std::string line = "analytics: " + name;
    for (const auto& [key, value] : parameters) line.append(" ").append(key).append("=\"").append(value).append("\"");
    Logger::D(line);
}

}  // namespace

// Exchanging hands the old service back to the caller, who can put it back later with a second
// call, even when it was empty.
AnalyticsLogger::Service AnalyticsLogger::SetService(Service service) {
    return std::exchange(CurrentService(), std::move(service));
}

// Runs the service on the caller's thread before returning, and lets its exceptions through. The
// event methods pass a temporary list, so a service that keeps parameters for later must copy
// them.
void AnalyticsLogger::Send(const std::string& name, const Parameters& parameters) {
    const auto& service = CurrentService();
    if (service) {
        service(name, parameters);
    } else {
        LogEvent(name, parameters);
    }
}

void AnalyticsLogger::LTO(const std::string& ltoId) {
    Send("LTO", {{"lto_id", ltoId}});
}

// The counts arrive as text and are passed on unparsed.
void AnalyticsLogger::Soccer(const std::string& buttonType, const std::string& mission1Count,
                             const std::string& mission2Count, const std::string& mission3Count,
                             const std::string& mission4Count) {
    Send("Soccer", {{"button_type", buttonType},
                    {"mission1_count", mission1Count},
                    {"mission2_count", mission2Count},
                    {"mission3_count", mission3Count},
                    {"mission4_count", mission4Count}});
}

// The caller decides between first and retry; nothing here remembers which missions were started.
void AnalyticsLogger::Mission_Retry_Start(const std::string& missionId) {
    Send("Mission_Retry_Start", {{"mission_id", missionId}});
}

void AnalyticsLogger::Mission_First_Start(const std::string& missionId) {
    Send("Mission_First_Start", {{"mission_id", missionId}});
}

void AnalyticsLogger::btn_MainPage(const std::string& buttonType) {
    Send("btn_MainPage", {{"button_type", buttonType}});
}

void AnalyticsLogger::btn_Mission(const std::string& buttonType) {
    Send("btn_Mission", {{"button_type", buttonType}});
}

void AnalyticsLogger::btn_Weapon(const std::string& buttonType) {
    Send("btn_Weapon", {{"button_type", buttonType}});
}

void AnalyticsLogger::btm_Result_Fail(const std::string& buttonType) {
    Send("btm_Result_Fail", {{"button_type", buttonType}});
}

void AnalyticsLogger::open_Vip(const std::string& buttonType) {
    Send("open_Vip", {{"button_type", buttonType}});
}

void AnalyticsLogger::Mission_First_Complete(const std::string& missionId) {
    Send("Mission_First_Complete", {{"mission_id", missionId}});
}

void AnalyticsLogger::Mission_Retry_Complete(const std::string& missionId) {
    Send("Mission_Retry_Complete", {{"mission_id", missionId}});
}

void AnalyticsLogger::Tutorial_Start(const std::string& tutorialType) {
    Send("Tutorial_Start", {{"tutorial_type", tutorialType}});
}

void AnalyticsLogger::Tutorial_Complete(const std::string& tutorialType) {
    Send("Tutorial_Complete", {{"tutorial_type", tutorialType}});
}

// Carries the type alone, while Gold_Spent adds a count; the cash events follow the same pattern.
void AnalyticsLogger::Gold_Out(const std::string& goldType) {
    Send("Gold_Out", {{"gold_type", goldType}});
}

void AnalyticsLogger::Gold_Spent(const std::string& goldType, const std::string& goldCount) {
    Send("Gold_Spent", {{"gold_type", goldType}, {"gold_count", goldCount}});
}

void AnalyticsLogger::Cash_Out(const std::string& cashType) {
    Send("Cash_Out", {{"cash_type", cashType}});
}

void AnalyticsLogger::Cash_Spent(const std::string& cashType, const std::string& cashCount) {
    Send("Cash_Spent", {{"cash_type", cashType}, {"cash_count", cashCount}});
}

void AnalyticsLogger::POWER_UP(const std::string& powerupType) {
    Send("POWER_UP", {{"powerup_type", powerupType}});
}

void AnalyticsLogger::Weapon(const std::string& weaponId) {
    Send("Weapon", {{"weapon_id", weaponId}});
}

void AnalyticsLogger::Achievement(const std::string& id) {
    Send("Achievement", {{"id", id}});
}

void AnalyticsLogger::Daily_Task(const std::string& id) {
    Send("Daily_Task", {{"id", id}});
}

void AnalyticsLogger::Daily_Reward(const std::string& id) {
    Send("Daily_Reward", {{"id", id}});
}

// Parameters are text, so the number is converted: 3 becomes "3". Level uses the same key, so the
// event name tells the two apart.
void AnalyticsLogger::VIP(int level) {
    Send("VIP", {{"level", std::to_string(level)}});
}

void AnalyticsLogger::Level(int level) {
    Send("Level", {{"level", std::to_string(level)}});
}

void AnalyticsLogger::Download_Start(const std::string& id) {
    Send("Download_Start", {{"id", id}});
}

void AnalyticsLogger::Download_Complete(const std::string& id) {
    Send("Download_Complete", {{"id", id}});
}

void AnalyticsLogger::btn_Play(const std::string& buttonType) {
    Send("btn_Play", {{"button_type", buttonType}});
}

void AnalyticsLogger::GuideInfo(const std::string& id, const std::string& buttonType) {
    Send("GuideInfo", {{"id", id}, {"button_type", buttonType}});
}

// Shares its three keys with Soccer, so a service must look at the event name before reading them.
void AnalyticsLogger::Easter(const std::string& buttonType, const std::string& mission1Count,
                             const std::string& mission2Count) {
    Send("Easter", {{"button_type", buttonType}, {"mission1_count", mission1Count}, {"mission2_count", mission2Count}});
}

void AnalyticsLogger::Paint_Buy(const std::string& buy) {
    Send("Paint_Buy", {{"buy", buy}});
}

void AnalyticsLogger::Paint_Refill(const std::string& refill) {
    Send("Paint_Refill", {{"refill", refill}});
}
