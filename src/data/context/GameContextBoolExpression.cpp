/*
 * Turns the text of a condition into a tree of nodes and evaluates it against the current player
 * state. While parsing, each operand becomes a constant, a key of GameContext or a call of a
 * listed operation; keys and calls also get a reader, stored under their node's address.
 * Evaluation walks the tree, asks those readers for fresh values and boxes every result in
 * engine::Value. Expressions are cached by text, so users of the same text share one tree and one
 * trigger list. Listening parses first, because parsing collects the keys to watch, and a write to
 * such a key evaluates the condition again and fires the triggers if it holds.
 */
#include "data/context/GameContextBoolExpression.h"

#include "core/Errors.h"
#include "core/Logger.h"
#include "core/utils/StringUtils.h"
#include "data/records/Records.h"
#include "engine/scene/Reflection.h"

#include <fmt/format.h>
#include <cctype>
#include <charconv>
#include <cmath>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>

namespace {

// The indexes follow the order of alternatives in GameContext::ComparableValue, so a change there
// must be repeated here. Any index other than 0, 1 or 2 becomes text.
ExprType TypeOfIndex(int index) {
    switch (index) {
        case 0: return ExprType::Int();
        case 1: return ExprType::Float();
        case 2: return ExprType::Bool();
        default: return ExprType::Text();
    }
}

// The boxed value keeps the variant's active type, on which KindOf and the conversions below
// depend.
engine::Value Boxed(const GameContext::ComparableValue& value) {
    return std::visit([](const auto& v) { return engine::Value(v); }, value);
}

// Strips every quote at both ends, not just one pair; quotes inside stay. Text made of quotes
// alone becomes empty.
std::string Unquoted(std::string_view text) {
    while (!text.empty() && text.front() == '"') text.remove_prefix(1);
    while (!text.empty() && text.back() == '"') text.remove_suffix(1);
    return std::string(text);
}

// The whole text must be a number that fits: "12a" stops at the letter and throws, and so does a
// value beyond the range of int, instead of wrapping. Blanks and a leading plus are refused too.
int ReadInt(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        throw std::invalid_argument(fmt::format("\"{}\" is no whole number", text));
    }
    return value;
}

// As strict as ReadInt. from_chars ignores the locale, so the decimal sign is a point on every
// device.
float ReadFloat(std::string_view text) {
    float value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        throw std::invalid_argument(fmt::format("\"{}\" is no number", text));
    }
    return value;
}

// The operations of the player state that a condition may call by name.
struct CallableOperation {
    std::vector<ExprTypeKind> parameters;
    ExprType result;
    std::function<engine::Value(GameContext&, const std::vector<engine::Value>&)> invoke;
};

// The lambdas index and cast their arguments unchecked; CallOperand has compared count and kinds
// with `parameters` beforehand. A new entry must therefore keep its parameter list and its lambda
// in step.
const std::map<std::string, CallableOperation, std::less<>>& CallableOperations() {
    static const std::map<std::string, CallableOperation, std::less<>> operations = {
        {"TestStr",
         {{ExprTypeKind::Text},
          ExprType::Text(),
          [](GameContext& c, const std::vector<engine::Value>& a) {
              return engine::Value(c.TestStr(a[0].As<std::string>()));
          }}},
        {"TestMissionInfoId",
         {{ExprTypeKind::Int, ExprTypeKind::Int},
          ExprType::Text(),
          [](GameContext& c, const std::vector<engine::Value>& a) {
              return engine::Value(c.TestMissionInfoId(a[0].As<int>(), a[1].As<int>()));
          }}},
        {"TestMissionInfo",
         {{ExprTypeKind::Int},
          ExprType::Object("MissionInfo"),
          [](GameContext& c, const std::vector<engine::Value>& a) {
              return engine::Value(c.TestMissionInfo(a[0].As<int>()));
          }}},
        {"GetMethodName",
         {{ExprTypeKind::Text},
          ExprType::Text(),
          [](GameContext& c, const std::vector<engine::Value>& a) {
              return engine::Value(c.GetMethodName(a[0].As<std::string>()));
          }}},
        {"ContainsKvPref",
         {{ExprTypeKind::Text},
          ExprType::Bool(),
          [](GameContext& c, const std::vector<engine::Value>& a) {
              return engine::Value(c.ContainsKvPref(a[0].As<std::string>()));
          }}},
    };
    return operations;
}

