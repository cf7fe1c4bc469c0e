#pragma once

#include <cstdint>
#include <string>

#include "engine/base/Delegate.h"
#include "engine/scene/Script.h"
#include "engine/scene/TypeBuilder.h"

/// The receiving end of the host's messages, on the scene object "OrrinHandler": it parses each message's
/// text and raises it again as a typed event. Rewarded videos have their own receiver.
class OrrinHandler : public engine::Script {
public:
    /// What the host's "Handle" message reports of the app's life.
    enum class Message { onCreate = 0, onStart, onResume, onPause, onStop, onDestroy, onFullScreenClosed };

    engine::Event<Message> onHandle;
    engine::Event<int> onPurchaseSuccess;
    engine::Event<std::int64_t> onGetServerTime;
    engine::Event<const std::string&> onClaim;

    /// Keep the object across scene loads.
    bool IsDontDestroy = false;
    /// A second copy takes its whole object with it.
    bool IsDestroyGameObject = false;

    /// The registered receiver; found on, or added to, the object "OrrinHandler" when there is none.
    static OrrinHandler& Instance();
    static OrrinHandler* TryInstance();

    void Clear();

    // The host's messages. A text that does not parse throws, and no event is raised.
    void Handle(const std::string& text);
    void PurchaseSuccess(const std::string& text);
    void GetServerTime(const std::string& text);
    void Claim(const std::string& text);

    /// A value's exact name, or its number.
    static Message GetMessage(const std::string& text);

    void OnCreate() override;

    static void Reflect(engine::TypeBuilder<OrrinHandler>& type);
};
