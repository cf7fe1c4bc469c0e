#pragma once

#include "framework/router/Providers.h"

class IUIManager;

/// The provider "PROVIDER_UI" over the UI manager: "ACTION_UI_NEXT" moves forward to the screen named in the
/// first slot with the messages of the second, "ACTION_UI_LAST" goes back with the messages given, and
/// "ACTION_UI_CURRENT" answers the current screen.
///
/// The router keeps an action it has found once for as long as the process runs, while the manager is a scene
/// object that goes with its game and is made again by the next one. So the actions act on the manager that is
/// live when they run, never on the one that was live when they were made; with none, they do nothing and the
/// current screen is none.
class UIProvider : public AbsProvider {
public:
    static constexpr const char* PROVIDER_UI = "PROVIDER_UI";
    static constexpr const char* ACTION_UI_NEXT = "ACTION_UI_NEXT";
    static constexpr const char* ACTION_UI_LAST = "ACTION_UI_LAST";
    static constexpr const char* ACTION_UI_CURRENT = "ACTION_UI_CURRENT";

    UIProvider() { RegisterActions(); }

    /// The manager the actions reach now, or none.
    static IUIManager* LiveManager();

protected:
    void RegisterActions() override;
};
