#pragma once

#include <type_traits>

#include "core/messages/SwitchMessage.h"
#include "engine/base/Delegate.h"
#include "engine/scene/Script.h"
#include "framework/items/MessageType.h"

namespace engine {
class Animation;
class Rigidbody;
class Transform;
template <class T>
class TypeBuilder;
}  // namespace engine

/// What receives item messages.
class IMessageHandler {
public:
    virtual ~IMessageHandler() = default;

    /// Delivers a message and answers with the switch's result, or an empty value when no case answered.
    virtual engine::Value HandleValue(IMessageHandler* source, MessageType messageType, const Args* messages) = 0;

    /// Delivers a message and answers as a `T`: the default of `T` when no case answered with one.
    template <class T>
    T Handle(IMessageHandler* source, MessageType messageType, const Args* messages) {
        engine::Value result = HandleValue(source, messageType, messages);
        if constexpr (std::is_same_v<T, engine::Value>) {
            return result;
        } else {
            return result.Is<T>() ? result.As<T>() : T{};
        }
    }
};

/// The base of everything that takes hits, contacts and notifications: weapons, bullets, people, cars, props,
/// the player. Items talk with item messages, a kind and an argument array, sent to the receiver's `Handle`;
/// each subclass picks the cases it understands in `OnMessage`, most derived first, then calls its base.
class AbsItem : public engine::Script, public IMessageHandler {
public:
    enum class Group { Item = 0, Scene = 1, ManBad = 2, ManGood = 3, Player = 4 };
    using HandleListener = engine::Delegate<void(AbsItem*, IMessageHandler*, MessageType, const Args*)>;
    using Switch = SwitchMessage<MessageType, engine::Value>;

    /// Set on the scene object.
    Group group = Group::Item;
    /// Hears every message before the cases do; nothing in the game subscribes.
    engine::Event<AbsItem*, IMessageHandler*, MessageType, const Args*> handleListener;

    /// Caches the object's parts.
    void OnCreate() override;

    /// Delivers a message; errors reach the sender.
    engine::Value HandleValue(IMessageHandler* source, MessageType messageType, const Args* messages) override;
    using IMessageHandler::Handle;
    /// Delivers a message that needs no answer: whatever the receiving side raises is logged and goes no
    /// further.
    void Handle(IMessageHandler* source, MessageType messageType, const Args* messages);
    void Handle(IMessageHandler* source, MessageType messageType, const Args& messages) {
        Handle(source, messageType, &messages);
    }

    // The engine's contacts and overlaps become messages to the other object's item, with this item as the
    // source: OnCollisionEnter and OnCollisionExit carry the `engine::Contact`, OnTriggerEnter and
    // OnTriggerExit the other `engine::Ref<engine::Collider>`. Both sides hear of a contact, each from the other.
    void OnContactEnter(const engine::Contact& contact) override;
    void OnContactExit(const engine::Contact& contact) override;
    void OnOverlapEnter(engine::Collider& other) override;
    void OnOverlapExit(engine::Collider& other) override;

    /// Tells the other object's item of a contact or an overlap begun or ended, with this item as the source;
    /// an object without an item hears nothing.
    void OnContactBegin(engine::GameObject* other, const engine::Value& contact);
    void OnContactEnd(engine::GameObject* other, const engine::Value& contact);
    void OnOverlapBegin(engine::GameObject* other, const engine::Value& collider);
    void OnOverlapEnd(engine::GameObject* other, const engine::Value& collider);

    static void Reflect(engine::TypeBuilder<AbsItem>& type);

protected:
    /// The subclass's cases; empty here.
    virtual void OnMessage(IMessageHandler* source, Switch& message, const Args* messages);

    engine::Transform* _transform = nullptr;
    engine::Rigidbody* _rigidbody = nullptr;
    engine::Animation* _animation = nullptr;

private:
    void Tell(engine::GameObject* other, MessageType messageType, const engine::Value& argument);
};

/// The base of the controllers: the player, the mission, the people and the cars.
class AbsController : public AbsItem {
public:
    static void Reflect(engine::TypeBuilder<AbsController>& type);
};
