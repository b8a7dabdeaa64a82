/*
 * Checks text formatting, number parsing, UTF-8 handling and date arithmetic against tables of
 * inputs and expected results. Malformed input has two outcomes: number and date parsers give an
 * empty result, while UTF-8 decoding goes on with replacement characters.
 */
#include "engine/base/format.h"

#include <gtest/gtest.h>

#include "engine/base/text.h"

namespace engine {
namespace {

TEST(Format, FillsTheGamesPatterns) {
    const DateTime moment({2026, 3, 4, 5, 6, 7});
    // Some cases pin down finer rules. The float 2.675f lies just below 2.675 yet gives 2.68, so
    // rounding does not follow its exact binary value. -0.04 rounds to zero and loses its sign. A
    // placeholder without an argument stays as written, and doubled braces become single ones.
    const std::pair<std::string, const char*> cases[] = {
        {format("{1}-{0}-{1}", 7, "a"), "a-7-a"},
        {format("{0} {1} {2}", 0.1f, 3.0f, true), "0.1 3 True"},
        {format("{0:00}:{1:00}", 5, 123), "05:123"},
        {format("{0:0.000}", 1.5f), "1.500"},
        {format("{0:0.000}", 0.0004f), "0.000"},
        {format("{0:0.0}", -0.04f), "0.0"},
        {format("{0:0.0}", -9.96f), "-10.0"},
        {format("{0:F2}", 2.675f), "2.68"},
        {format("{0:F2}%", 12), "12.00%"},
        {format("{0:0.##} {1:0.##}", 1.5f, 2.0f), "1.5 2"},
        {format("{0:0.}", 59.5f), "60"},
        {format("{0:P}", 0.125f), "12.50%"},
        {format("{0:0}", 1e-30f), "0"},
        {format("{0:00}", INT32_MIN), "-2147483648"},
        {format("{0:yy-MM-dd HH:mm:ss }", moment), "26-03-04 05:06:07 "},
        {format("{{{0}}} {1} {VAL#x#} {", 1), "{1} {1} {VAL#x#} {"},
    };
    for (const auto& [made, expected] : cases) EXPECT_EQ(made, expected);
}

TEST(Text, NumbersAreReadWholeOrNotAtAll) {
    EXPECT_EQ(parseInt(" +12 "), 12);
    EXPECT_EQ(parseFloat("-1.5e1"), -15.0f);
    // 2147483648 is one above the largest int, and "+-1" has a second sign.
    for (const char* bad : {"", "+", "+-1", "1x", "1.5", "2147483648"}) EXPECT_FALSE(parseInt(bad)) << bad;
    for (const char* bad : {"nan", "inf", "1e99", "1,5"}) EXPECT_FALSE(parseFloat(bad)) << bad;
}

TEST(Text, CountsCharactersAndSurvivesMalformedBytes) {
    // Characters are code points, not bytes: this text has four in eleven bytes.
    EXPECT_EQ(characterCount("坚守a😀"), 4);
    EXPECT_EQ(firstCharacters("坚守a", 1), "坚");
    EXPECT_EQ(encodeUtf8(decodeUtf8("é坚😀")), "é坚😀");
    // The literal is split because the letter a is a hexadecimal digit and would join the escape
    // before it. The cut sequence, the encoded surrogate and the stray byte each become one
    // replacement character.
    EXPECT_EQ(decodeUtf8("\xE5\x9D"
                         "a\xED\xA0\x80\xC0"),
              U"\uFFFDa\uFFFD\uFFFD");
}

TEST(DateTime, KeepsItsOffsetAndComparesMoments) {
    const DateTime east = *DateTime::parse("2026-03-01T08:30:00.25+08:00");
    EXPECT_EQ(east.iso(), "2026-03-01T08:30:00.25+08:00");
    // Equality compares the moment: 08:30 at +08:00 is 00:30 UTC.
    EXPECT_EQ(east, DateTime::parse("2026-03-01T00:30:00.25Z"));
    EXPECT_EQ(east.unixSeconds(), 1772325000);
    EXPECT_EQ(east.plusDays(-1).text("M/d"), "2/28");
    EXPECT_EQ(DateTime::parse(DateTime().iso()), DateTime());
    // February 30, a date without a time, and an offset with a single digit are refused.
    for (const char* bad : {"", "2026-02-30T00:00:00", "2026-03-01", "2026-03-01T00:00:00+8"})
        EXPECT_FALSE(DateTime::parse(bad)) << bad;
}

}  // namespace
}  // namespace engine
