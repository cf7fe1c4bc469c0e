#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/singletons/Singleton.h"

/// The one place that knows the names and parameter keys of the events the game reports about what the player
/// does. Each method builds its event and hands it to the analytics service, which on the desktop writes it to
/// the debug log and sends it nowhere.
class AnalyticsLogger : public Singleton<AnalyticsLogger> {
public:
    /// Parameter keys and values, in the order they were added.
    using Parameters = std::vector<std::pair<std::string, std::string>>;
    using Service = std::function<void(const std::string& name, const Parameters& parameters)>;

    /// Replaces the service; an empty one restores the debug log. Returns the one replaced.
    static Service SetService(Service service);

    void LTO(const std::string& ltoId);
    void Soccer(const std::string& buttonType, const std::string& mission1Count, const std::string& mission2Count,
                const std::string& mission3Count, const std::string& mission4Count);
    void Mission_Retry_Start(const std::string& missionId);
    void Mission_First_Start(const std::string& missionId);
    void btn_MainPage(const std::string& buttonType);
    void btn_Mission(const std::string& buttonType);
    void btn_Weapon(const std::string& buttonType);
    void btm_Result_Fail(const std::string& buttonType);
    void open_Vip(const std::string& buttonType);
    void Mission_First_Complete(const std::string& missionId);
    void Mission_Retry_Complete(const std::string& missionId);
    void Tutorial_Start(const std::string& tutorialType);
    void Tutorial_Complete(const std::string& tutorialType);
    void Gold_Out(const std::string& goldType);
    void Gold_Spent(const std::string& goldType, const std::string& goldCount);
    void Cash_Out(const std::string& cashType);
    void Cash_Spent(const std::string& cashType, const std::string& cashCount);
    void POWER_UP(const std::string& powerupType);
    void Weapon(const std::string& weaponId);
    void Achievement(const std::string& id);
    void Daily_Task(const std::string& id);
    void Daily_Reward(const std::string& id);
    void VIP(int level);
    void Level(int level);
    void Download_Start(const std::string& id);
    void Download_Complete(const std::string& id);
    void btn_Play(const std::string& buttonType);
    void GuideInfo(const std::string& id, const std::string& buttonType);
    void Easter(const std::string& buttonType, const std::string& mission1Count, const std::string& mission2Count);
    void Paint_Buy(const std::string& buy);
    void Paint_Refill(const std::string& refill);

private:
    static void Send(const std::string& name, const Parameters& parameters);
};
