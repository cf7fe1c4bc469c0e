#pragma once

#include "framework/router/Providers.h"

class IUIManager;

/// The provider "PROVIDER_UI" over the UI manager: "ACTION_UI_NEXT" moves forward to the screen named in the
/// first slot with the messages of the second, "ACTION_UI_LAST" goes back with the messages given, and
/// "ACTION_UI_CURRENT" answers the current screen.
class UIProvider : public AbsProvider {
public:
    static constexpr const char* PROVIDER_UI = "PROVIDER_UI";
    static constexpr const char* ACTION_UI_NEXT = "ACTION_UI_NEXT";
    static constexpr const char* ACTION_UI_LAST = "ACTION_UI_LAST";
    static constexpr const char* ACTION_UI_CURRENT = "ACTION_UI_CURRENT";

    explicit UIProvider(IUIManager& manager) : manager(manager) { RegisterActions(); }

protected:
    void RegisterActions() override;

private:
    IUIManager& manager;
};
