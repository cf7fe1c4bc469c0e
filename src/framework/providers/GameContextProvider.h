#pragma once

#include "framework/router/Providers.h"

/// The provider "PROVIDER_GAMECONTEXT": the player's key-value state (in the preferences or in memory, as
/// ints, floats, bools or texts) and the listeners of the shared condition expressions.
class GameContextProvider : public AbsProvider {
public:
    static constexpr const char* PROVIDER_GAMECONTEXT = "PROVIDER_GAMECONTEXT";
    static constexpr const char* GAMECONTEXT_SET_PREF = "GAMECONTEXT_SET_PREF";
    static constexpr const char* GAMECONTEXT_GET_PREF = "GAMECONTEXT_GET_PREF";
    static constexpr const char* GAMECONTEXT_SET_MEM = "GAMECONTEXT_SET_MEM";
    static constexpr const char* GAMECONTEXT_GET_MEM = "GAMECONTEXT_GET_MEM";
    static constexpr const char* GAMECONTEXT_EXP_STARTLISTENING = "GAMECONTEXT_EXP_STARTLISTENING";
    static constexpr const char* GAMECONTEXT_EXP_STOPLISTENING = "GAMECONTEXT_EXP_STOPLISTENING";

    GameContextProvider() { RegisterActions(); }

protected:
    void RegisterActions() override;
};
