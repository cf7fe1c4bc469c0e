/*
 * Gives routed access to the player's key-value state and to the shared condition expressions. The
 * four state actions read the key from slot 0, turn the runtime type tag into a compile-time type
 * through WithType, and call the matching GameContext template; setters take the value from slot
 * 1. The two listening actions hand slot 0 as the expression text and slot 1 as the trigger to the
 * provider's static methods. No action holds a reference to the provider, since the state is
 * reached through GameContext::Instance and GameContextBoolExpression::Get.
 */
#include "framework/providers/GameContextProvider.h"

#include <string>

#include "core/Errors.h"
#include "data/context/GameContext.h"
#include "data/context/GameContextBoolExpression.h"

namespace {

using Trigger = GameContextBoolExpression::Trigger;

/// Calls `f` with a value of the routed type: the stores hold ints, floats, bools and texts.
template <class F>
engine::Value WithType(TypeArgs types, F&& f) {
    // The argument handed to `f` only carries its type; the callbacks here do not read its value.
    // For example, a tag of typeid(float) calls f(float{}), the lambda's T becomes float, and a
    // setter ends in the float form of SetKvPref. The match is exact, so double or long reaches
    // the throw.
    const std::type_index type = types[0];
    if (type == typeid(int)) return f(int{});
    if (type == typeid(float)) return f(float{});
    if (type == typeid(bool)) return f(bool{});
    if (type == typeid(std::string)) return f(std::string{});
    throw InvalidCastError(std::string("the player's state holds no ") + type.name());
}

class GameContextPrefSetAction : public IAction_Void_1 {
public:
    void Act(TypeArgs types, const Args& data) override {
        const std::string key = data.at(0).As<std::string>();
        WithType(types, [&](auto typed) {
            using T = decltype(typed);
            GameContext::Instance().SetKvPref<T>(key, data.at(1).As<T>(), {});
            // WithType returns a Value from each branch, so a setter answers an empty one, which
            // Act discards.
            return engine::Value();
        });
    }
};

class GameContextPrefGetAction : public IAction_Result_1 {
public:
    engine::Value ActWithResult(TypeArgs types, const Args& data) override {
        const std::string key = data.at(0).As<std::string>();
        return WithType(types, [&](auto typed) {
            using T = decltype(typed);
            // The result is boxed from a T, the type the caller routed with.
            return engine::Value(GameContext::Instance().GetKvPref<T>(key));
        });
    }
};

class GameContextMemSetAction : public IAction_Void_1 {
public:
    void Act(TypeArgs types, const Args& data) override {
        const std::string key = data.at(0).As<std::string>();
        WithType(types, [&](auto typed) {
            using T = decltype(typed);
            GameContext::Instance().SetKv<T>(key, data.at(1).As<T>(), {});
            return engine::Value();
        });
    }
};

class GameContextMemGetAction : public IAction_Result_1 {
public:
    engine::Value ActWithResult(TypeArgs types, const Args& data) override {
        const std::string key = data.at(0).As<std::string>();
        return WithType(types, [&](auto typed) {
            using T = decltype(typed);
            return engine::Value(GameContext::Instance().GetKv<T>(key));
        });
    }
};

class GameContextExpStartListeningAction : public IAction_Void_0 {
public:
    void Act(const Args& data) override {
        GameContextProvider::StartListening(data.at(0).As<std::string>(), data.at(1).As<Trigger>());
    }
};

/// Removes the trigger and then every other trigger of the same text: all its users stop hearing it.
class GameContextExpStopListeningAction : public IAction_Void_0 {
public:
    void Act(const Args& data) override {
        GameContextProvider::StopListening(data.at(0).As<std::string>(), data.at(1).As<Trigger>());
    }
};

}  // namespace

void GameContextProvider::StartListening(const std::string& expressionStr,
                                         const GameContextBoolExpression::Trigger& onTrigger) {
    GameContextBoolExpression::Get(expressionStr).StartListening(onTrigger);
}

void GameContextProvider::StopListening(const std::string& expressionStr,
                                        const GameContextBoolExpression::Trigger& onTrigger) {
    // Taken by reference so that both calls below act on the shared expression and not on a copy.
    GameContextBoolExpression& expression = GameContextBoolExpression::Get(expressionStr);
    // With every trigger gone, removing this one also withdraws the key listeners: nothing hears the text.
    expression.ClearListeners();
    expression.StopListening(onTrigger);
}

void GameContextProvider::RegisterActions() {
    RegisterAction(GAMECONTEXT_SET_PREF, std::make_shared<GameContextPrefSetAction>());
    RegisterAction(GAMECONTEXT_GET_PREF, std::make_shared<GameContextPrefGetAction>());
    RegisterAction(GAMECONTEXT_SET_MEM, std::make_shared<GameContextMemSetAction>());
    RegisterAction(GAMECONTEXT_GET_MEM, std::make_shared<GameContextMemGetAction>());
    RegisterAction(GAMECONTEXT_EXP_STARTLISTENING, std::make_shared<GameContextExpStartListeningAction>());
    RegisterAction(GAMECONTEXT_EXP_STOPLISTENING, std::make_shared<GameContextExpStopListeningAction>());
}
