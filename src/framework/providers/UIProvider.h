/*
 * Declares a provider that fills its action table while it is constructed.
 */
#pragma once

#include "framework/router/Providers.h"

class IUIManager;

/// The provider "PROVIDER_UI": moves between screens through the game's UI manager.
class UIProvider : public AbsProvider {
public:
    static constexpr const char* PROVIDER_UI = "PROVIDER_UI";
    static constexpr const char* ACTION_UI_NEXT = "ACTION_UI_NEXT";
    static constexpr const char* ACTION_UI_LAST = "ACTION_UI_LAST";
    static constexpr const char* ACTION_UI_CURRENT = "ACTION_UI_CURRENT";

    // The reference is bound before the body runs, as `RegisterActions` needs; an override in a
    // further subclass would not be reached from here.
    explicit UIProvider(IUIManager& uiManager) : uiManager(uiManager) { RegisterActions(); }

protected:
    void RegisterActions() override;

private:
    IUIManager& uiManager;
};
