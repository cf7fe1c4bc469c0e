/*
 * Turns the fields of a registered record class into table columns, and carries values between
 * members and SQL. The first request for a class builds its description under a lock, and every
 * `ClassParser` query is answered from that stored description. On the way out a value becomes a
 * literal in `GetStr`; on the way in `SetValue` picks a converter by the column's kind. The
 * converters throw on a cell they cannot use, and `SetValue` catches and logs that, so one bad
 * cell does not stop the loading of a row.
 */
#include "data/orm/ColumnInfo.h"

#include "core/Logger.h"
#include "data/orm/ColumnAttribute.h"
#include "engine/scene/Reflection.h"

#include <fmt/format.h>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <map>
#include <mutex>
#include <stdexcept>

namespace {

// The match is on the exact type, without conversions: an enum or an unsigned integer becomes
// `Other`, which can be written as text but not read back.
ColumnKind KindOf(std::type_index type) {
    if (type == typeid(std::string)) return ColumnKind::Text;
    if (type == typeid(short)) return ColumnKind::Short;
    if (type == typeid(int)) return ColumnKind::Int;
    if (type == typeid(long long) || type == typeid(long)) return ColumnKind::Long;
    if (type == typeid(double)) return ColumnKind::Double;
    if (type == typeid(bool)) return ColumnKind::Bool;
    if (type == typeid(float)) return ColumnKind::Float;
    return ColumnKind::Other;
}

std::string Lower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

// Only the view shrinks, so the result is valid no longer than the characters behind `text`. The
// casts are needed because `std::isspace` is undefined for negative values, which a plain `char`
// may hold for non-ASCII bytes.
std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

// The whole text has to be the number: " +12 " gives 12, while "12.5", "12 kg" and blank text
// throw.
std::int64_t ParseInteger(std::string_view text) {
    text = Trimmed(text);
    // `std::from_chars` accepts a leading minus but no plus.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // `error` covers text without digits and numbers beyond 64 bits; the comparison of `end`
    // catches anything left after the digits.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        throw std::invalid_argument(fmt::format("\"{}\" is no whole number", text));
    }
    return value;
}

// Works like `ParseInteger` but also takes fractions and exponents, so "1e3" gives 1000.
// `std::from_chars` ignores the locale: the decimal sign is a point on every device.
double ParseDecimal(std::string_view text) {
    text = Trimmed(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        throw std::invalid_argument(fmt::format("\"{}\" is no number", text));
    }
    return value;
}

// A real number is rounded, so 2.5 gives 2 and 3.5 gives 4, but the text "2.5" throws in
// `ParseInteger`. A cell that holds none of the three types counts as 0.
std::int64_t CellAsInteger(const FenraCell& cell) {
    if (const auto* i = std::get_if<std::int64_t>(&cell)) return *i;
    if (const auto* d = std::get_if<double>(&cell)) {
        // Halves go to the even neighbour, as in the default rounding mode.
        return static_cast<std::int64_t>(std::nearbyint(*d));
    }
    if (const auto* s = std::get_if<std::string>(&cell)) return ParseInteger(*s);
    return 0;
}

double CellAsDouble(const FenraCell& cell) {
    if (const auto* i = std::get_if<std::int64_t>(&cell)) return static_cast<double>(*i);
    if (const auto* d = std::get_if<double>(&cell)) return *d;
    if (const auto* s = std::get_if<std::string>(&cell)) return ParseDecimal(*s);
    return 0;
}

// With a 16-bit `short`, 40000 throws here instead of wrapping round to -25536.
template <class T>
T Narrowed(std::int64_t value) {
    if (value < std::numeric_limits<T>::min() || value > std::numeric_limits<T>::max()) {
        throw std::overflow_error(fmt::format("{} does not fit the column's width", value));
    }
    return static_cast<T>(value);
}

// Text must be one of the two words, in any letter case: " True " is true, while the text "1"
// throws. A number is true unless it is zero, and a cell of another type is false.
bool CellAsBool(const FenraCell& cell) {
    if (const auto* s = std::get_if<std::string>(&cell)) {
        const std::string word = Lower(Trimmed(*s));
        if (word == "true") return true;
        if (word == "false") return false;
        throw std::invalid_argument(fmt::format("\"{}\" is neither True nor False", *s));
    }
    if (const auto* i = std::get_if<std::int64_t>(&cell)) return *i != 0;
    if (const auto* d = std::get_if<double>(&cell)) return *d != 0;
    return false;
}

