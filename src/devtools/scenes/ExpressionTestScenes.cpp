/*
 * Computes the value of a parsed condition tree against the single GameContext. The evaluator
 * recurses through binary nodes and converts operands with ToFloat, ToBool or InType as the
 * operator demands; at the leaves it unwraps constants, reads keys through ReadMember, or invokes
 * an operation by name through the type registry. Calls with arguments need GameContext to be
 * registered first, which DescribeGameContextOperations does. The two start methods work on
 * GameContextBoolExpression objects instead.
 */
#include "devtools/scenes/ExpressionTestScenes.h"

#include <fmt/format.h>
#include <cctype>
#include <charconv>
#include <cmath>

#include "core/Errors.h"
#include "data/context/GameContext.h"
#include "data/context/GameContextBoolExpression.h"
#include "data/records/Records.h"
#include "engine/base/Log.h"

namespace {

// Gives a number for arithmetic and ordering: true counts as 1, false as 0, and text is parsed.
// Whatever does not convert throws, so a mistyped condition is not silently read as 0.
float ToFloat(const engine::Value& value) {
    if (const auto* b = value.Get<bool>()) return *b ? 1.0f : 0.0f;
    if (const auto* i = value.Get<int>()) return static_cast<float>(*i);
    if (const auto* f = value.Get<float>()) return *f;
    if (const auto* d = value.Get<double>()) return static_cast<float>(*d);
    if (const auto* s = value.Get<std::string>()) {
        float number = 0;
        const auto [end, error] = std::from_chars(s->data(), s->data() + s->size(), number);
        // The parse must use up the whole text: "12" and "1.5" pass, while "12a", " 12" and empty
        // text go on to the throw.
        if (!s->empty() && error == std::errc() && end == s->data() + s->size()) return number;
    }
    throw InvalidCastError("\"" + value.ToString() + "\" is no number");
}

// Numbers are true unless zero, but text must be the word itself in any case: "TRUE" passes, "1"
// throws.
bool ToBool(const engine::Value& value) {
    if (const auto* b = value.Get<bool>()) return *b;
    if (const auto* i = value.Get<int>()) return *i != 0;
    if (const auto* f = value.Get<float>()) return *f != 0;
    if (const auto* s = value.Get<std::string>()) {
        std::string word;
        // The cast to unsigned char is needed because tolower is undefined for negative values,
        // which a plain char above 127 can have.
        for (const char c : *s) word += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (word == "true") return true;
        if (word == "false") return false;
    }
    throw InvalidCastError("\"" + value.ToString() + "\" is neither true nor false");
}

/// The value in a node's declared type, for an equality.
engine::Value InType(const engine::Value& value, const ExprType& type) {
    switch (type.Kind()) {
        case ExprTypeKind::Int:
            // An int is returned untouched, because the way through float would round large
            // values: 16777217 would become 16777216.
            if (value.Is<int>()) return value;
            // Rounds to the nearest whole number, and in the default mode a half goes to the even
            // neighbour: 2.6 gives 3, 2.5 gives 2.
            return engine::Value(static_cast<int>(std::nearbyint(ToFloat(value))));
        case ExprTypeKind::Float: return engine::Value(ToFloat(value));
        case ExprTypeKind::Bool: return engine::Value(ToBool(value));
        case ExprTypeKind::Text: return value.Is<std::string>() ? value : engine::Value(value.ToString());
        case ExprTypeKind::Object: return value;
    }
    return value;
}

engine::Value Boxed(const GameContext::ComparableValue& value) {
    return std::visit([](const auto& v) { return engine::Value(v); }, value);
}

/// A key of the player state by name, read as conditions read it; none for the name of an operation.
engine::Value ReadMember(const std::string& name) {
    GameContext& context = GameContext::Instance();
    // A registered field wins over everything else, and a registered method name gives an empty
    // value instead of being called. Names the registry does not know, or all names while the type
    // is unregistered, go to the context's own lookup below.
    if (const engine::TypeInfo* type = engine::TypeRegistry::Get().Of<GameContext>()) {
        if (const engine::FieldInfo* field = type->FindField(name)) return type->GetValue(&context, *field);
        if (type->FindMethod(name)) return {};
    }
    return Boxed(context.GetMethodInfo(name).read(context));
}

}  // namespace

void EvalExpression::OnStart() {
    GameContextBoolExpression expression("Test==true");
    engine::LogDebug("===================");
    expression.Parse(expression.ExpressionStr());
}

