/*
 * Serves host calls from a table of functions keyed by name, filled once in the constructor. Call
 * looks the name up, runs the entry and hands back its value, and throws a HostError for a name
 * the table lacks. Results that come later, such as the time, a purchase or a video's end, are
 * posted as messages to named scene objects. Whatever the player has to see goes through
 * HostOverlay.
 */
#include "host/DesktopHost.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/app/PlayerPrefs.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/scene/Time.h"
#include "host/HostOverlay.h"

namespace {

// The index is tested before the type, so a short list is not read past its end. The type must
// match exactly as held: an int where text is expected throws. Surplus arguments are ignored.
template <class T>
T Argument(std::span<const engine::Value> arguments, std::size_t index, std::string_view method) {
    if (index >= arguments.size() || !arguments[index].Is<T>()) {
        throw engine::HostError("wrong arguments for the host's \"" + std::string(method) + "\"");
    }
    return arguments[index].As<T>();
}

engine::Value Nothing(std::span<const engine::Value>) {
    return {};
}

}  // namespace

DesktopHost::DesktopHost(std::filesystem::path dataDir) : dataDir(std::move(dataDir)) {
    // The value is captured by copy, since the stored function outlives the constructor.
    const auto answer = [](const engine::Value& value) {
        return [value](std::span<const engine::Value>) { return value; };
    };
    // Adverts never load here, and there is nothing to hide.
    for (const char* name : {"isFullScreenSmallIsReady", "isFullScreenSmallIsShowing", "isFullScreenShowing"}) {
        methods[name] = answer(engine::Value(false));
    }
    for (const char* name :
         {"showExitAds", "hideExitAds", "showAds", "hideAds", "showFeatureview", "showFeatureviewRect",
          "hideFeatureview", "setAdFree", "clearNotification", "showQuests", "updateQuest"}) {
        methods[name] = Nothing;
    }
    methods["getAndroidVersion"] = answer(engine::Value(kOsVersion));
    methods["isNetworkOk"] = answer(engine::Value(false));
    methods["getUuid"] = answer(engine::Value(std::string("desktop")));
    // `this->` is needed: the bare name means the constructor's parameter, which has already been
    // moved from. The captured `this` also ties the table to this object's address.
    methods["getStorageRoot"] = [this](std::span<const engine::Value>) {
        return engine::Value(this->dataDir.string());
    };
    methods["getTime"] = [](std::span<const engine::Value>) {
        // Whole seconds, rounded down and sent as text: 12.9 goes out as "12". The call itself
        // returns an empty value.
        const auto seconds = std::int64_t(std::floor(engine::Time::WallClock()));
        engine::SceneRuntime::Get().PostMessage("OrrinHandler", "GetServerTime",
                                                {engine::Value(std::to_string(seconds))});
        return engine::Value();
    };
    methods["showToast"] = [](std::span<const engine::Value> arguments) {
        HostOverlay::Instance().ShowToast(Argument<std::string>(arguments, 0, "showToast"));
        return engine::Value();
    };
    for (const char* name : {"rate", "moreGames"}) {
        methods[name] = [](std::span<const engine::Value>) {
            HostOverlay::Instance().ShowToast(kNoStore);
            return engine::Value();
        };
    }
    // Returns as soon as the sheet is up. The player's answer comes later, by message.
    methods["purchase"] = [this](std::span<const engine::Value> arguments) {
        Purchase(Argument<int>(arguments, 0, "purchase"));
        return engine::Value();
    };
    methods["isOrrinAdsReady"] = answer(engine::Value(true));
    methods["showOrrinAds"] = [](std::span<const engine::Value>) {
        // Capturing this reference by reference binds the runtime object itself, not the local
        // name, so the callbacks may run after this function has returned.
        auto& runtime = engine::SceneRuntime::Get();
        HostOverlay::Instance().PlayVideo(
            [&runtime] { runtime.PostMessage("_OrrinAds", "OrrinAdsStart", {engine::Value(std::string())}); },
            [&runtime] { runtime.PostMessage("_OrrinAds", "OrrinAdsFinish", {engine::Value(std::string())}); });
        return engine::Value();
    };
    methods["click"] = [](std::span<const engine::Value> arguments) {
        // Window pixels from the top left, as a picture of the screen shows them; the game counts from the
        // bottom left. Any whole number may come, so the sum is made in floats, where none overflows.
        const int x = Argument<int>(arguments, 0, "click");
        const int y = Argument<int>(arguments, 1, "click");
        // The half pixel aims at the pixel's centre, and the height turns the axis over: on a
        // screen 720 high, (10, 0) becomes (10.5, 719.5).
        const engine::Vec2 at{float(x) + 0.5f, float(engine::Screen::Height()) - float(y) - 0.5f};
        // The move goes first, so that the pointer is already at the spot when the press arrives.
        // The release follows at the same place, which makes it a click and not a drag.
        engine::Input::Post(engine::MouseMoveEvent{at});
        engine::Input::Post(engine::MouseButtonEvent{engine::MouseButton::Left, true, at});
        engine::Input::Post(engine::MouseButtonEvent{engine::MouseButton::Left, false, at});
        return engine::Value();
    };
}

engine::Value DesktopHost::Call(std::string_view method, std::span<const engine::Value> arguments) {
    // The map's transparent comparison takes the string_view as it is, without building a string.
    const auto found = methods.find(method);
    if (found == methods.end()) throw engine::HostError("the desktop host has no \"" + std::string(method) + "\"");
    return found->second(arguments);
}

// Cancelling has no callback: nothing is stored and no message is posted, so the game hears only
// of a confirmed purchase.
void DesktopHost::Purchase(int productId) {
    HostOverlay::Instance().AskToConfirm(
        "NO STORE HERE",
        "This game has no store on this computer, and no money is charged. Confirm to receive the pack anyway.",
        [productId] {
            // The pending grant is written first, so that a game killed now still grants it at the next start.
            engine::PlayerPrefs::SetInt(kPendingPurchaseKey, productId);
            engine::SceneRuntime::Get().PostMessage("OrrinHandler", "PurchaseSuccess",
                                                    {engine::Value(std::to_string(productId))});
        },
        {});
}
