#pragma once

#include "engine/scene/Reflection.h"

#include <memory>
#include <stdexcept>
#include <string>

/// An object that fills itself from JSON text.
class IJson {
public:
    virtual ~IJson() = default;
    virtual void Parse(const std::string& json) = 0;
};

/// Turns registered objects into JSON text and back: each described field of plain type (text, numbers,
/// bools) is a member of the same name. Behind an interface, so that the library can be exchanged.
class JsonLib {
public:
    virtual ~JsonLib() = default;
    /// A new object of `type` filled from the members of the text; none when this library does not decode.
    virtual std::shared_ptr<void> JsonToObject(const std::string& json, const engine::TypeInfo& type) = 0;
    virtual std::string ObjectToJson(const void* object, const engine::TypeInfo& type) = 0;
};

/// Decodes into the type the caller names, and writes the object's class name beside its fields.
class DefaultJsonLib : public JsonLib {
public:
    std::shared_ptr<void> JsonToObject(const std::string& json, const engine::TypeInfo& type) override;
    std::string ObjectToJson(const void* object, const engine::TypeInfo& type) override;
    /// The typed decode; the untyped one above does not decode and gives none.
    std::shared_ptr<void> Decode(const std::string& json, const engine::TypeInfo& type);
};

/// Carries the class in the text: decoding makes the class that the text names, and only a class of the
/// type registry, so that a text cannot make the game build anything else.
class SysJsonLib : public JsonLib {
public:
    std::shared_ptr<void> JsonToObject(const std::string& json, const engine::TypeInfo& type) override;
    std::string ObjectToJson(const void* object, const engine::TypeInfo& type) override;
};

/// The facade over the library in use. Errors of the library reach the caller.
class JsonParser {
public:
    template <class T>
    static std::shared_ptr<T> JsonToObject(const std::string& json) {
        return std::static_pointer_cast<T>(Default().Decode(json, Type<T>()));
    }
    static std::shared_ptr<void> JsonToObject(const std::string& json, const engine::TypeInfo& type) {
        return jsonLib->JsonToObject(json, type);
    }
    template <class T>
    static std::string ObjectToJson(const T& object) {
        return jsonLib->ObjectToJson(&object, Type<T>());
    }

    static inline std::unique_ptr<JsonLib> jsonLib = std::make_unique<DefaultJsonLib>();

private:
    template <class T>
    static const engine::TypeInfo& Type() {
        const engine::TypeInfo* type = engine::TypeRegistry::Get().Of<T>();
        if (!type) throw std::invalid_argument(std::string("not a registered type: ") + typeid(T).name());
        return *type;
    }
    static DefaultJsonLib& Default();
};
