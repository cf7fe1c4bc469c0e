/*
 * Turns text messages into typed events and keeps track of the one registered receiver. `Reflect`
 * registers the message methods by name; each of them parses its text and raises the matching
 * event, or does nothing when that event has no listeners. `Instance` and `OnCreate` both set
 * `sInstance`, and either may come first.
 */
#include "platform/messages/OrrinHandler.h"

#include <array>
#include <stdexcept>

#include "engine/base/Text.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneRuntime.h"

namespace {

constexpr const char* kObjectName = "OrrinHandler";
// The order must match `Message`, since `GetMessage` turns a place in this list straight into a
// value: place 6 is `onFullScreenClosed`.
constexpr std::array<const char*, 7> kMessageNames = {"onCreate", "onStart",   "onResume",          "onPause",
                                                      "onStop",   "onDestroy", "onFullScreenClosed"};
engine::Ref<OrrinHandler> sInstance;

template <class T>
T ParseWhole(const std::string& text, const char* what) {
    // Parsed in 64 bits and then held to the range of `T`, so "3000000000" throws for an `int`
    // instead of being cut down to a wrong number.
    const auto value = engine::ParseInt64(text);
    if (!value || *value < std::int64_t(std::numeric_limits<T>::min()) ||
        *value > std::int64_t(std::numeric_limits<T>::max())) {
        throw std::invalid_argument(std::string(what) + " is no whole number: \"" + text + "\"");
    }
    return T(*value);
}

}  // namespace

OrrinHandler* OrrinHandler::TryInstance() {
    return sInstance.TryGet();
}

OrrinHandler& OrrinHandler::Instance() {
    if (OrrinHandler* live = sInstance.TryGet()) return *live;
    engine::GameObject* object = engine::SceneRuntime::Get().Find(kObjectName);
    const bool made = !object;
    if (made) object = engine::GameObject::Create(kObjectName).Get();
    auto* handler = object->GetComponent<OrrinHandler>();
    if (!handler) handler = object->AddComponent<OrrinHandler>();
    // The host's messages come in any scene, and those who listen subscribe once: one made on demand stays for
    // the run, or a purchase confirmed after the first scene change would reach nobody.
    if (made) object->KeepAcrossScenes();
    // Does not depend on `OnCreate` having run; if that comes later, it finds itself registered
    // and is not taken for a second copy.
    sInstance = engine::Ref<OrrinHandler>(handler);
    return *handler;
}

void OrrinHandler::OnCreate() {
    OrrinHandler* live = sInstance.TryGet();
    if (!live || live == this) {
        sInstance = engine::Ref<OrrinHandler>(this);
    } else {
        engine::SceneRuntime::Get().Destroy(IsDestroyGameObject ? static_cast<engine::Object*>(GetGameObject())
                                                                : static_cast<engine::Object*>(this));
        // Leaves before the object could be kept across scenes; the first receiver stays
        // registered.
        return;
    }
    if (IsDontDestroy) GetGameObject()->KeepAcrossScenes();
}

// Drops the listeners but not the registration, so messages are ignored until someone subscribes
// again.
void OrrinHandler::Clear() {
    onHandle.Clear();
    onPurchaseSuccess.Clear();
    onGetServerTime.Clear();
    onClaim.Clear();
}

OrrinHandler::Message OrrinHandler::GetMessage(const std::string& text) {
    for (std::size_t i = 0; i < kMessageNames.size(); ++i) {
        if (text == kMessageNames[i]) return Message(i);
    }
    // Names are tried first, then numbers: "onPause" and "3" give the same value.
    if (const auto number = engine::ParseInt(text)) return Message(*number);
    throw std::invalid_argument("\"" + text + "\" is no message of the host");
}

void OrrinHandler::Handle(const std::string& text) {
    // Tested before parsing, so without listeners even a malformed text passes silently instead of
    // throwing.
    if (onHandle.IsEmpty()) return;
    onHandle(GetMessage(text));
}

void OrrinHandler::PurchaseSuccess(const std::string& text) {
    if (onPurchaseSuccess.IsEmpty()) return;
    onPurchaseSuccess(ParseWhole<int>(text, "the product"));
}

void OrrinHandler::GetServerTime(const std::string& text) {
    if (onGetServerTime.IsEmpty()) return;
    // Kept at 64 bits, so times above 2147483647 get through.
    onGetServerTime(ParseWhole<std::int64_t>(text, "the server time"));
}

void OrrinHandler::Claim(const std::string& text) {
    if (onClaim.IsEmpty()) return;
    onClaim(text);
}

void OrrinHandler::Reflect(engine::TypeBuilder<OrrinHandler>& type) {
    // These strings are separate from the C++ names, so renaming a method does not change the name
    // it is registered under.
    type.Base<engine::Script>()
        .Field("IsDontDestroy", &OrrinHandler::IsDontDestroy)
        .Field("IsDestroyGameObject", &OrrinHandler::IsDestroyGameObject)
        .Method("Handle", &OrrinHandler::Handle)
        .Method("PurchaseSuccess", &OrrinHandler::PurchaseSuccess)
        .Method("GetServerTime", &OrrinHandler::GetServerTime)
        .Method("Claim", &OrrinHandler::Claim);
}
