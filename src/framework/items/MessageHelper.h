/*
 * Builds switch objects from a message kind and its arguments, or from the arguments alone, and
 * `AbsItem::HandleValue` opens its switch here.
 */
#pragma once

#include "core/messages/SwitchMessage.h"
#include "core/messages/SwitchType.h"
#include "engine/base/Value.h"
#include "framework/items/MessageType.h"

/// Opens the switches over the game's item messages, and over argument arrays alone.
struct MessageHelper {
    static SwitchMessage<MessageType, engine::Value> OnMessage(MessageType messageType, const Args* messages) {
        return {messageType, messages};
    }
    // `T` appears only in the result, so it must be named, as in `OnMessage<float>(...)`; a call
    // without it picks the overload above, which answers with an `engine::Value`.
    template <class T>
    static SwitchMessage<MessageType, T> OnMessage(MessageType messageType, const Args* messages) {
        return {messageType, messages};
    }
    static SwitchMessageC<MessageType> OnMessageC(MessageType messageType, const Args* messages) {
        return {messageType, messages};
    }
    static SwitchType<int> OnType(const Args* messages) { return SwitchType<int>(messages); }
    template <class T>
    static SwitchType<T> OnType(const Args* messages) {
        return SwitchType<T>(messages);
    }
    static SwitchTypeC OnTypeC(const Args* messages) { return SwitchTypeC(messages); }
};
