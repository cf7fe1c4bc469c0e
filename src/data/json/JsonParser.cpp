/*
 * Converts registered objects to JSON and back by walking the field descriptions of their
 * `TypeInfo`. Both libraries share `Encode` and `Fill` and differ in how they choose the class to
 * create: `DefaultJsonLib::Decode` takes the caller's type, `SysJsonLib` the one named in the
 * text. An object is created first and then filled, so members absent from the text keep the
 * values it was created with.
 */
#include "data/json/JsonParser.h"

#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::ordered_json;

Json Encode(const void* object, const engine::TypeInfo& type) {
    Json json = Json::object();
    // The ordered JSON type keeps insertion order, so the class name comes first:
    // {"$type":"Item","count":3}.
    json["$type"] = type.Name();
    for (const engine::FieldInfo* field : type.Fields()) {
        // A field may be declared in a base class, so its getter gets the pointer cast to the
        // declaring type. A value of a type not tested below is left out.
        const engine::Value value = field->get(type.CastTo(object, *field->declaringType));
        if (const auto* s = value.Get<std::string>()) {
            json[field->name] = *s;
        } else if (const auto* i = value.Get<int>()) {
            json[field->name] = *i;
        } else if (const auto* l = value.Get<long long>()) {
            json[field->name] = *l;
        } else if (const auto* f = value.Get<float>()) {
            json[field->name] = *f;
        } else if (const auto* d = value.Get<double>()) {
            json[field->name] = *d;
        } else if (const auto* b = value.Get<bool>()) {
            json[field->name] = *b;
        }
    }
    return json;
}

void Fill(void* object, const engine::TypeInfo& type, const Json& json) {
    // Looking up a member in an array or a number finds nothing, so without this test the text
    // "[1]" would yield an untouched object instead of an error.
    if (!json.is_object()) throw std::invalid_argument("expected a JSON object");
    for (const engine::FieldInfo* field : type.Fields()) {
        const auto member = json.find(field->name);
        if (member == json.end()) continue;
        void* target = type.CastTo(object, *field->declaringType);
        // `get` throws when the JSON kind does not fit, for instance text or null for a number.
        // Between number types it converts: 2.7 read as int gives 2.
        if (field->type == typeid(std::string)) {
            field->set(target, member->get<std::string>());
        } else if (field->type == typeid(int)) {
            field->set(target, member->get<int>());
        } else if (field->type == typeid(long long)) {
            field->set(target, member->get<long long>());
        } else if (field->type == typeid(float)) {
            field->set(target, member->get<float>());
        } else if (field->type == typeid(double)) {
            field->set(target, member->get<double>());
        } else if (field->type == typeid(bool)) {
            field->set(target, member->get<bool>());
        }
    }
}

}  // namespace

std::shared_ptr<void> DefaultJsonLib::JsonToObject(const std::string&, const engine::TypeInfo&) {
    // `JsonParser`'s untyped decode gives null while this library is installed; its template
    // version calls `Decode` instead.
    return nullptr;
}

std::shared_ptr<void> DefaultJsonLib::Decode(const std::string& json, const engine::TypeInfo& type) {
    std::shared_ptr<void> object = type.Create();
    if (!object) throw std::invalid_argument(type.Name() + " cannot be made");
    Fill(object.get(), type, Json::parse(json));
    return object;
}

std::string DefaultJsonLib::ObjectToJson(const void* object, const engine::TypeInfo& type) {
    // `dump` throws if a string is not valid UTF-8.
    return Encode(object, type).dump();
}

std::shared_ptr<void> SysJsonLib::JsonToObject(const std::string& json, const engine::TypeInfo& type) {
    const Json parsed = Json::parse(json);
    const std::string name = parsed.value("$type", std::string());
    const engine::TypeInfo* made = engine::TypeRegistry::Get().Find(name);
    if (!made) throw std::invalid_argument("\"" + name + "\" is no registered type");
    // The result is handed out as a `type`, so an unrelated class must be refused before the cast
    // below.
    if (!made->IsA(type)) throw std::invalid_argument(name + " is no " + type.Name());
    std::shared_ptr<void> object = made->Create();
    if (!object) throw std::invalid_argument(name + " cannot be made");
    Fill(object.get(), *made, parsed);
    // The result points at the `type` part of the object, which may lie at another address, yet
    // shares ownership with `object`, so the whole object is destroyed correctly.
    return std::shared_ptr<void>(object, made->CastTo(object.get(), type));
}

std::string SysJsonLib::ObjectToJson(const void* object, const engine::TypeInfo& type) {
    return Encode(object, type).dump();
}

DefaultJsonLib& JsonParser::Default() {
    // Kept apart from the exchangeable `jsonLib`, so the typed decode works the same whichever
    // library is installed.
    static DefaultJsonLib library;
    return library;
}
