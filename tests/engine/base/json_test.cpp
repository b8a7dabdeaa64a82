/*
 * Checks that values described by a fields method are written as JSON in declared order and read
 * back, and that problems are reported with the path to the wrong value. One fields method serves
 * both directions. Settings overrides go through the same reader errors, and a bad one must change
 * nothing.
 */
#include "engine/base/json.h"

#include <gmock/gmock.h>

#include "engine/base/settings.h"

namespace engine {
namespace {

enum class Mood : int { Calm, Wild = 4 };
// An enum is written as its number, so Wild becomes 4, but is also read by the name given here.
ENGINE_ENUM(Mood, {"calm", Mood::Calm}, {"wild", Mood::Wild})

struct Stack {
    int count = 1;
    void fields(Fields& f) { ENGINE_FIELDS(f, count); }
};

struct Saved {
    std::string name;
    // The trailing underscore is left out of the JSON name.
    float weight_ = 0;
    Mood mood = Mood::Calm;
    std::array<bool, 2> flags{};
    // Entries keep their insertion order, so key 9 is written before key 2.
    OrderedMap<int, std::shared_ptr<Stack>> stacks;

    void fields(Fields& f) {
        ENGINE_FIELDS(f, name, weight_, mood, flags, stacks);
        // A computed value is written but has no member to be read into; after reading it follows
        // from the stacks.
        f.computed("Size", stacks.size());
    }
};

TEST(Json, WritesFieldsInOrderAndReadsThemBack) {
    const Saved saved{"坚\"守\n\x01", 0.1f, Mood::Wild, {false, true}, {{9, std::make_shared<Stack>(3)}, {2, nullptr}}};
    const std::string json = toJson(saved);
    EXPECT_EQ(
        json,
        R"({"name":"坚\"守\n\u0001","weight":0.1,"mood":4,"flags":[false,true],"stacks":{"9":{"count":3},"2":null},"Size":2})");
    // Saved has no equality operator, so the second text stands in for comparing the objects.
    EXPECT_EQ(toJson(fromJson<Saved>(json)), json);
}

TEST(Json, WhateverIsWrittenCanBeRead) {
    // JSON has no form for NaN or infinity, and the name ends in a cut UTF-8 sequence. Whatever
    // the writer makes of them, the reader must accept.
    for (float weight : {NAN, INFINITY, std::numeric_limits<float>::max(), 1e-40f}) {
        EXPECT_NO_THROW(fromJson<Saved>(toJson(Saved{"cut \xE5\x9D", weight}))) << weight;
    }
}

TEST(Json, IgnoresUnknownMembersAndKeepsDefaults) {
    // The input starts with a byte order mark, gives null for a string and has three flags for an
    // array of two; none of this is an error.
    const Saved saved = fromJson<Saved>(
        "\xEF\xBB\xBF"
        R"({"stacks":{"1":{}},"new":[1],"mood":"wild","name":null,"flags":[true,true,true]})");
    EXPECT_EQ(saved.stacks.at(1)->count, 1);
    EXPECT_EQ(saved.mood, Mood::Wild);
    EXPECT_TRUE(saved.flags[1]);
}

TEST(Json, SaysWhereAValueIsWrong) {
    // The path joins member names, map keys and array indexes with dots. The last case has to be
    // refused by depth, since unbounded recursion could exhaust the stack.
    const std::pair<std::string, const char*> cases[] = {
        {R"({"stacks":{"1":{"count":3000000000}}})", "stacks.1.count: the number is out of range"},
        {R"({"stacks":{"x":{}}})", "stacks.x: the key is not a number"},
        {R"({"flags":[true,1]})", "flags.1: expected true or false"},
        {R"({"weight":1e60})", "out of range"},
        {R"({"name":"a"} x)", "malformed JSON"},
        {std::string(100000, '['), "nests too deeply"},
    };
    for (const auto& [json, problem] : cases) {
        EXPECT_THAT([&json = json] { fromJson<Saved>(json); },
                    testing::ThrowsMessage<ReadError>(testing::HasSubstr(problem)));
    }
}

TEST(Settings, AnOverrideAppliesWholeOrNotAtAll) {
    // The first text sets a known name before the unknown one, so applying entries while reading
    // would show in the check below.
    for (const char* bad : {R"({"resourceHost":"a","typo":1})", R"({"resourceHost":1})", "[]", ""}) {
        EXPECT_THROW(Settings::override(bad), ReadError) << bad;
        EXPECT_EQ(Settings::text("resourceHost"), "");
    }
    Settings::override(R"({"resourceHost":"example.org"})");
    EXPECT_EQ(Settings::text("resourceHost"), "example.org");
    EXPECT_EQ(Settings::text("applicationId"), "holdout");
}

}  // namespace
}  // namespace engine
