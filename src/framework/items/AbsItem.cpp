/*
 * Carries engine contacts and overlaps from one item to another as messages. An engine callback
 * finds the other object, `Tell` finds the item on it, and that item's `Handle` runs
 * `HandleValue`, where the listener and then the subclass's `OnMessage` see the message. The
 * answer travels back in the switch's `result`.
 */
#include "framework/items/AbsItem.h"

#include <exception>

#include "core/Logger.h"
#include "engine/animation/Animation.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TypeBuilder.h"
#include "framework/items/MessageHelper.h"

void AbsItem::OnCreate() {
    // Parts that are already set are kept. The body and the animation stay null on an object that
    // has none, so check them before use.
    if (!_transform) _transform = GetGameObject()->GetTransform();
    if (!_rigidbody) _rigidbody = GetGameObject()->GetComponent<engine::Rigidbody>();
    if (!_animation) _animation = GetGameObject()->GetComponent<engine::Animation>();
}

void AbsItem::OnContactEnter(const engine::Contact& contact) {
    OnContactBegin(contact.GetGameObject(), contact);
}

void AbsItem::OnContactExit(const engine::Contact& contact) {
    OnContactEnd(contact.GetGameObject(), contact);
}

void AbsItem::OnOverlapEnter(engine::Collider& other) {
    // The collider belongs to the object being told, so the receiver gets its own collider and
    // learns who touched it from `source`.
    OnOverlapBegin(other.GetGameObject(), engine::Ref<engine::Collider>(&other));
}

void AbsItem::OnOverlapExit(engine::Collider& other) {
    OnOverlapEnd(other.GetGameObject(), engine::Ref<engine::Collider>(&other));
}

engine::Value AbsItem::HandleValue(IMessageHandler* source, MessageType messageType, const Args* messages) {
    if (!handleListener.IsEmpty()) handleListener(this, source, messageType, messages);
    Switch message = MessageHelper::OnMessage(messageType, messages);
    // The switch goes by reference, so the case that answers fills the `result` returned below. If
    // no case answers `GetShotInfo`, the caller gets an empty value.
    OnMessage(source, message, messages);
    return message.result;
}

void AbsItem::Handle(IMessageHandler* source, MessageType messageType, const Args* messages) {
    try {
        HandleValue(source, messageType, messages);
    } catch (const std::exception& error) {
        Logger::E(error);
    } catch (...) {
        Logger::E(std::current_exception());
    }
}

void AbsItem::OnMessage(IMessageHandler*, Switch&, const Args*) {}

void AbsItem::Tell(engine::GameObject* other, MessageType messageType, const engine::Value& argument) {
    AbsItem* item = other ? other->GetComponent<AbsItem>() : nullptr;
    if (!item) return;
    // The array lives only for this call; a receiver that needs the argument later must copy it.
    const Args messages{argument};
    item->Handle(this, messageType, &messages);
}

void AbsItem::OnContactBegin(engine::GameObject* other, const engine::Value& contact) {
    Tell(other, MessageType::OnCollisionEnter, contact);
}

void AbsItem::OnContactEnd(engine::GameObject* other, const engine::Value& contact) {
    Tell(other, MessageType::OnCollisionExit, contact);
}

void AbsItem::OnOverlapBegin(engine::GameObject* other, const engine::Value& collider) {
    Tell(other, MessageType::OnTriggerEnter, collider);
}

void AbsItem::OnOverlapEnd(engine::GameObject* other, const engine::Value& collider) {
    Tell(other, MessageType::OnTriggerExit, collider);
}

void AbsItem::Reflect(engine::TypeBuilder<AbsItem>& type) {
    type.Base<engine::Script>().Field("group", &AbsItem::group);
}

void AbsController::Reflect(engine::TypeBuilder<AbsController>& type) {
    type.Base<AbsItem>();
}