ExprTypeKind KindOf(const engine::Value& value) {
    if (value.Is<int>()) return ExprTypeKind::Int;
    if (value.Is<float>()) return ExprTypeKind::Float;
    if (value.Is<bool>()) return ExprTypeKind::Bool;
    if (value.Is<std::string>()) return ExprTypeKind::Text;
    return ExprTypeKind::Object;
}

// An empty value counts as 0 and a bool as 1 or 0. Text must be a complete number, otherwise
// ReadFloat throws.
float AsNumber(const engine::Value& value) {
    if (value.IsEmpty()) return 0;
    if (const bool* b = value.Get<bool>()) return *b ? 1.0f : 0.0f;
    if (const int* i = value.Get<int>()) return static_cast<float>(*i);
    if (const float* f = value.Get<float>()) return *f;
    if (const std::string* s = value.Get<std::string>()) return ReadFloat(*s);
    throw InvalidCastError("a record is no number");
}

// An empty value is false and a number is true unless it is zero. Text must spell true or false: "
// True " passes, while "1" throws although the int 1 is true.
bool AsTruth(const engine::Value& value) {
    if (value.IsEmpty()) return false;
    if (const bool* b = value.Get<bool>()) return *b;
    if (const int* i = value.Get<int>()) return *i != 0;
    if (const float* f = value.Get<float>()) return *f != 0;
    if (const std::string* s = value.Get<std::string>()) {
        // Whitespace is dropped everywhere in the word, not only at its ends.
        std::string word;
        for (const char c : *s) {
            if (!std::isspace(static_cast<unsigned char>(c))) word += static_cast<char>(std::tolower(c));
        }
        if (word == "true") return true;
        if (word == "false") return false;
        throw std::invalid_argument(fmt::format("\"{}\" is neither true nor false", *s));
    }
    throw InvalidCastError("a record is no truth value");
}

// The left value of a comparison in the left node's type.
engine::Value InType(const engine::Value& value, const ExprType& type) {
    if (value.IsEmpty()) throw ArgumentError("the left side of a comparison has no value", "left");
    switch (type.Kind()) {
        case ExprTypeKind::Int:
            if (value.Is<int>()) return value;
            if (value.Is<bool>()) return engine::Value(value.As<bool>() ? 1 : 0);
            // nearbyint rounds halves to the even neighbour in the default rounding mode: 2.5
            // gives 2 and 3.5 gives 4.
            return engine::Value(static_cast<int>(std::nearbyint(AsNumber(value))));
        case ExprTypeKind::Float: return engine::Value(AsNumber(value));
        case ExprTypeKind::Bool: return engine::Value(AsTruth(value));
        case ExprTypeKind::Text:
            if (value.Is<std::string>()) return value;
            return engine::Value(value.ToString());
        case ExprTypeKind::Object: return value;
    }
    return value;
}

// Kinds must match before values are compared, so int 1 and float 1 are not the same.
bool SameValue(const engine::Value& left, const engine::Value& right) {
    if (KindOf(left) != KindOf(right)) return false;
    return left == right;
}

std::mutex& CacheMutex() {
    static std::mutex mutex;
    return mutex;
}

// The map owns each expression through a pointer, and nothing here erases one. References given
// out by Get and listeners bound to the object thus keep a fixed address.
std::map<std::string, std::unique_ptr<GameContextBoolExpression>>& Cache() {
    static std::map<std::string, std::unique_ptr<GameContextBoolExpression>> cache;
    return cache;
}

}  // namespace

GameContextBoolExpression::GameContextBoolExpression(std::string_view expressionStr)
    : AbsBoolExpression(expressionStr) {}

