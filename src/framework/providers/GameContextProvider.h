#pragma once

#include "data/context/GameContext.h"
#include "data/context/GameContextBoolExpression.h"
#include "framework/router/Providers.h"

#include <string>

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

    // The player's state, written with no messages.
    template <class T>
    static void SetKvPref(const std::string& key, const T& value) {
        GameContext::Instance().SetKvPref<T>(key, value, {});
    }
    template <class T>
    static T GetKvPref(const std::string& key) {
        return GameContext::Instance().GetKvPref<T>(key);
    }
    template <class T>
    static void SetKvMem(const std::string& key, const T& value) {
        GameContext::Instance().SetKv<T>(key, value, {});
    }
    template <class T>
    static T GetKvMem(const std::string& key) {
        return GameContext::Instance().GetKv<T>(key);
    }
    /// Adds the trigger to the shared condition of the text.
    static void StartListening(const std::string& expressionStr, const GameContextBoolExpression::Trigger& onTrigger);
    /// Removes the trigger and every other trigger of the text, and stops the condition listening.
    static void StopListening(const std::string& expressionStr, const GameContextBoolExpression::Trigger& onTrigger);

protected:
    void RegisterActions() override;
};