std::vector<engine::Value> EvalExpression::GetArgument(std::span<const ExprNodePtr> arguments) {
    std::vector<engine::Value> values;
    for (const ExprNodePtr& argument : arguments) {
        // Arguments are not evaluated, so a key, a nested call or a sum as an argument is refused
        // here.
        if (argument->Kind() != ExprNodeKind::Constant) {
            throw InvalidCastError("an argument of a call must be a constant, not " + argument->ToString());
        }
        values.push_back(std::visit([](const auto& v) { return engine::Value(v); }, argument->Value()));
    }
    return values;
}

engine::Value EvalExpression::EvalGameContextExpression(const ExprNode& node) {
    if (node.IsBinary()) {
        // Both sides are computed before the operator is looked at, so an exception from the right
        // side comes out even where the left side of "&&" is false. For (2 + 3) > 4 the left side
        // gives 5.0, and 5.0 > 4.0 gives true.
        const engine::Value left = EvalGameContextExpression(node.Left());
        const engine::Value right = EvalGameContextExpression(node.Right());
        switch (node.Kind()) {
            case ExprNodeKind::Add: return engine::Value(ToFloat(left) + ToFloat(right));
            case ExprNodeKind::Subtract: return engine::Value(ToFloat(left) - ToFloat(right));
            case ExprNodeKind::Multiply: return engine::Value(ToFloat(left) * ToFloat(right));
            // Float division, also between two ints: 7 / 2 gives 3.5.
            case ExprNodeKind::Divide: return engine::Value(ToFloat(left) / ToFloat(right));
            case ExprNodeKind::And: return engine::Value(ToBool(left) && ToBool(right));
            case ExprNodeKind::Or: return engine::Value(ToBool(left) || ToBool(right));
            case ExprNodeKind::Equal: return engine::Value(InType(left, node.Left().Type()) == right);
            // The exact negation of the Equal case; a change to one must be made to the other.
            case ExprNodeKind::NotEqual: return engine::Value(!(InType(left, node.Left().Type()) == right));
            case ExprNodeKind::GreaterThan: return engine::Value(ToFloat(left) > ToFloat(right));
            case ExprNodeKind::GreaterThanOrEqual: return engine::Value(ToFloat(left) >= ToFloat(right));
            case ExprNodeKind::LessThan: return engine::Value(ToFloat(left) < ToFloat(right));
            case ExprNodeKind::LessThanOrEqual: return engine::Value(ToFloat(left) <= ToFloat(right));
            default: return engine::Value(true);
        }
    }
    switch (node.Kind()) {
        case ExprNodeKind::Constant: return std::visit([](const auto& v) { return engine::Value(v); }, node.Value());
        case ExprNodeKind::Call: {
            // A call without arguments counts as a key, so it needs no registered type.
            if (node.Arguments().empty()) return ReadMember(node.Name());
            const engine::TypeInfo* type = engine::TypeRegistry::Get().Of<GameContext>();
            if (!type) throw InvalidOperationError("the player state offers no operations by name");
            const std::vector<engine::Value> arguments = GetArgument(node.Arguments());
            return type->Invoke(&GameContext::Instance(), node.Name(), arguments);
        }
        default: return engine::Value(true);
    }
}

void EvalExpression::DescribeGameContextOperations() {
    // Makes repeated calls harmless, but also means that nothing is added if GameContext has
    // already been registered elsewhere.
    if (engine::TypeRegistry::Get().Of<GameContext>()) return;
    using GetKvInt = int (GameContext::*)(const std::string&, const int&);
    // The names given here are the ones a condition must use. GetKv is a template, so the cast
    // picks its int version, the only one reachable by this name.
    engine::TypeBuilder<GameContext>(engine::RegisterType<GameContext>("GameContext"))
        .Method("TestStr", &GameContext::TestStr)
        .Method("TestMissionInfoId", &GameContext::TestMissionInfoId)
        .Method("TestMissionInfo", &GameContext::TestMissionInfo)
        .Method("GetMethodName", &GameContext::GetMethodName)
        .Method("ContainsKvPref", &GameContext::ContainsKvPref)
        .Method("GetKv", static_cast<GetKvInt>(&GameContext::GetKv<int>));
}

void EvalExpression::Reflect(engine::TypeBuilder<EvalExpression>& type) {
    type.Base<engine::Script>();
}

void ExpressionTest::OnStart() {
    // Sets the key first so that the outcome does not depend on stored state: 1 >= -1 holds.
    GameContext::Instance().og_time_used(1);
    GameContextBoolExpression& expression = GameContextBoolExpression::Get("og_time_used>=-1");
    engine::LogDebug(expression.Value() ? "True" : "False");
}

void ExpressionTest::Reflect(engine::TypeBuilder<ExpressionTest>& type) {
    type.Base<engine::Script>();
}