GameContextBoolExpression::~GameContextBoolExpression() = default;

// The exact text is the cache key, so two spellings that differ by a blank are two expressions. If
// parsing throws, the entry stays in the cache, and a later call parses again while it is not
// marked parsed.
GameContextBoolExpression& GameContextBoolExpression::Get(const std::string& text) {
    GameContextBoolExpression* expression;
    {
        // The lock covers finding and creating the slot; parsing runs after its release.
        const std::lock_guard lock(CacheMutex());
        auto& slot = Cache()[text];
        if (!slot) slot = std::make_unique<GameContextBoolExpression>(text);
        expression = slot.get();
    }
    if (!expression->IsParsed()) expression->Parse();
    return *expression;
}

void GameContextBoolExpression::Parse() {
    if (parsed) return;
    // A parse that failed before starts over.
    values.clear();
    gameContextKeys.clear();
    // Old entries must go: emplace keeps an existing entry, so a new node at a reused address
    // would otherwise get the reader of a dead one.
    readers.clear();
    AbsBoolExpression::Parse();
}

// The order of the tests matters. Truth words contain letters and would pass for keys, and a call
// such as TestStr["a"] contains quotes and would pass for plain text if brackets were not tested
// first.
ExprNodePtr GameContextBoolExpression::DefaultValueNode(std::string_view str) {
    values.emplace_back(str);
    // The length tells the words apart: "true" has 4 characters, "false" has 5.
    if (StringUtils::IsBool(str)) return ExprNode::Constant(str.size() == 4);
    if (StringUtils::ContainsLetter(str)) {
        if (str.find('[') != std::string_view::npos && str.find(']') != std::string_view::npos) {
            return CallOperand(str);
        }
        if (str.find('"') == std::string_view::npos) {
            const std::string key(str);
            // The accessor is looked up once, at parse time, and copied into the reader. The
            // leaf's type therefore stays fixed, while the value is read anew at each evaluation.
            const GameContext::Accessor accessor = GameContext::Instance().GetMethodInfo(key);
            ExprNodePtr leaf = ExprNode::Call(key, TypeOfIndex(accessor.typeIndex));
            readers.emplace(leaf.get(), [accessor](GameContext& context) { return Boxed(accessor.read(context)); });
            gameContextKeys.push_back(key);
            return leaf;
        }
        return ExprNode::Constant(Unquoted(str));
    }
    if (StringUtils::IsInteger(str)) return ExprNode::Constant(ReadInt(str));
    return ExprNode::Constant(ReadFloat(str));
}

