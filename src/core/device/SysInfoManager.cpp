/*
 * Answers questions about the device from one replaceable callback. The tier is worked out at the
 * first query and then kept, while screen sizes and density are read through the callback at each
 * call. A source installed later therefore changes the screen figures at once, but the tier only
 * after `Reset` or a direct `Init`.
 */
#include "core/device/SysInfoManager.h"

#include <cmath>

namespace {

// Being local to the function, the callback is constructed on first use, so another static
// initialiser can already install one.
std::function<DeviceFacts()>& Source() {
    static std::function<DeviceFacts()> source;
    return source;
}

}  // namespace

void SysInfoManager::SetDeviceFacts(std::function<DeviceFacts()> source) {
    Source() = std::move(source);
}

DeviceFacts SysInfoManager::Facts() {
    return Source() ? Source()() : DeviceFacts{};
}

SysInfoManager::SysLevel SysInfoManager::GetSysLevel() {
    if (!sInited) {
        sInited = true;
        Init();
    }
    return sSysLevel;
}

void SysInfoManager::Init() {
    const DeviceFacts facts = Facts();
    sSysLevel = SysLevel::High;
    // Low is tested first: version 11 at 1920 by 480 meets both conditions and ends Low.
    if (facts.osVersion <= 11 && (facts.screenWidth < 855 || facts.screenHeight <= 480)) {
        sSysLevel = SysLevel::Low;
    } else if (facts.osVersion <= 21 && facts.screenWidth > 1280) {
        // An older system driving a large screen has more pixels to fill than it has power for.
        sSysLevel = SysLevel::Mid;
    }
}

void SysInfoManager::Reset() {
    sInited = false;
    sSysLevel = SysLevel::Low;
}

float ScreenHelper::GetDpi() {
    const float dpi = SysInfoManager::Facts().dpi;
    return dpi == 0 ? 160 : dpi;
}

float ScreenHelper::GetWidth(float percent) {
    return float(SysInfoManager::Facts().screenWidth) * percent;
}

float ScreenHelper::GetHeight(float percent) {
    return float(SysInfoManager::Facts().screenHeight) * percent;
}

// On 1280 by 720 cut into 4 by 2, cells are 320 by 360, so (700, 400) gives (2, 1). The counts
// must not be zero, as they divide integers.
engine::Vec2 ScreenHelper::PartOfScreen(float x, float y, int xCount, int yCount) {
    const DeviceFacts facts = SysInfoManager::Facts();
    const int cellWidth = facts.screenWidth / xCount;
    const int cellHeight = facts.screenHeight / yCount;
    return {std::trunc(x / float(cellWidth)), std::trunc(y / float(cellHeight))};
}
