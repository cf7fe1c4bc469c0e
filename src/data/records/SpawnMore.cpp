/*
 * Turns extra settings from JSON text into the marked fields of an object, and back again. Both
 * directions walk the list from MarkedFields and pick a conversion by the field's type, so a type
 * added to one chain of branches needs its match in the other; a type that neither knows is passed
 * over without a log entry. Each field has its own try block, so one that fails is logged and the
 * walk goes on.
 */
#include "core/Logger.h"
#include "core/utils/OrrinHelper.h"
#include "data/records/SpawnInfo.h"
#include "engine/scene/Reflection.h"

#include <fmt/format.h>
#include <cctype>
#include <charconv>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace {

using Json = nlohmann::json;

// The marked fields of a class, its own first, then those of each base up the line.
std::vector<const engine::FieldInfo*> MarkedFields(const engine::TypeInfo& type) {
    std::vector<const engine::FieldInfo*> marked;
    const std::vector<const engine::FieldInfo*> all = type.Fields();
    // Each class takes only the fields it declares itself, so the order runs from the object's own
    // class to its root base. ToMore writes its members in this order.
    for (const engine::TypeInfo* t = &type; t; t = t->Base()) {
        for (const engine::FieldInfo* field : all) {
            if (field->declaringType == t && field->FindMark<SpawnInfo::MoreAttribute>()) marked.push_back(field);
        }
    }
    return marked;
}

const std::string& Text(const Json& value, const std::string& name) {
    if (!value.is_string()) throw std::invalid_argument(fmt::format("{} must be text", name));
    return value.get_ref<const std::string&>();
}

template <class T>
T Number(const Json& value, const std::string& name) {
    if (value.is_number()) return value.get<T>();
    const std::string& text = Text(value, name);
    T number{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // A text has to be a number from its first to its last character: "12" gives 12, but "",
    // "12a", " 12" and, for an int, "2.7" throw.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        throw std::invalid_argument(fmt::format("{} holds \"{}\", which is no {}", name, text, typeid(T).name()));
    }
    return number;
}

// An empty text gives one empty piece and "a,,b" gives three, the middle one empty, so the result
// is never an empty list.
std::vector<std::string> Pieces(const std::string& text) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(',', start);
        pieces.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) return pieces;
        start = end + 1;
    }
}

// G keeps `digits` significant digits and drops trailing zeros. A float 0.1 widened to double is
// slightly more than 0.1, and seven digits bring it back to "0.1"; 12345678 becomes
// "1.234568E+07", a form that Number reads.
std::string FloatText(double value, int digits) {
    return fmt::format("{:.{}G}", value, digits);
}

}  // namespace

