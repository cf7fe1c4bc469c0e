/*
 * Checks how a condition text becomes a typed tree of ExprNodes. Parse cuts the text into operands
 * and operators, asks DefaultValueNode for a leaf per operand, and joins the leaves by operator
 * precedence; Tree prints the result for comparison. Operand types are checked while nodes are
 * built, so a type mismatch comes out of Parse and not out of a later evaluation. TestCondition
 * also records the operand texts, which shows where the cuts fell even when parsing fails.
 */
#include "core/Errors.h"
#include "core/expressions/AbsValueExpression.h"
#include "core/utils/StringUtils.h"
#include "engine/base/Text.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using testing::ElementsAre;

// A condition over made-up keys: names starting "is_" are bools, those starting "TMP_" or ending "_id" texts, "speed" a
// float, all others ints. "none" gives no leaf and "boom" fails, to show what the parser does with either.
class TestCondition : public AbsBoolExpression {
public:
    using AbsBoolExpression::AbsBoolExpression;

    ExprNodePtr DefaultValueNode(std::string_view str) override {
        // Recorded before anything can return or throw, so operands that give no leaf or an error
        // are listed too.
        operands.emplace_back(str);
        if (str == "none") return nullptr;
        if (str == "boom") throw std::logic_error("boom");
        // The order of these tests matters. "True" and quoted words contain letters as well, so
        // bools and texts have to be picked out before the letter test turns what remains into a
        // key.
        if (StringUtils::IsBool(str)) return ExprNode::Constant(*engine::ParseBool(str));
        // Drops the first and the last character, taking the last one to be the closing quote.
        if (str.starts_with('"')) return ExprNode::Constant(std::string(str.substr(1, str.size() - 2)));
        if (StringUtils::ContainsLetter(str)) return ExprNode::Call(std::string(str), KeyType(str));
        if (StringUtils::IsInteger(str)) return ExprNode::Constant(*engine::ParseInt(str));
        return ExprNode::Constant(*engine::ParseFloat(str));
    }

    std::vector<std::string> operands;

private:
    static ExprType KeyType(std::string_view key) {
        if (key.starts_with("is_")) return ExprType::Bool();
        if (key.starts_with("TMP_") || key.ends_with("_id")) return ExprType::Text();
        if (key == "speed") return ExprType::Float();
        return ExprType::Int();
    }
};

// Gives "none" for a missing root, so that blank text can stand in the same table as real trees.
std::string Tree(std::string_view text) {
    TestCondition condition(text);
    condition.Parse();
    return condition.RootNode() ? condition.RootNode()->ToString() : "none";
}

TEST(ConditionParser, BuildsTreesByPrecedenceGroupingEachLevelFromTheLeft) {
    // Where precedence is equal, the operator further left is built first, so a chain of "&&"
    // nests to the left. "1+2*3>=7" shows three levels: Multiply, then Add, then the comparison.
    // An unclosed "(" is accepted, and spaces vanish even inside a name, so "a b" reads as the key
    // ab.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"group_1_killed==1", "Equal(group_1_killed, 1)"},
        {"og_time_used>=60||group_2_killed>=1",
         "Or(GreaterThanOrEqual(og_time_used, 60), GreaterThanOrEqual(group_2_killed, 1))"},
        {"og_time_used>=-1", "GreaterThanOrEqual(og_time_used, -1)"},
        {R"(og_time_used>=42||TMP_TAG=="Hostage"||(og_time_used<17&&TMP_TAG=="Target"))",
         R"(Or(Or(GreaterThanOrEqual(og_time_used, 42), Equal(TMP_TAG, "Hostage")), )"
         R"(And(LessThan(og_time_used, 17), Equal(TMP_TAG, "Target"))))"},
        {"group_1_killed>=2&&group_2_killed>=4&&group_3_killed>=2&&group_4_killed>=1",
         "And(And(And(GreaterThanOrEqual(group_1_killed, 2), GreaterThanOrEqual(group_2_killed, 4)), "
         "GreaterThanOrEqual(group_3_killed, 2)), GreaterThanOrEqual(group_4_killed, 1))"},
        // "&&" binds no tighter than "||".
        {"is_a||is_b&&is_c", "And(Or(is_a, is_b), is_c)"},
        {"x>=1&&y<2||z==3", "Or(And(GreaterThanOrEqual(x, 1), LessThan(y, 2)), Equal(z, 3))"},
        {"1+2*3>=7", "GreaterThanOrEqual(Add(1, Multiply(2, 3)), 7)"},
        {"a!=1", "NotEqual(a, 1)"},
        {"speed<=2.5", "LessThanOrEqual(speed, 2.5)"},
        {"is_a==True", "Equal(is_a, True)"},
        {"daily_weapon_id==\"WeaponInfo_02\"&&is_done==True",
         "And(Equal(daily_weapon_id, \"WeaponInfo_02\"), Equal(is_done, True))"},
        {"(a==1", "Equal(a, 1)"},
        {"a b == 1", "Equal(ab, 1)"},
        {"", "none"},
        {"   ", "none"},
    };
    for (const auto& [text, tree] : cases) EXPECT_EQ(Tree(text), tree) << text;
}

