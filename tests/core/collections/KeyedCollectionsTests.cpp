/*
 * Pins down lookup, ordering and miss behaviour of four keyed containers. The ClassType constants
 * form a small hierarchy, and IsSameOrDerived lets the two-type container match a pair through its
 * bases. Item order decides results there: a lookup takes the first match, and adding an exact
 * pair again moves it behind the others. Out parameters start at a value that a miss would not
 * produce, so the checks can see them being reset.
 */
#include "core/collections/KeyValueDict.h"
#include "core/collections/OrrinDictionary.h"
#include "core/collections/TwoKeyDictionary.h"
#include "core/collections/TwoTypeDictionary.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>

namespace {

using testing::ElementsAre;

// A class hierarchy as the type registry describes one: a name and a base.
struct ClassType {
    std::string name;
    const ClassType* base = nullptr;
};

// Walks the base chain by address, so two types with the same name stay different. From kCount to
// kValue it steps once and matches; the other way round it runs off the end and gives false, as a
// null type does.
struct IsSameOrDerived {
    bool operator()(const ClassType* type, const ClassType* base) const {
        for (; type; type = type->base) {
            if (type == base) return true;
        }
        return false;
    }
};

const ClassType kValue{"Value"};
const ClassType kCount{"Count", &kValue};
const ClassType kWidget{"Widget"};
const ClassType kLabel{"Label", &kWidget};
const ClassType kOther{"Other"};

using OperatorRegistry = TwoTypeDictionary<std::string, const ClassType*, IsSameOrDerived>;

// Starts from "unchanged" so that a miss shows what became of the output: "none:" means it was
// cleared, "none:unchanged" would mean it was left alone.
std::string Find(const OperatorRegistry& registry, const ClassType* value, const ClassType* widget) {
    std::string found = "unchanged";
    return registry.TryGetValue(value, widget, found) ? found : "none:" + found;
}

TEST(TwoTypeDictionary, FindsTheFirstItemForDerivedTypes) {
    OperatorRegistry registry;
    registry.Add(&kValue, &kWidget, "general");
    registry.Add(&kCount, &kWidget, "counts");
    EXPECT_EQ(Find(registry, &kCount, &kWidget), "general");  // The general item came first and keeps winning.
    EXPECT_EQ(Find(registry, &kValue, &kLabel), "general");
    EXPECT_EQ(Find(registry, &kOther, &kWidget), "none:");
    EXPECT_FALSE(registry.ContainsKey(&kValue, &kOther));

    registry.Add(&kValue, &kWidget, "replaced");  // Exact pair: moves to the end, behind "counts".
    EXPECT_EQ(Find(registry, &kCount, &kWidget), "counts");
    registry.Remove(&kCount, &kLabel);  // Not the exact pair of any item.
    EXPECT_EQ(registry.Items().size(), 2u);
}

TEST(TwoKeyDictionary, AddingAPairAgainMovesItToTheEnd) {
    TwoKeyDictionary<std::string, int, int> dictionary;
    dictionary.Add("a", 1, 10);
    dictionary.Add("b", 2, 20);
    dictionary.Add("a", 1, 11);
    std::vector<int> values;
    for (const auto& item : dictionary.Items()) values.push_back(item.value);
    EXPECT_THAT(values, ElementsAre(20, 11));
    int value = -1;
    EXPECT_FALSE(dictionary.TryGetValue("a", 2, value));
    EXPECT_EQ(value, 0);
}

TEST(OrrinDictionary, KeepsKeysAndValuesParallel) {
    OrrinDictionary<std::string, int> dictionary;
    dictionary.Add("gold", 1);
    dictionary.Add("cash", 2);
    dictionary.Add("gold", 3);  // Replaced in place.
    EXPECT_THAT(dictionary.Keys(), ElementsAre("gold", "cash"));
    EXPECT_THAT(dictionary.Values(), ElementsAre(3, 2));
    EXPECT_EQ(dictionary.Get("energy"), 0);
    EXPECT_TRUE(dictionary.Remove("gold"));
    EXPECT_FALSE(dictionary.Remove("gold"));
    EXPECT_EQ(dictionary.Count(), 1);
    // One key is left, so index 1 is the first one past the end.
    EXPECT_THROW(dictionary.GetKey(1), std::out_of_range);
}

TEST(OrrinDictionary, DamagedListsAreEmptiedByTheNextLookup) {
    OrrinDictionary<std::string, int> dictionary;
    // Both lists are handed out for writing, so their lengths can drift apart, here two keys and
    // one value. The lookup then drops everything, even though "gold" has an entry at its index in
    // both lists.
    dictionary.Keys() = {"gold", "cash"};
    dictionary.Values() = {1};
    int value = -1;
    EXPECT_FALSE(dictionary.TryGetValue("gold", value));
    EXPECT_EQ(value, 0);
    EXPECT_EQ(dictionary.Count(), 0);
    EXPECT_TRUE(dictionary.Values().empty());
}

TEST(KeyValueDict, EachPairOfTypesHasItsOwnDictionary) {
    KeyValueDict dict;
    dict.SetValue<std::string, int>("energy", 17);
    dict.SetValue<std::string, float>("energy", 0.5f);
    // The extra parentheses keep the comma between the template arguments from splitting the
    // macro's own arguments.
    EXPECT_EQ((dict.GetValue<std::string, int>("energy")), 17);
    EXPECT_EQ((dict.GetValue<std::string, float>("energy")), 0.5f);
    EXPECT_EQ((dict.GetValue<std::string, int>("gold")), 0);
    EXPECT_TRUE((dict.ContainsValue<std::string, int>(17)));
    EXPECT_FALSE((dict.ContainsKey<int, int>(1)));
}

}  // namespace
