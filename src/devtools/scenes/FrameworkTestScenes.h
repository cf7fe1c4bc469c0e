#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/Object.h"
#include "engine/scene/Script.h"
#include "engine/scene/TypeBuilder.h"

class WidgetMapper;

/// Writes "AAA 0" to "AAA 2" into the labels of its mapper's first three objects, and after 3 s "BBB 0" to
/// "BBB 2".
class WidgetMapperTest : public engine::Script {
public:
    engine::Ref<WidgetMapper> widgetMapper;

    void OnStart() override;
    engine::Routine StartC();

    static void Reflect(engine::TypeBuilder<WidgetMapperTest>& type);
};

/// Round-trips a record through a byte serializer and through the JSON facade, and reads the first row of the
/// text asset "Jsons/Props", logging each result.
class JsonTest : public engine::Script {
public:
    class Person {
    public:
        std::string Name;
        std::int32_t Age = 0;
        /// "month/day/year hours:minutes:seconds".
        std::string Birthday;

        static void Reflect(engine::TypeBuilder<Person>& type);
    };

    /// The shape of one row of "Jsons/Props"; nothing reads it.
    struct Props {
        std::string UID, ObjectType;
        int No = 0;
        std::string PropType, SubPropType, PropID;
        int orderCol = 0;
        std::string Name, Description, Icon;
        float Power = 0, Resistance = 0, Speed = 0, Stamina = 0, Health = 0, AttackCoef_Jab = 0, AttackCoef_Hook = 0,
              AttackCoef_Uppercut = 0, AttackCoef_PowerPunch = 0, HealthCoef = 0, PunchStaminaCoef = 0, StaminaCoef = 0,
              RageCoef = 0;
        int Num = 0;
        std::string Currency;
        int NumCurrency = 0;
        bool Own = false;
    };

    /// The person as bytes: each field length-prefixed, the age little-endian.
    static std::vector<std::uint8_t> Serialize(const Person& person);
    /// Throws on bytes that do not hold a whole person.
    static Person Deserialize(const std::vector<std::uint8_t>& bytes);
    /// Bytes as printable text and back, losing nothing.
    static std::string ToText(const std::vector<std::uint8_t>& bytes);
    static std::vector<std::uint8_t> FromText(const std::string& text);

    void OnStart() override;

    static void Reflect(engine::TypeBuilder<JsonTest>& type);
};

/// A place for checks of the database wrapper; it has none yet.
class FenraSqliteTest : public engine::Script {
public:
    static void Reflect(engine::TypeBuilder<FenraSqliteTest>& type);
};