TEST(ConditionParser, MinusAlwaysBeginsAnOperandSoNothingSubtracts) {
    // In "a*-2==b" the operands are a, -2 and b. "*" outranks "==", so Multiply(a, -2) is finished
    // first and becomes the left side of the comparison.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"x-1", "-1"},               // Two operands and no operator: the last one is the tree.
        {"y==x-1", "Equal(x, -1)"},  // The operator takes the two latest operands; y is dropped.
        {"a*-1", "Multiply(a, -1)"},
        {"a+-1", "Add(a, -1)"},
        {"a*-2==b", "Equal(Multiply(a, -2), b)"},
    };
    for (const auto& [text, tree] : cases) EXPECT_EQ(Tree(text), tree) << text;

    TestCondition condition("x-1");
    condition.Parse();
    EXPECT_THAT(condition.operands, ElementsAre("x", "-1"));
}

TEST(ConditionParser, HandsEachOperandTextOverAsItWasCut) {
    // Brackets, commas, dots and underscores stay inside an operand. Quotes are kept as well,
    // because the leaf function needs them to tell a text from a key, and a leading '-' stays with
    // its number.
    TestCondition condition(R"(TMP_TAG=="Hostage"&&GetItem[item01,2].count>=-1||a_b.c==1)");
    condition.Parse();
    EXPECT_THAT(condition.operands,
                ElementsAre("TMP_TAG", "\"Hostage\"", "GetItem[item01,2].count", "-1", "a_b.c", "1"));
}

TEST(ConditionParser, QuotedTextEndsAtAnyCharacterThatNoOperandHolds) {
    // The '-' inside the quotes begins a new operand; "==" then applies to the two pieces, and TMP_TAG is dropped.
    TestCondition condition(R"(TMP_TAG=="Red-Cap")");
    // The leaf function cuts a character off both ends of the first piece, leaving the text Re,
    // while the second piece contains letters and becomes an int key. Equal refuses that pair of
    // types.
    EXPECT_THROW(condition.Parse(), InvalidOperationError);  // A text piece against a key named -Cap".
    EXPECT_THAT(condition.operands, ElementsAre("TMP_TAG", "\"Red", "-Cap\""));
}

enum class Fails { Argument, Cast, Operation, Passes };

// True only if this kind of error, or one derived from it, comes out. A different error and a
// clean parse both give false, so a failed check does not say which of the two happened.
template <class Error>
bool Throws(std::string_view text) {
    try {
        TestCondition condition(text);
        condition.Parse(text);
    } catch (const Error&) {
        return true;
    } catch (...) {
        return false;
    }
    return false;
}

TEST(ConditionParser, ErrorsOfTheTextReachTheCaller) {
    const std::pair<std::string_view, Fails> cases[] = {
        {"a%1", Fails::Argument},
        {"\ta==1", Fails::Argument},
        {"_a==1", Fails::Argument},
        {".5==x", Fails::Argument},
        {"none==1", Fails::Argument},
        {"a=1", Fails::Cast},
        {"!a", Fails::Cast},
        {"a&b", Fails::Cast},
        {"a=>1", Fails::Cast},
        {"a<>1", Fails::Cast},
        {"a===1", Fails::Cast},
        {"a*/1", Fails::Cast},
        {"a>=!", Fails::Cast},
        {"a==1)", Fails::Operation},
        {"==", Fails::Operation},
        {"()", Fails::Operation},
        {"a++1", Fails::Operation},
        {"a==1==2", Fails::Operation},
        {"og_time_used>=0.5", Fails::Operation},
        {R"(TMP_TAG>"a")", Fails::Operation},
        {"a+is_b", Fails::Operation},
        {"is_a>is_b", Fails::Operation},
        {R"(TMP_TAG+"a"==1)", Fails::Operation},
        {"a&&is_b", Fails::Operation},
        {"speed*2>1", Fails::Operation},
    };
    for (const auto& [text, fails] : cases) {
        switch (fails) {
            case Fails::Argument: EXPECT_TRUE(Throws<ArgumentError>(text)) << text; break;
            case Fails::Cast: EXPECT_TRUE(Throws<InvalidCastError>(text)) << text; break;
            case Fails::Operation: EXPECT_TRUE(Throws<InvalidOperationError>(text)) << text; break;
            case Fails::Passes: break;
        }
    }
    // An error raised by the leaf function leaves Parse as a logic_error too.
    EXPECT_TRUE(Throws<std::logic_error>("boom==1"));
}

TEST(ConditionParser, InvalidCharacterErrorNamesTheCharacterAndTheArgument) {
    TestCondition condition("a%1");
    try {
        condition.Parse();
        FAIL();
    } catch (const ArgumentError& error) {
        EXPECT_STREQ(error.what(), "Encountered invalid character %");
        // The parameter name is carried apart from the message, which holds just the character.
        EXPECT_EQ(error.Parameter(), "expression");
    }
}