// Reads the form name[arguments].field, where the field is optional. For TestMissionInfoId[1,2]
// the name ends at position 17, the arguments are "1,2", and the loop yields the ints 1 and 2.
ExprNodePtr GameContextBoolExpression::CallOperand(std::string_view str) {
    const std::size_t open = str.find('[');
    const std::size_t close = str.find(']');
    const std::string name(str.substr(0, open));
    const std::string_view arguments = close > open ? str.substr(open + 1, close - open - 1) : std::string_view();
    std::string field;
    // The search starts at the closing bracket, so the point of a decimal argument is not taken
    // for the start of a field.
    if (const std::size_t dot = str.find('.', close); dot != std::string_view::npos) field = str.substr(dot + 1);
    Logger::D("methodName:" + name);
    Logger::D("paramStr:" + std::string(arguments));

    const auto& operations = CallableOperations();
    const auto found = operations.find(name);
    if (found == operations.end()) throw InvalidOperationError(fmt::format("No operation {} to call", name));
    const CallableOperation& operation = found->second;

    std::vector<ExprNodePtr> argumentNodes;
    std::vector<engine::Value> constants;
    // The empty test must come first, since front() needs a character. A leading comma also means
    // no arguments.
    const bool none = arguments.empty() || arguments.front() == ',';
    for (std::size_t start = 0; !none && start <= arguments.size();) {
        std::size_t end = arguments.find(',', start);
        // The last piece runs to the end; start then becomes size + 1, which ends the loop. A
        // trailing comma leaves an empty piece, which the number readers reject.
        if (end == std::string_view::npos) end = arguments.size();
        const std::string_view piece = arguments.substr(start, end - start);
        if (piece.find('"') != std::string_view::npos) {
            argumentNodes.push_back(ExprNode::Constant(Unquoted(piece)));
            constants.emplace_back(Unquoted(piece));
        } else if (StringUtils::IsInteger(piece)) {
            argumentNodes.push_back(ExprNode::Constant(ReadInt(piece)));
            constants.emplace_back(ReadInt(piece));
        } else {
            argumentNodes.push_back(ExprNode::Constant(ReadFloat(piece)));
            constants.emplace_back(ReadFloat(piece));
        }
        start = end + 1;
    }
    if (constants.size() != operation.parameters.size()) {
        throw ArgumentError(fmt::format("{} takes {} arguments", name, operation.parameters.size()), "arguments");
    }
    for (std::size_t i = 0; i < constants.size(); ++i) {
        // No conversion takes place: 1.0 is refused where an int is expected.
        if (KindOf(constants[i]) != operation.parameters[i]) {
            throw ArgumentError(fmt::format("argument {} of {} has the wrong type", i + 1, name), "arguments");
        }
    }
    ExprNodePtr call = ExprNode::Call(name, operation.result, std::move(argumentNodes));
    auto invoke = operation.invoke;
    // The call uses this copy of the constants; evaluation does not visit the argument nodes.
    readers.emplace(call.get(), [invoke, constants](GameContext& context) { return invoke(context, constants); });
    if (field.empty()) return call;

    // A field of the record the call returns, found by name whatever its letter case.
    const engine::TypeInfo* type = engine::TypeRegistry::Get().Find(operation.result.Name());
    const engine::FieldInfo* member = nullptr;
    if (type) {
        for (const engine::FieldInfo* candidate : type->Fields()) {
            // Comparing sizes first keeps std::equal inside the candidate's name, as it is given
            // no end for it.
            if (candidate->name.size() == field.size() &&
                std::equal(field.begin(), field.end(), candidate->name.begin(), [](char a, char b) {
                    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
                })) {
                member = candidate;
                break;
            }
        }
    }
    if (!member) throw InvalidOperationError(fmt::format("{} has no field {}", operation.result.Name(), field));
    // Any type but int, float and bool is treated as text.
    const ExprType fieldType = member->type == typeid(int)     ? ExprType::Int()
                               : member->type == typeid(float) ? ExprType::Float()
                               : member->type == typeid(bool)  ? ExprType::Bool()
                                                               : ExprType::Text();
    ExprNodePtr read = ExprNode::Field(call, member->name, fieldType);
    const ExprNode* callNode = call.get();
    // Goes through the call's own reader, so the record is fetched again at each evaluation. The
    // lambda holds `this` and a raw node pointer, so the expression must not move and the call
    // node must live as long as the reader.
    readers.emplace(read.get(), [this, callNode, member](GameContext& context) {
        const engine::Value record = readers.at(callNode)(context);
        // Only MissionInfo records are unpacked; an operation that returns another record type
        // would end in the throw below.
        const auto* mission = record.Get<std::shared_ptr<MissionInfo>>();
        if (!mission || !*mission) throw InvalidOperationError("the call gave no record");
        return member->get(mission->get());
    });
    return read;
}

