#pragma once

#include <memory>
#include <string>

#include "ui/states/WidgetHolder.h"

class WeaponInfo;

/// The weapon detail part that four screens embed as "main_weapon_detail": the weapon's name and rating, six
/// stat rows with a number and two bars (what the weapon can reach or gains next, and what it has now), and
/// the paint installed on it. The shown weapon is shared by every instance: the screen that refreshes last
/// decides it. On the main screen its arrows step through the equipped weapon of each type.
class WeaponDetailHolder : public WidgetCompHolder {
public:
    static constexpr const char* kTemplate = "main_weapon_detail";
    static constexpr const char* sFormat1 = "{0}+[00ff00]{2}[-]/[aaaaaa]{1}[-]";
    static constexpr const char* sFormat2 = "{0}/[aaaaaa]{1}[-]";

    /// The weapon shown by the last refresh of any detail part.
    static inline std::shared_ptr<WeaponInfo> sWeaponInfo;

    /// A part for the screen of class `stateType`, placed at the offset and size.
    static std::shared_ptr<WeaponDetailHolder> Make(std::string stateType, engine::Vec2 offset, engine::Vec2 size);

    std::string stateType;

    using WidgetCompHolder::Reset;
    /// Shows the weapon: with `partName` set, what upgrading that part would add.
    void Reset(const std::shared_ptr<WeaponInfo>& wi, const std::string& partName, bool rotate, bool onlyGun,
               bool download);
    void OnClick(engine::GameObject* go) override;

private:
    bool IsMain() const { return stateType == "MainState"; }
    void FillStats(const std::string& partName);
    void FillPaint();
};