TEST(ConditionParser, TypesThatSuitTheOperatorBuild) {
    // Texts compare for equality, ints combine bit-wise, and related records compare.
    EXPECT_EQ(Tree(R"(TMP_TAG=="Target")"), R"(Equal(TMP_TAG, "Target"))");
    // Only the node's type is checked. And of two ints is an int, whereas And of two bools, as in
    // the conditions above, joins truth values.
    EXPECT_EQ(ExprNode::Binary(ExprNodeKind::And, ExprNode::Constant(6), ExprNode::Constant(3))->Type(),
              ExprType::Int());

    const ExprType gun = ExprType::Object("WeaponInfo");
    // The list names the record's bases. RoduzaInfo can be compared with WeaponInfo because of it;
    // ItemInfo lists none and is refused.
    const ExprType rifle = ExprType::Object("RoduzaInfo", {"WeaponInfo"});
    const ExprType item = ExprType::Object("ItemInfo");
    EXPECT_NO_THROW(
        ExprNode::Binary(ExprNodeKind::Equal, ExprNode::Call("GetRifle", rifle), ExprNode::Call("GetGun", gun)));
    EXPECT_THROW(ExprNode::Binary(ExprNodeKind::Equal, ExprNode::Call("GetItem", item), ExprNode::Call("GetGun", gun)),
                 InvalidOperationError);
    // Equal types are not enough for arithmetic: records can be compared but not added.
    EXPECT_THROW(ExprNode::Binary(ExprNodeKind::Add, ExprNode::Call("GetGun", gun), ExprNode::Call("GetGun", gun)),
                 InvalidOperationError);
}

TEST(ConditionParser, ParsesOnceAndKeepsTheTree) {
    TestCondition condition("group_1_killed==1");
    EXPECT_FALSE(condition.IsParsed());
    condition.Parse();
    const ExprNodePtr first = condition.RootNode();
    condition.Parse();
    EXPECT_EQ(condition.RootNode(), first);
    // Still the two operands of the first pass, so the second Parse returned without reading the
    // text again.
    EXPECT_EQ(condition.operands.size(), 2u);
    EXPECT_FALSE(condition.Value());  // The base has nothing to evaluate with.
}

TEST(ConditionParser, EmptyTextParsesToNoTree) {
    TestCondition condition(" ");
    condition.Parse();
    // Blank text counts as parsed although there is no root. A null root therefore doesn't mean
    // that Parse has yet to run; IsParsed tells.
    EXPECT_TRUE(condition.IsParsed());
    EXPECT_EQ(condition.RootNode(), nullptr);
    EXPECT_FALSE(condition.Value());
}

TEST(ConditionParser, FailedParseIsTriedAgainNextTime) {
    class FlakyCondition : public TestCondition {
    public:
        using TestCondition::TestCondition;
        ExprNodePtr DefaultValueNode(std::string_view str) override {
            if (fail) {
                // Cleared before the throw, so exactly the first leaf fails and the second Parse
                // gets through.
                fail = false;
                throw std::runtime_error("not yet");
            }
            return TestCondition::DefaultValueNode(str);
        }
        bool fail = true;
    };
    FlakyCondition condition("a==1");
    EXPECT_THROW(condition.Parse(), std::runtime_error);
    // The parsed mark is set only by success. Were it set earlier, the next Parse would return at
    // once and leave the condition without a tree.
    EXPECT_FALSE(condition.IsParsed());
    condition.Parse();
    EXPECT_TRUE(condition.IsParsed());
    EXPECT_EQ(condition.RootNode()->ToString(), "Equal(a, 1)");
}

TEST(ConditionParser, OperatorTableKnowsItsTextsAndCharacters) {
    using Operation = AbsValueExpression::Operation;
    // This equality is what makes "is_a||is_b&&is_c" group from the left.
    EXPECT_EQ(Operation::FromText("&&").Precedence(), Operation::FromText("||").Precedence());
    EXPECT_GT(Operation::FromText("*").Precedence(), Operation::FromText("+").Precedence());
    EXPECT_GT(Operation::FromText("+").Precedence(), Operation::FromText("==").Precedence());
    EXPECT_EQ(Operation::FromText(">=").Name(), "GreaterThanOrEqual");
    EXPECT_TRUE(Operation::IsDefined("!="));
    EXPECT_FALSE(Operation::IsDefined("="));
    EXPECT_THROW(Operation::FromText("<>"), InvalidCastError);
    // Asks about single characters: '!' counts because it occurs in "!=", though it is no operator
    // by itself.
    EXPECT_TRUE(Operation::IsInDefined('!'));
    EXPECT_FALSE(Operation::IsInDefined('('));
    EXPECT_TRUE(Operation::IsMustStart('-'));
    EXPECT_FALSE(Operation::IsMustStart('='));
}

}  // namespace