engine::Value GameContextBoolExpression::EvalGameContextExpression(const ExprNode& node) {
    if (node.IsBinary()) {
        // Both sides are evaluated before the operator is looked at, so And and Or do not skip the
        // right one, and an exception there surfaces even when the left side decides.
        const engine::Value left = EvalGameContextExpression(node.Left());
        const engine::Value right = EvalGameContextExpression(node.Right());
        switch (node.Kind()) {
            // Arithmetic and ordering work in float, where ints above 16777216 lose precision:
            // 16777217 > 16777216 is false.
            case ExprNodeKind::Add: return engine::Value(AsNumber(left) + AsNumber(right));
            case ExprNodeKind::Subtract: return engine::Value(AsNumber(left) - AsNumber(right));
            case ExprNodeKind::Multiply: return engine::Value(AsNumber(left) * AsNumber(right));
            case ExprNodeKind::Divide: return engine::Value(AsNumber(left) / AsNumber(right));
            case ExprNodeKind::GreaterThan: return engine::Value(AsNumber(left) > AsNumber(right));
            case ExprNodeKind::GreaterThanOrEqual: return engine::Value(AsNumber(left) >= AsNumber(right));
            case ExprNodeKind::LessThan: return engine::Value(AsNumber(left) < AsNumber(right));
            case ExprNodeKind::LessThanOrEqual: return engine::Value(AsNumber(left) <= AsNumber(right));
            // Only the left value is converted, to its node's type; the right one is compared as
            // it is.
            case ExprNodeKind::Equal: return engine::Value(SameValue(InType(left, node.Left().Type()), right));
            case ExprNodeKind::NotEqual: return engine::Value(!SameValue(InType(left, node.Left().Type()), right));
            case ExprNodeKind::And: return engine::Value(AsTruth(left) && AsTruth(right));
            case ExprNodeKind::Or: return engine::Value(AsTruth(left) || AsTruth(right));
            default: return engine::Value(true);
        }
    }
    switch (node.Kind()) {
        case ExprNodeKind::Constant: return std::visit([](const auto& v) { return engine::Value(v); }, node.Value());
        case ExprNodeKind::Call:
        case ExprNodeKind::Field: return readers.at(&node)(GameContext::Instance());
        default: return engine::Value(true);
    }
}

// Does not parse by itself, and keeps no result between calls.
bool GameContextBoolExpression::Value() {
    if (!rootNode)
        throw InvalidOperationError(fmt::format("The condition \"{}\" has nothing to evaluate", expressionStr));
    return AsTruth(EvalGameContextExpression(*rootNode));
}

void GameContextBoolExpression::StartListening(const Trigger& onTrigger) {
    Parse();
    onTriggers.push_back(onTrigger);
    GameContext& context = GameContext::Instance();
    // Only plain keys are watched. An operand such as ContainsKvPref["X"] adds none, so a change
    // to what it reads does not fire the triggers.
    for (const std::string& key : gameContextKeys) {
        context.RegisterKeyListener(key, GameContext::KeyListener(this, &GameContextBoolExpression::OnKeyChange));
    }
}

// Removes one matching entry, so a trigger added twice must be stopped twice.
void GameContextBoolExpression::StopListening(const Trigger& onTrigger) {
    for (auto it = onTriggers.begin(); it != onTriggers.end(); ++it) {
        if (*it == onTrigger) {
            onTriggers.erase(it);
            break;
        }
    }
    // All triggers share the expression's key listeners, which must stay until the last trigger
    // has gone.
    if (!onTriggers.empty()) return;
    GameContext& context = GameContext::Instance();
    for (const std::string& key : gameContextKeys) {
        context.UnregisterKeyListener(key, GameContext::KeyListener(this, &GameContextBoolExpression::OnKeyChange));
    }
}

// Fires on each write while the condition holds, not just when it turns true. The store is written
// before listeners run, so Value sees the new state. An exception from here is swallowed after a
// memory write but reaches the caller after a preference write.
void GameContextBoolExpression::OnKeyChange(const std::string& key, const GameContext::Messages& messages) {
    if (!Value()) return;
    // The list is read afresh at each step: a trigger that removes itself shifts the later ones down.
    for (std::size_t i = 0; i < onTriggers.size(); ++i) {
        // The copy keeps the trigger alive if it removes itself or makes the list reallocate
        // during its call. Triggers added meanwhile are reached in the same round, as the size is
        // read again.
        const Trigger trigger = onTriggers[i];
        if (trigger) trigger(key, messages);
    }
}
