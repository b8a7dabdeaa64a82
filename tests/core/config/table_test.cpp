/*
 * Follows text on its way to records: the reader splits it into rows of cells, the table function
 * fills fields by column name and drops rows that fail, and the row types derive lists and answers
 * from their cells. The cases are mostly literal texts set beside the result they must give.
 */
#include <gmock/gmock.h>

#include "core/config/rows.h"
#include "engine/assets/bundle.h"
#include "support/log_capture.h"

namespace game {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

std::vector<CsvRow> rowsOf(std::string_view text) {
    std::vector<CsvRow> rows;
    for (CsvReader reader(text); std::optional<CsvRow> row = reader.next();) rows.push_back(*row);
    return rows;
}

TEST(Csv, SplitsRowsAndCells) {
    // In order: three kinds of line end; a byte order mark dropped while spaces stay; doubled
    // quotes; line breaks inside quotes, with \r\n read as \n; a quote after a space, which
    // protects the comma but stays in the cell; a quote left open, which joins two lines into one
    // row of two cells; and a lone quote.
    const struct {
        const char* text;
        std::vector<CsvRow> rows;
    } cases[] = {
        {"a,b\nc,d\re,f\r\n,\n", {{"a", "b"}, {"c", "d"}, {"e", "f"}, {"", ""}}},
        {"\xEF\xBB\xBFid, x ", {{"id", " x "}}},
        {"\"a,b\",\"say \"\"hi\"\"\"", {{"a,b", "say \"hi\""}}},
        {"1,\"a\r\n\r\nb\",2\n3,4", {{"1", "a\n\nb", "2"}, {"3", "4"}}},
        {"1, \"a,b\"", {{"1", " \"a,b\""}}},
        {"1,\"open\n2,3", {{"1,\"open\n2", "3"}}},
        {"\"", {{"\""}}},
    };
    for (const auto& [text, rows] : cases) EXPECT_EQ(rowsOf(text), rows) << text;

    // A comma, a quote and a line break each have a meaning in the format, so unescaped cells
    // would not come back as these three.
    const CsvRow awkward{"a,b", "\"", "two\nlines"};
    EXPECT_THAT(rowsOf(Csv::Escape(awkward[0]) + "," + Csv::Escape(awkward[1]) + "," + Csv::Escape(awkward[2])),
                ElementsAre(awkward));
}

// The size of 7 and the name "unset" tell a field that was not filled from one filled by an empty
// cell.
struct Sample {
    int id = 0;
    bool flag = false;
    float size = 7;
    enumWeatherType weather{};
    std::vector<int> src;
    std::string name = "unset";

