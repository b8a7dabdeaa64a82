// The texts, sounds and pictures that the game's code names by a literal, looked up in the shipped set.

#include <gmock/gmock.h>

#include <fstream>
#include <regex>
#include <set>

#include "core/config/game_config.h"
#include "core/config/item_info.h"
#include "foundation/resources/resources_manager.h"
#include "support/core/shipped_content.h"
#include "support/folders.h"

namespace game {
namespace {

using testing::IsEmpty;

/// The literals of the code that match `pattern`, each with the first file that has it. Comments are left out.
std::map<std::string, std::string> literalsInTheCode(const std::regex& pattern) {
    std::map<std::string, std::string> found;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(test::sourceFolder() / "src")) {
        const std::string extension = entry.path().extension().string();
        if (extension != ".cpp" && extension != ".h") continue;
        std::ifstream file(entry.path());
        for (std::string line; std::getline(file, line);) {
            const auto code = line.find_first_not_of(" \t");
            if (code == std::string::npos || line.compare(code, 2, "//") == 0) continue;
            line = line.substr(0, line.find(" //"));
            for (std::sregex_iterator match(line.begin(), line.end(), pattern), end; match != end; ++match) {
                found.try_emplace((*match)[1].str(), entry.path().filename().string());
            }
        }
    }
    return found;
}

/// The keys of the packed string table, in lower case as the game looks them up.
std::set<std::string> textKeys() {
    std::set<std::string> keys;
    for (const StringInfo& row : GameConfig::GetCsvData<StringInfo>("cfg/string.csv")) keys.insert(toLower(row.id));
    return keys;
}

bool beginsSomeKey(const std::set<std::string>& keys, const std::string& stem) {
    return std::ranges::any_of(keys, [&](const std::string& known) { return known.starts_with(stem); });
}

/// A key may be the stem of others, such as "s_plant" of "s_plant_ok". One that is filled in, such as
/// "s_buildfail_{0}", needs some text whose key begins as it does; without its last "_" it may name the fallback
/// that the code gives with it. The scripts' numbered messages, "S_{0}", are checked where the scripts name them.
bool hasText(const std::set<std::string>& keys, std::string key) {
    key = toLower(key);
    const auto hole = key.find('{');
    if (hole == std::string::npos) return keys.contains(key) || beginsSomeKey(keys, key + "_");
    const std::string stem = key.substr(0, hole);
    if (stem == "s_" || (stem.ends_with('_') && keys.contains(stem.substr(0, stem.size() - 1)))) return true;
    return beginsSomeKey(keys, stem);
}

bool isShipped(const std::string& path) { return ResourcesManager::LoadRes<Asset>(path) != nullptr; }

template <class Holds>
std::vector<std::string> namesWhere(const std::map<std::string, std::string>& names, Holds holds) {
    std::vector<std::string> failing;
    for (const auto& [name, file] : names) {
        if (holds(name)) failing.push_back(name + " in " + file);
    }
    return failing;
}

class ShippedNames : public testing::Test {
    void SetUp() override { test::loadShippedTables(); }
};

TEST_F(ShippedNames, EveryTextKeyOfTheCodeHasItsText) {
    // Preferences whose names look like text keys.
    const std::set<std::string> notTexts = {"s_noneedtrain"};
    const std::set<std::string> shipped = textKeys();
    const auto keys = literalsInTheCode(std::regex(R"re("([sS]_[A-Za-z0-9_{}]*[A-Za-z0-9}])")re"));
    ASSERT_GT(keys.size(), 100u) << "the code was not found";
    EXPECT_THAT(
        namesWhere(keys, [&](const std::string& key) { return !notTexts.contains(key) && !hasText(shipped, key); }),
        IsEmpty());
    EXPECT_FALSE(hasText(shipped, "s_none_such"));
}

TEST_F(ShippedNames, EverySoundAndPictureOfTheCodeIsShipped) {
    const auto sounds =
        literalsInTheCode(std::regex(R"re(play(?:AudioEffect|HumEffect|BGMusic)\(\s*"([A-Za-z0-9_/-]+)")re"));
    ASSERT_GT(sounds.size(), 20u);
    EXPECT_THAT(namesWhere(sounds, [](const std::string& sound) { return !isShipped("audio/" + sound + ".mp3"); }),
                IsEmpty());

    const auto pictures = literalsInTheCode(std::regex(R"re("((?:images|item|minimap)/[A-Za-z0-9_/]+\.png)")re"));
    ASSERT_GT(pictures.size(), 5u);
    EXPECT_THAT(namesWhere(pictures, [](const std::string& picture) { return !isShipped(picture); }), IsEmpty());
    EXPECT_FALSE(isShipped("images/none.png"));
}

// One word for one thing: the bag's names of health, food and water are the only ones any text or message uses.
TEST_F(ShippedNames, TheReadingsGoByTheNamesTheBagGivesThem) {
    const std::set<std::string> names = {GameConfig::getStr("s_actor_hp"), GameConfig::getStr("s_actor_hunger"),
                                         GameConfig::getStr("s_actor_thirsty")};
    EXPECT_EQ(names, (std::set<std::string>{"生命", "饱食", "饮水"}));

    const std::regex other("(生命值|生命度|饱食度|饥饿度|饮水度|口渴度|水分值)");
    std::vector<std::string> texts;
    for (const StringInfo& row : GameConfig::GetCsvData<StringInfo>("cfg/string.csv")) {
        if (std::regex_search(row.chinese, other)) texts.push_back(row.id + ": " + row.chinese);
    }
    for (const ItemInfo& row : GameConfig::GetCsvData<ItemInfo>("cfg/item.csv")) {
        if (std::regex_search(row.name + row.desc, other)) texts.push_back(row.name + ": " + row.desc);
    }
    EXPECT_THAT(texts, IsEmpty());
    const auto literals = literalsInTheCode(std::regex(R"re("([^"]*(?:生命值|饱食度|饥饿度|饮水度|口渴度)[^"]*)")re"));
    EXPECT_THAT(namesWhere(literals, [](const std::string&) { return true; }), IsEmpty());
}

}  // namespace
}  // namespace game
