/*
 * Checks that a record survives being written to JSON and read back, first through the templated
 * JsonParser calls and then through SysJsonLib, which takes a TypeInfo in place of a template
 * argument.
 */
#include "data/json/JsonParser.h"

#include "data/DataFixture.h"
#include "data/records/Records.h"

#include <gtest/gtest.h>

namespace {

class JsonParserTest : public DataTest {};

TEST_F(JsonParserTest, ARecordMakesTheRoundTrip) {
    Golds pack;
    pack.id = "Golds_01";
    // The inner quotes exercise escaping: written raw, they would end the JSON string early.
    pack.price_dollars = "$1.99 \"sale\"";
    pack.count = 50;
    pack.adfree = true;
    const std::string json = JsonParser::ObjectToJson(pack);
    const auto back = JsonParser::JsonToObject<Golds>(json);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->price_dollars, pack.price_dollars);
    EXPECT_EQ(back->count, 50);
    EXPECT_TRUE(back->adfree);
    // The untyped form of the default library does not decode.
    EXPECT_EQ(JsonParser::JsonToObject(json, *engine::TypeRegistry::Get().Of<Golds>()), nullptr);
    EXPECT_THROW(JsonParser::JsonToObject<Golds>("{"), std::exception);
}

TEST_F(JsonParserTest, TheTypedTextMakesRegisteredClassesOnly) {
    SysJsonLib library;
    const engine::TypeInfo& golds = *engine::TypeRegistry::Get().Of<Golds>();
    Golds pack;
    pack.count = 7;
    const auto back = std::static_pointer_cast<Golds>(library.JsonToObject(library.ObjectToJson(&pack, golds), golds));
    EXPECT_EQ(back->count, 7);
    // Both texts carry a `$type` other than the requested Golds. Each makes the library throw
    // rather than return null, so a caller has to catch.
    EXPECT_THROW(library.JsonToObject(R"({"$type":"Unheard","count":1})", golds), std::invalid_argument);
    EXPECT_THROW(library.JsonToObject(R"({"$type":"Bucks","count":1})", golds), std::invalid_argument);
}

}  // namespace
