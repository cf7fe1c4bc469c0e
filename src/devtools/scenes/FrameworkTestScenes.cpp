/*
 * Exercises the widget mapper and the two ways a record is stored, as bytes and as JSON, when the
 * scripts start. The byte format is built from small helpers that write and read a position in
 * step, and its output can be turned into hexadecimal text and back. Most failures throw, so a
 * broken step ends the test at that point and the log stops there.
 */
#include "devtools/scenes/FrameworkTestScenes.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

#include "core/Logger.h"
#include "data/json/JsonParser.h"
#include "engine/scene/Resources.h"
#include "engine/widgets/Label.h"
#include "ui/mappers/WidgetMapper.h"

void WidgetMapperTest::OnStart() {
    StartRoutine(StartC());
}

engine::Routine WidgetMapperTest::StartC() {
    WidgetMapper* mapper = widgetMapper.TryGet();
    if (!mapper) throw std::runtime_error("WidgetMapperTest has no widget mapper");
    for (int i = 0; i < 3; ++i) mapper->SetValue<engine::Label, std::string>("AAA " + std::to_string(i), i);
    co_yield engine::WaitSeconds{3};
    // Looked up again because the mapper may have been destroyed during the wait. That ends the
    // routine quietly, while a mapper missing at the start is a setup error and throws.
    mapper = widgetMapper.TryGet();
    if (!mapper) co_return;
    for (int i = 0; i < 3; ++i) mapper->SetValue<engine::Label, std::string>("BBB " + std::to_string(i), i);
}

void WidgetMapperTest::Reflect(engine::TypeBuilder<WidgetMapperTest>& type) {
    type.Base<engine::Script>().Field("widgetMapper", &WidgetMapperTest::widgetMapper);
}

// These names match the keys of the JSON text that OnStart decodes.
void JsonTest::Person::Reflect(engine::TypeBuilder<Person>& type) {
    type.Field("Name", &Person::Name).Field("Age", &Person::Age).Field("Birthday", &Person::Birthday);
}

namespace {

// Writes the length as four bytes, lowest first, then the characters: "Ann" becomes 03 00 00 00 41
// 6e 6e. TakeText reads the same layout.
void PutText(std::vector<std::uint8_t>& bytes, const std::string& text) {
    const auto size = std::uint32_t(text.size());
    for (int shift = 0; shift < 32; shift += 8) bytes.push_back(std::uint8_t(size >> shift));
    bytes.insert(bytes.end(), text.begin(), text.end());
}

std::uint32_t TakeWord(const std::vector<std::uint8_t>& bytes, std::size_t& at) {
    // The position never passes the end, since both readers check before they advance it, so this
    // unsigned subtraction cannot wrap.
    if (bytes.size() - at < 4) throw std::invalid_argument("the bytes end inside a person");
    std::uint32_t word = 0;
    for (int shift = 0; shift < 32; shift += 8) word |= std::uint32_t(bytes[at++]) << shift;
    return word;
}

std::string TakeText(const std::vector<std::uint8_t>& bytes, std::size_t& at) {
    const std::uint32_t size = TakeWord(bytes, at);
    // Compares with what is left instead of adding the length to the position, so a huge length
    // read from bad bytes cannot overflow the sum.
    if (bytes.size() - at < size) throw std::invalid_argument("the bytes end inside a person");
    std::string text(bytes.begin() + std::ptrdiff_t(at), bytes.begin() + std::ptrdiff_t(at + size));
    at += size;
    return text;
}

// Serves both directions: indexed by a value for its digit, and searched for a digit to get its
// value. Only lower-case digits are accepted back.
constexpr char kHex[] = "0123456789abcdef";

}  // namespace

std::vector<std::uint8_t> JsonTest::Serialize(const Person& person) {
    std::vector<std::uint8_t> bytes;
    PutText(bytes, person.Name);
    // The unsigned cast keeps the bit pattern of a negative age: -1 is written as four ff bytes,
    // and Deserialize casts it back to -1.
    for (int shift = 0; shift < 32; shift += 8) bytes.push_back(std::uint8_t(std::uint32_t(person.Age) >> shift));
    PutText(bytes, person.Birthday);
    return bytes;
}

// The reads must follow the order of Serialize, as the bytes carry no field names.
JsonTest::Person JsonTest::Deserialize(const std::vector<std::uint8_t>& bytes) {
    std::size_t at = 0;
    Person person;
    person.Name = TakeText(bytes, at);
    person.Age = std::int32_t(TakeWord(bytes, at));
    person.Birthday = TakeText(bytes, at);
    if (at != bytes.size()) throw std::invalid_argument("bytes left over after a person");
    return person;
}

std::string JsonTest::ToText(const std::vector<std::uint8_t>& bytes) {
    // Hexadecimal, not raw characters: a byte above 127 has no ASCII character and would be lost.
    std::string text;
    // High half first: the byte 47 becomes "2f", and FromText computes 2 * 16 + 15 to get 47
    // again.
    for (const std::uint8_t byte : bytes) text += {kHex[byte >> 4], kHex[byte & 15]};
    return text;
}

std::vector<std::uint8_t> JsonTest::FromText(const std::string& text) {
    if (text.size() % 2 != 0) throw std::invalid_argument("an odd number of hexadecimal digits");
    const auto digit = [](char c) {
        // The length of 16 leaves out the array's closing zero, so a zero character is refused
        // too.
        const char* at = std::char_traits<char>::find(kHex, 16, c);
        if (!at) throw std::invalid_argument("not a hexadecimal digit");
        return std::uint8_t(at - kHex);
    };
    std::vector<std::uint8_t> bytes;
    for (std::size_t i = 0; i < text.size(); i += 2)
        bytes.push_back(std::uint8_t(digit(text[i]) << 4 | digit(text[i + 1])));
    return bytes;
}

void JsonTest::OnStart() {
    const Person person{.Name = "Ilse Varga", .Age = 34, .Birthday = "03/14/1992 08:30:00"};

    // The sample takes 41 bytes, 4 + 10 for the name, 4 for the age and 4 + 19 for the birthday,
    // and so 82 hexadecimal digits.
    const Person copy = Deserialize(FromText(ToText(Serialize(person))));
    Logger::D("Person " + copy.Name + ", " + std::to_string(copy.Age) + ", " + copy.Birthday);

    Logger::D(JsonParser::ObjectToJson(person));

    const std::string second =
        "{\r\n\t\"Name\": \"Tomas Brandt\",\r\n\t\"Age\": 27,\r\n  \"Birthday\": \"11/02/1999 00:00:00\"\r\n}";
    Logger::D("json:" + second);
    const auto decoded = JsonParser::JsonToObject<Person>(second);
    if (!decoded) throw std::runtime_error("the second person does not decode");
    // Logs the name up to its first space; without a space, find gives npos and the whole name is
    // kept.
    Logger::D(decoded->Name.substr(0, decoded->Name.find(' ')) + " age " + std::to_string(decoded->Age));

    std::ifstream file(engine::Resources::Root() / "Jsons" / "Props.json");
    if (!file) throw std::runtime_error("no text asset Jsons/Props");
    const nlohmann::json props = nlohmann::json::parse(file);
    Logger::D(props.type_name());
    // The at calls throw if the file holds no array, an empty one, or a first row without "Name".
    Logger::D(props.at(0).at("Name").get<std::string>());
}

void JsonTest::Reflect(engine::TypeBuilder<JsonTest>& type) {
    type.Base<engine::Script>();
}

void FenraSqliteTest::Reflect(engine::TypeBuilder<FenraSqliteTest>& type) {
    type.Base<engine::Script>();
}