std::string CellAsText(const FenraCell& cell) {
    return CellToText(cell);
}

struct ClassDescription {
    std::string table;
    std::vector<ColumnInfo> columns;
    const ColumnInfo* key = nullptr;
};

// The returned reference is used after the lock is released. That works because a finished
// description is neither changed nor removed, and the `unique_ptr` keeps it at one address.
const ClassDescription& Describe(const engine::TypeInfo& type) {
    static std::mutex mutex;
    static std::map<std::type_index, std::unique_ptr<ClassDescription>> descriptions;
    const std::lock_guard lock(mutex);
    // A new class gets an empty slot here, which is filled only at the end. If building throws,
    // the next call finds the slot still empty and starts again.
    auto& slot = descriptions[type.Type()];
    if (slot) return *slot;
    auto description = std::make_unique<ClassDescription>();
    description->table = type.Name();
    for (const engine::FieldInfo* field : type.Fields()) {
        const ColumnAttribute* mark = field->FindMark<ColumnAttribute>();
        if (mark && mark->Ignore) continue;
        std::string name = mark && !mark->Name.empty() ? mark->Name : field->name;
        bool isKey = false;
        std::string condition;
        if (mark) {
            // Either the flag or the wording of the condition makes a key. A flagged key without a
            // condition gets "PRIMARY KEY", as the condition text is what `CreateTable` hands on.
            isKey = mark->IsPrimaryKey || ClassParser::IsPrimaryKey(mark->Condition);
            condition = mark->IsPrimaryKey && mark->Condition.empty() ? "PRIMARY KEY" : mark->Condition;
        }
        description->columns.emplace_back(*field, std::move(name), KindOf(field->type), isKey, std::move(condition),
                                          mark && mark->Upgrade);
    }
    // The key is looked up only once the list is complete, because a growing vector moves its
    // elements and would leave the pointer dangling. With several key columns the first one
    // counts.
    for (const ColumnInfo& column : description->columns) {
        if (column.IsKey()) {
            description->key = &column;
            break;
        }
    }
    slot = std::move(description);
    return *slot;
}

}  // namespace

// Pairs are collapsed first, since text that already has its quotes doubled would otherwise be
// doubled twice. Three quotes in a row collapse to two and are written as four between the outer
// quotes; empty text gives just the outer pair.
std::string SqlTextLiteral(std::string_view text) {
    std::string collapsed;
    collapsed.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        collapsed += text[i];
        if (text[i] == '\'' && i + 1 < text.size() && text[i + 1] == '\'') ++i;
    }
    std::string literal = "'";
    for (const char c : collapsed) {
        literal += c;
        if (c == '\'') literal += '\'';
    }
    literal += '\'';
    return literal;
}

ColumnInfo::ColumnInfo(const engine::FieldInfo& field, std::string name, ColumnKind kind, bool isKey,
                       std::string condition, bool upgrade)
    : field(&field),
      name(std::move(name)),
      kind(kind),
      isKey(isKey),
      condition(std::move(condition)),
      upgrade(upgrade) {}

// `Bool` falls to the default and is a text column, in line with the words `GetStr` writes for it.
std::string_view ColumnInfo::GetColType() const {
    switch (kind) {
        case ColumnKind::Short:
        case ColumnKind::Int:
        case ColumnKind::Long:
        case ColumnKind::Double: return "INTEGER";
        case ColumnKind::Float: return "FLOAT";
        default: return "TEXT";
    }
}

// `record` must point to an object of the class the field belongs to, as the untyped pointer
// carries no type to check.
std::string ColumnInfo::GetStr(const void* record) const {
    const engine::Value value = field->get(record);
    switch (kind) {
        case ColumnKind::Text: return SqlTextLiteral(value.As<std::string>());
        case ColumnKind::Short: return std::to_string(value.As<short>());
        case ColumnKind::Int: return std::to_string(value.As<int>());
        case ColumnKind::Long: return std::to_string(value.As<long long>());
        case ColumnKind::Double: return fmt::format("{:.15G}", value.As<double>());
        case ColumnKind::Float: return fmt::format("{:.7G}", value.As<float>());
        case ColumnKind::Bool: return value.As<bool>() ? "\"True\"" : "\"False\"";
        case ColumnKind::Other: return SqlTextLiteral(value.ToString());
    }
    return "''";
}