    void fields(Fields& f) { ENGINE_FIELDS(f, id, flag, size, weather, src, name); }
};

TEST(Csv, ReadsAStreamAndRefusesAMissingFile) {
    CsvReader reader(InputStream::ofBytes("\xEF\xBB\xBFid,x\n1,2"));
    EXPECT_EQ(reader.next(), (CsvRow{"id", "x"}));
    EXPECT_EQ(reader.next(), (CsvRow{"1", "2"}));
    EXPECT_EQ(reader.next(), std::nullopt);
    // A missing file must not pass for an empty table.
    EXPECT_THROW(CsvReader{InputStream::openFile("/no/such.csv")}, std::invalid_argument);
}

TEST(Table, FillsFieldsByColumnName) {
    // The header's semicolon is dropped, three src columns feed one list, and Name does not match
    // name. The comment, the row without an id and the blank line give no record.
    auto rows = readTable<Sample>("t",
                                  ";id,flag,size,,weather,src,src,src,Name\n"
                                  "; a comment,1\n,1\n\n"
                                  " +1 ,1,1.5,?,heavyrain,1,2,3,x,extra\n"
                                  "abc,true,,?,3,4,5,6\n");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(std::tuple(rows[0].id, rows[0].flag, rows[0].size, rows[0].weather),
              std::tuple(1, true, 1.5f, enumWeatherType::heavyrain));
    // The word abc reads as 0, "true" is not a set flag, the empty size becomes 0 instead of
    // staying 7, and weather may be given by number.
    EXPECT_EQ(std::tuple(rows[1].id, rows[1].flag, rows[1].size, rows[1].weather),
              std::tuple(0, false, 0.0f, enumWeatherType::lightsnow));
    EXPECT_THAT(rows[0].src, ElementsAre(1, 2, 3));
    EXPECT_EQ(rows[0].name, "unset");
}

TEST(Table, DropsAndLogsOnlyTheRowThatFails) {
    // The bad rows hold a weather name in the wrong case, an empty list cell, a word for a number,
    // one cell too few, and a number too large for an int.
    for (std::string bad : {"2,Sunny,1,2", "2,sunny,,2", "2,sunny,1,x", "2,sunny,1", "2,sunny,1,99999999999"}) {
        test::LogCapture log;
        auto rows = readTable<Sample>("cfg/t.csv", "id,weather,src,src\n1,0,1,2\n" + bad + "\n3,0,1,2\n");
        ASSERT_EQ(rows.size(), 2u) << bad;
        EXPECT_EQ(rows[1].id, 3);
        EXPECT_THAT(log.texts(LogType::Log), ElementsAre(testing::StartsWith("配置错误cfg/t.csv \n" + bad + "\n")));
    }
    // A blank first line is not skipped in search of a header; the table comes out empty.
    EXPECT_THAT(readTable<Sample>("t", "\nid,flag\n1,1\n"), IsEmpty());
}

TEST(Rows, DeriveTheirListsFromTheCells) {
    auto items = readTable<ItemInfo>("t", "id,type,p,p,p,p,p,p,p,p,desc\n1,88888888,12,1.5,,,,,,,\"CLOSE\nNOPE(1)\"");
    ASSERT_EQ(items.size(), 1u);
    // The cell 1.5 is no whole number, so p1 gives 0 while fp1 gives 1.5. The cell 12 reads both
    // ways.
    EXPECT_EQ(std::tuple(items[0].p0(), items[0].fp0(), items[0].p1(), items[0].fp1()), std::tuple(12, 12.0f, 0, 1.5f));
    EXPECT_EQ(items[0].actions.size(), 1u);
    // Two p columns are not enough for a row that has eight.
    EXPECT_THAT(readTable<ItemInfo>("t", "id,p,p\n1,1,2"), IsEmpty());

    auto climate = readTable<TimeSetInfo>("t", "month,sweather\n0,1_0.3_240|x|2_abc_60|9_1_1|heavysnow_1_5").at(0);
    // Two of the five parts between the bars come through; the first gives type 1, probability 0.3
    // and duration 240.
    ASSERT_EQ(climate.weathers.size(), 2u);
    EXPECT_EQ(std::tuple(climate.weathers[0].type, climate.weathers[0].probability, climate.weathers[0].duration),
              std::tuple(enumWeatherType::lightrain, 0.3f, 240));

    EXPECT_THAT(readTable<MonGenInfo>("t", "id,monsterId\n1,101|x|102").at(0).monsters, ElementsAre(101, 102));

    auto objects = readTable<MapObjInfo>("t", "id,type,param_array\n1,box,\n2,kennel,5_-1");
    // The box with no parameters is dropped, and the kennel stays with 5 and -1.
    ASSERT_EQ(objects.size(), 1u);
    EXPECT_EQ(static_cast<int>(objects[0].type), 28);
    EXPECT_THAT(objects[0].param, ElementsAre(5, -1));

    // The header names two columns, yet the cells after them are read by their place. Row 2 has
    // too few of them and is dropped.
    auto lines = readTable<TalkLine>("t", "id,say\n1,hi,CLOSE,,,,,,BAGEMPTY,,CLOSE,,,CLOSE,,bye,,CLOSE,\n2,short,,,\n");
    ASSERT_EQ(lines.size(), 1u);
    ASSERT_EQ(lines[0].buttons.size(), 2u);
    EXPECT_EQ(std::tuple(lines[0].acts.size(), lines[0].buttons[0].conditions.size(), lines[0].buttons[0].elses.size()),
              std::tuple(1, 1, 1));
    EXPECT_EQ(lines[0].buttons[1].title, "bye");
}

TEST(Rows, AnItemsKindDecidesWhatItIsGoodFor) {
    const struct {
        EnumItemType kind;
        int durable, slot;
        bool eat, quick, rot, material;
    } cases[] = {
        {ITEMTYPE_EAT, 0, -1, true, true, true, false},        {ITEMTYPE_BOTTLE, 3, -1, true, true, false, false},
        {ITEMTYPE_BOTTLE, 0, -1, false, false, false, true},   {ITEMTYPE_BAIT, 0, -1, true, true, true, false},
        {ITEMTYPE_MAP, 0, -1, false, true, false, false},      {ITEMTYPE_SPEAR, 9, 3, false, true, false, false},
        {ITEMTYPE_FISHINGROD, 0, 3, false, true, true, false}, {ITEMTYPE_HELMET, 0, 0, false, false, true, false},
        {ITEMTYPE_BAG, 0, 4, false, false, false, false},      {ITEMTYPE_GRENADE, 0, -1, false, false, false, false},
        {ITEMTYPE_NONE, 0, -1, false, false, false, true},
    };
    // Kind alone does not settle it: a bottle with 3 uses left can be drunk from, and one with 0
    // is building material.
    for (auto [kind, durable, slot, eat, quick, rot, material] : cases) {
        ItemInfo item;
        item.itemType = kind;
        item.durable = durable;
        EXPECT_EQ(
            std::tuple(item.getEquipmentPos(), item.canEat(), item.canQuickUse(), item.isRot(), item.isBuildSrc()),
            std::tuple(slot, eat, quick, rot, material))
            << kind;
        // Called with 0, this holds for a spear, whose slot is 3, as well as for a helmet, so
        // having a slot is what counts.
        EXPECT_EQ(item.canPutInEquipment(0), slot >= 0) << kind;
    }
}

}  // namespace
}  // namespace game
