/*
 * Checks the forgiving JSON reader and the entities built on it. OrbiNode turns text into a tree
 * and writes it back compactly; OrbiEntity and its descendants sort an object's members into
 * declared properties or, for the rest, into a map of texts and a map of objects. Most tests go
 * from text to entity and back through toJson, so a change in reading or in writing shows up here.
 */
#include <gmock/gmock.h>

#include "platform/bridge/orbi_invoker.h"
#include "platform/bridge/orbi_json.h"
#include "platform/bridge/orbi_types.h"
#include "support/log_capture.h"

namespace game {
namespace {

TEST(OrbiNode, ReadsLenientlyAndWritesCompactly) {
    // Bare words count as texts, stray commas are skipped and missing closing brackets are
    // supplied. A repeated key keeps its first place but takes the last value. Numbers are written
    // with up to 15 significant digits, 1e999 is too large for a double and stays a text, and half
    // a surrogate pair becomes the replacement character.
    const struct {
        const char *text, *written;
    } cases[] = {
        {R"( { "a" : [ 1.0, 0.5, TRUE, null ], "b" : {} } )", R"({"a":[1,0.5,true,null],"b":{}})"},
        {R"({a:word,b:"12",c:12,,})", R"({"a":"word","b":"12","c":12})"},
        {R"({"a":1,"b":"","a":3})", R"({"a":3,"b":""})"},
        {R"({"a":[1,{"b":2)", R"({"a":[1,{"b":2}]})"},
        {R"(["\"\\\/\b\t\n\f\r,:]", "\u575a\ud83d\ude00\ud83d守"])", R"(["\"\\/\b\t\n\f\r,:]","坚😀�守"])"},
        {"[0.12345678901234567,1e20,1e999]", R"([0.123456789012346,1E+20,"1e999"])"},
    };
    for (auto [text, written] : cases) EXPECT_EQ(OrbiNode::parse(text).json(), written) << text;
}

TEST(OrbiNode, RefusesWhatCannotBeRead) {
    // An unclosed string and a surplus bracket are errors. The last text is refused for its depth,
    // since unclosed brackets alone are accepted above.
    for (const std::string& text :
         std::vector<std::string>{R"({"a":"b})", R"({"a":"b\)", "{}}", std::string(100000, '[')}) {
        EXPECT_THROW(OrbiNode::parse(text), engine::ReadError) << text.substr(0, 20);
    }
}

TEST(OrbiEntity, KeysIgnoreCaseAndKeepTheirPlace) {
    OrbiParam param;
    // Putting "UID" changes the value of "uid" in place, and an empty value removes the entry.
    // putObj follows the same two rules, and its objects are written after the texts.
    param.put("uid", "1").put("gone", "x").put("b", "2").put("UID", "3").put("GONE", {});
    param.putObj("n", {0.1f}).putObj("dropped", {7}).putObj("Dropped", {});
    param["B"] = "4";
    EXPECT_EQ(param.toJson(), R"({"uid":"3","b":"4","n":0.1})");
    EXPECT_EQ(OrbiText(param["Uid"]), "3");

    // The entry put under an empty key is read back under a key that is not empty.
    EXPECT_EQ(OrbiParam(OrbiParam().put("", "x").toJson()).getDictionary().begin()->first.empty(), false);
}

TEST(OrbiEntity, ATextThatIsNoObjectIsKeptOnlyByAParam) {
    EXPECT_EQ(OrbiParam("ok").toJson(), R"({"_result_":"ok"})");
    EXPECT_EQ(OrbiParam("{").get("_result_"), "{");
    OrbiEntity plain;
    // A plain entity ignores texts that are no object, where a param would keep them under
    // "_result_".
    for (const char* text : {"[1]", "x", "", "word"}) plain.fromJson(text);
    EXPECT_EQ(plain.toJson(), "{}");
}

TEST(OrbiEntity, MembersThatNoPropertyTakesGoToTheMaps) {
    // The first element settles the type of a list: after 1.0 the 2.5 is cut to 2, after 1.5 the 2
    // stays, and after false the 1 reads as True. 1e300 is a whole number, so it is held to the
    // largest int. Empty and nested lists leave no entry.
    const struct {
        const char* value;
        OrbiText text;
    } cases[] = {{"true", "True"},
                 {"0.5", "0.5"},
                 {"null", {}},
                 {R"({"x":1})", R"({"x":"1"})"},
                 {"[1.0,2.5]", "[1,2]"},
                 {"[1.5,2]", "[1.5,2]"},
                 {R"(["a",1])", "[a,1]"},
                 {"[false,1]", "[False,True]"},
                 {R"([{"a":"b"}])", R"([{"a":"b"}])"},
                 {"[]", {}},
                 {"[[1]]", {}},
                 {"[1e300]", "[2147483647]"}};
    for (const auto& [value, text] : cases)
        EXPECT_EQ(OrbiParam("{k:" + std::string(value) + "}").get("K"), text) << value;
}

TEST(OrbiEntity, TypedReadsFallBack) {
    const OrbiParam param(R"({"n":"12","f":"1.5","t":"TRUE","y":"yes","user":{"uid":7}})");
    EXPECT_EQ(param.get("n", -1), 12);
    // "1.5" is no whole number, so the fallback is returned.
    EXPECT_EQ(param.get("f", -1), -1);
    EXPECT_TRUE(param.get("t", false));
    // For a bool the fallback stands in only for an absent key; a text that is not true reads as
    // false.
    EXPECT_FALSE(param.get("y", true));
    EXPECT_TRUE(param.get("missing", true));
    EXPECT_EQ(param.get("user", OrbiUser()).uid, "7");
}

TEST(OrbiEntity, PropertiesComeFirstAndATextEntryShadowsThem) {
    // "CODE" finds the property code, whose "7" becomes a number, and the object for msg is kept
    // as its JSON text. "extra" matches no property and follows them as a text.
    OrbiResult result(R"({"extra":true,"CODE":"7","msg":{"x":1},"data":null})");
    EXPECT_EQ(result.toJson(), R"({"code":7,"msg":"{\"x\":1}","extra":"True"})");
    EXPECT_EQ(result.get("Code"), "7");
    // The text entry now hides the property in get and in toJson, but the property's first place
    // is kept.
    result.put("code", "b");
    EXPECT_EQ(result.get("code"), "b");
    EXPECT_THAT(result.toJson(), testing::StartsWith(R"({"code":"b",)"));

    EXPECT_EQ(OrbiJsonImpl::OrbiEntityToJsonString(OrbiResult(), true), R"({"code":0,"msg":null,"data":null})");
    EXPECT_TRUE(OauthInfo(R"({"code":1,"content":{"uid":"u"}})").isOauthSucc());
    EXPECT_FALSE(OauthInfo(R"({"code":1,"content":{"uid":""}})").isOauthSucc());
}

TEST(OrbiEntity, AListPropertyTakesOnlyAnArray) {
    test::LogCapture log;
    LocationData place(R"({"poiList":[{"name":"井"},5]})");
    // A text is no list, so the earlier entries stay and the mismatch is logged. The 5 in the
    // array above became an empty entry.
    place.fromJson(R"({"poiList":"none"})");
    EXPECT_EQ(place.toJson(), R"({"poiList":[{"name":"井"},{}]})");
    EXPECT_TRUE(log.contains("OrbiJson SetValue"));
}

enum class Mood { Calm, Wild = 5 };
ENGINE_ENUM(Mood, {"Calm", Mood::Calm}, {"Wild", Mood::Wild})

struct Attributed : OrbiParam {
    // Each entry ties a name to the member itself, so reading JSON writes the field. In
    // "m|feeling" every name is accepted on reading and the first is used for writing.
    OrbiProperties properties() override {
        return {{"mood", mood, {.JsonKey = "m|feeling"}},
                {"big", big, {.JsonKey = "b", .JsonKeyIn = "in", .JsonKeyOut = "out|other"}},
                {"quiet", quiet, {.JsonKeyOutIgnore = true}},
                {"deaf", deaf, {.JsonKeyInIgnore = true}}};
    }
    Mood mood = Mood::Calm;
    std::int64_t big = 0;
    bool quiet = false, deaf = false;
};

TEST(OrbiEntity, KeyAttributesRenameAndHideProperties) {
    Attributed entity;
    // 12345678901 needs more than 32 bits, and 1.5 makes quiet true because it is not zero.
    entity.fromJson(R"({"FEELING":"wild","in":"12345678901","quiet":1.5,"deaf":true})");
    EXPECT_TRUE(entity.quiet);
    EXPECT_FALSE(entity.deaf);
    EXPECT_EQ(entity.get("mood"), "Wild");
    // quiet is skipped on writing, so "deaf" follows "out". The enum goes out as its number 5,
    // though get gives its name.
    EXPECT_THAT(entity.toJson(), testing::StartsWith(R"({"m":5,"out":12345678901,"deaf":)"));
}

}  // namespace
}  // namespace game
