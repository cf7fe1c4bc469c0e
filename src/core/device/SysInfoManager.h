#pragma once

#include <functional>

#include "engine/base/Math.h"

/// What the tier rule needs to know of the device.
struct DeviceFacts {
    /// The OS version number the host reports: 12 before it has answered, 20 when asking it fails.
    int osVersion = 20;
    int screenWidth = 0;
    int screenHeight = 0;
    /// Dots per inch; 0 when the platform does not say.
    float dpi = 0;
};

/// How capable the device is, decided once per run at the first query: an old OS with a small screen is Low,
/// an older OS with a screen wider than 1280 pixels Mid, every other device High. Quality-dependent code picks its
/// variants by it.
class SysInfoManager {
public:
    enum class SysLevel { Low = 0, Mid = 1, High = 2 };

    /// Where the facts come from; the platform bridge installs its own. Without one, the host is taken as
    /// unreachable (version 20), which gives High.
    static void SetDeviceFacts(std::function<DeviceFacts()> source);
    static DeviceFacts Facts();

    static SysLevel GetSysLevel();
    static bool IsSysLevelHigh() { return GetSysLevel() == SysLevel::High; }
    static bool IsSysLevelMid() { return GetSysLevel() == SysLevel::Mid; }
    static bool IsSysLevelHighOrMid() { return GetSysLevel() != SysLevel::Low; }
    /// The tier rule, applied to the current facts.
    static void Init();
    /// Forgets the decision, so that the next query decides again.
    static void Reset();

private:
    static inline bool sInited = false;
    static inline SysLevel sSysLevel = SysLevel::Low;
};

/// The screen's density and simple screen-fraction arithmetic.
class ScreenHelper {
public:
    /// Dots per inch, or 160 when the platform reports 0.
    static float GetDpi();
    static float GetWidth(float percent);
    static float GetHeight(float percent);
    /// The column and row of the cell holding the point when the screen is cut into `xCount` by `yCount`.
    static engine::Vec2 PartOfScreen(float x, float y, int xCount, int yCount);
    static engine::Vec2 PartOfScreen(engine::Vec2 point, int xCount, int yCount) {
        return PartOfScreen(point.x, point.y, xCount, yCount);
    }
    static engine::Vec2 PartOfScreen(engine::Vec2 point, engine::Vec2 counts) {
        return PartOfScreen(point.x, point.y, int(counts.x), int(counts.y));
    }
    static engine::Vec2 PartOfScreen(float x, float y, engine::Vec2 counts) {
        return PartOfScreen(x, y, int(counts.x), int(counts.y));
    }
};