void SpawnInfo::FromMore(const std::string& more, void* target, const engine::TypeInfo& type) {
    Json members = Json::parse(more, nullptr, false);
    const bool readable = !members.is_discarded();
    // Only readable text is tested here: a discarded value is no object either, and would throw
    // instead of being logged field by field.
    if (readable && !members.is_object()) throw std::invalid_argument("The extra settings are not a JSON object");
    for (const engine::FieldInfo* field : MarkedFields(type)) {
        try {
            if (!readable) throw std::invalid_argument(fmt::format("no settings to read {} from", field->name));
            const auto member = members.find(field->name);
            if (member == members.end()) continue;
            const Json& value = *member;
            const std::type_index kind = field->type;
            // The setter works on the class that declares the field, which may be a base of
            // `type`, so the pointer is first moved to that part of the object.
            void* object = type.CastTo(target, *field->declaringType);
            if (kind == typeid(std::string)) {
                field->set(object, value.is_null() ? std::string() : Text(value, field->name));
            } else if (kind == typeid(int)) {
                field->set(object, Number<int>(value, field->name));
            } else if (kind == typeid(float)) {
                field->set(object, Number<float>(value, field->name));
            } else if (kind == typeid(double)) {
                field->set(object, Number<double>(value, field->name));
            } else if (kind == typeid(bool)) {
                if (value.is_boolean()) {
                    field->set(object, value.get<bool>());
                } else {
                    std::string word = Text(value, field->name);
                    // Ignoring case lets the "True" and "False" of ToMore be read back. The cast
                    // matters because tolower is undefined for negative characters.
                    for (char& c : word) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
                    if (word != "true" && word != "false") throw std::invalid_argument(field->name + " is no bool");
                    field->set(object, word == "true");
                }
            } else if (kind == typeid(engine::Vec2)) {
                field->set(object, OrrinHelper::StrToVector2(Text(value, field->name)));
            } else if (kind == typeid(engine::Vec3)) {
                // Null means the zero vector here and an empty text for a string field; for the
                // other kinds it fails and the field keeps its value.
                field->set(object,
                           value.is_null() ? engine::Vec3(0) : OrrinHelper::StrToVector3(Text(value, field->name)));
            } else if (kind == typeid(std::vector<engine::Vec3>)) {
                std::vector<engine::Vec3> vectors;
                for (const std::string& piece : Pieces(Text(value, field->name))) {
                    // A piece that does not convert is left out, so three pieces with a bad second
                    // one give two vectors. Commas part the pieces, so a vector's own text cannot
                    // hold one.
                    try {
                        vectors.push_back(OrrinHelper::StrToVector3(piece));
                    } catch (const std::exception& error) {
                        Logger::E(error);
                    }
                }
                field->set(object, vectors);
            } else if (kind == typeid(std::vector<std::string>)) {
                field->set(object, Pieces(Text(value, field->name)));
            }
        } catch (const std::exception& error) {
            Logger::E(fmt::format("{}.{}: {}", type.Name(), field->name, error.what()));
        }
    }
}

std::string SpawnInfo::ToMore(const void* source, const engine::TypeInfo& type) {
    // Written in field order, which the JSON object keeps.
    nlohmann::ordered_json ordered = nlohmann::ordered_json::object();
    for (const engine::FieldInfo* field : MarkedFields(type)) {
        try {
            const void* object = type.CastTo(const_cast<void*>(source), *field->declaringType);
            const engine::Value value = field->get(object);
            const std::type_index kind = field->type;
            std::string text;
            if (kind == typeid(std::string)) {
                text = value.As<std::string>();
            } else if (kind == typeid(int)) {
                text = std::to_string(value.As<int>());
            } else if (kind == typeid(float)) {
                text = FloatText(value.As<float>(), 7);
            } else if (kind == typeid(double)) {
                text = FloatText(value.As<double>(), 15);
            } else if (kind == typeid(bool)) {
                text = value.As<bool>() ? "True" : "False";
            } else if (kind == typeid(engine::Vec2)) {
                text = OrrinHelper::Vector2ToStr(value.As<engine::Vec2>());
            } else if (kind == typeid(engine::Vec3)) {
                text = OrrinHelper::Vector3ToStr(value.As<engine::Vec3>());
            } else if (kind == typeid(std::vector<engine::Vec3>)) {
                std::vector<std::string> pieces;
                for (const engine::Vec3& v : value.As<std::vector<engine::Vec3>>()) {
                    pieces.push_back(OrrinHelper::Vector3ToStr(v));
                }
                text = fmt::format("{}", fmt::join(pieces, ","));
            } else if (kind == typeid(std::vector<std::string>)) {
                text = fmt::format("{}", fmt::join(value.As<std::vector<std::string>>(), ","));
            } else {
                continue;
            }
            ordered[field->name] = text;
        } catch (const std::exception& error) {
            Logger::E(fmt::format("{}.{}: {}", type.Name(), field->name, error.what()));
        }
    }
    // dump throws on text that is not valid UTF-8, and as it stands outside the try block of the
    // fields, that exception reaches the caller.
    return ordered.dump();
}