// The converter runs before `field->set`, so a throw leaves the member untouched.
void ColumnInfo::SetValue(void* record, const FenraCell& cell) const {
    try {
        switch (kind) {
            case ColumnKind::Text: field->set(record, CellAsText(cell)); break;
            case ColumnKind::Short: field->set(record, Narrowed<short>(CellAsInteger(cell))); break;
            case ColumnKind::Int: field->set(record, Narrowed<int>(CellAsInteger(cell))); break;
            case ColumnKind::Long: field->set(record, static_cast<long long>(CellAsInteger(cell))); break;
            case ColumnKind::Double: field->set(record, CellAsDouble(cell)); break;
            case ColumnKind::Float: field->set(record, static_cast<float>(CellAsDouble(cell))); break;
            case ColumnKind::Bool: field->set(record, CellAsBool(cell)); break;
            case ColumnKind::Other:
                throw std::invalid_argument(fmt::format("column {} has a type that cannot be read back", name));
        }
    } catch (const std::exception& error) {
        Logger::E(fmt::format("Column {}: {}", name, error.what()));
    }
}

const std::string& ClassParser::GetTableName(const engine::TypeInfo& type) {
    return Describe(type).table;
}

const std::vector<ColumnInfo>& ClassParser::GetColumns(const engine::TypeInfo& type) {
    return Describe(type).columns;
}

const ColumnInfo* ClassParser::GetPrimaryKey(const engine::TypeInfo& type) {
    return Describe(type).key;
}

const ColumnInfo* ClassParser::FindColumn(const engine::TypeInfo& type, std::string_view name) {
    for (const ColumnInfo& column : GetColumns(type)) {
        if (column.Name() == name) return &column;
    }
    return nullptr;
}

namespace {
// Items keep the column order, so lists made with the same `withPrimaryKey` match by position.
// Leaving out the key drops every key column, not just the one `GetPrimaryKey` returns.
template <class F>
std::vector<std::string> Collect(const engine::TypeInfo& type, bool withPrimaryKey, F&& item) {
    std::vector<std::string> items;
    for (const ColumnInfo& column : ClassParser::GetColumns(type)) {
        if (column.IsKey() && !withPrimaryKey) continue;
        items.push_back(item(column));
    }
    return items;
}
}  // namespace

std::vector<std::string> ClassParser::GetColumnNames(const engine::TypeInfo& type, bool withPrimaryKey) {
    return Collect(type, withPrimaryKey, [](const ColumnInfo& c) { return c.Name(); });
}

std::vector<std::string> ClassParser::GetColumnTypes(const engine::TypeInfo& type, bool withPrimaryKey) {
    return Collect(type, withPrimaryKey, [](const ColumnInfo& c) { return std::string(c.GetColType()); });
}

std::vector<std::string> ClassParser::GetColumnConditions(const engine::TypeInfo& type, bool withPrimaryKey) {
    return Collect(type, withPrimaryKey, [](const ColumnInfo& c) { return c.Condition(); });
}

std::vector<std::string> ClassParser::GetColumnValues(const engine::TypeInfo& type, const void* record,
                                                      bool withPrimaryKey) {
    return Collect(type, withPrimaryKey, [record](const ColumnInfo& c) { return c.GetStr(record); });
}

std::string ClassParser::GetPrimaryKeyValue(const engine::TypeInfo& type, const void* record) {
    const ColumnInfo* key = GetPrimaryKey(type);
    return key ? key->GetStr(record) : std::string();
}

// Looks for the words with exactly one space between them, anywhere in the text: "INTEGER Primary
// Key AUTOINCREMENT" matches here and in `IsAutoIncreament`.
bool ClassParser::IsPrimaryKey(std::string_view condition) {
    return Lower(condition).find("primary key") != std::string::npos;
}

bool ClassParser::IsAutoIncreament(std::string_view condition) {
    return Lower(condition).find("autoincrement") != std::string::npos;
}
