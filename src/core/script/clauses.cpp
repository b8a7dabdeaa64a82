/*
 * Turns the text of table cells into typed clauses. parseLines cuts a cell at its line breaks,
 * parse cuts a line at the bracket and the commas, and parseKind finds the enumeration member for
 * the word before the bracket. The name lists and the enumerations are matched by position alone,
 * so a member added to one must go at the same place in the other.
 */
#include "core/script/clauses.h"

#include <algorithm>

#include "foundation/prelude.h"

namespace game {

namespace {

/// The members' names in the order of their numbers.
template <class Kind>
constexpr std::string_view KindNames;
template <>
constexpr std::string_view KindNames<CONDITIONTYPE> =
    "CHECKITEMCOUNT CHECKITEMCOUNTLESS HAVEPET CHECKTASK CHECKTASKEND KILLMON LEVEL BUILDING EQUIPMENT CHECKVAL "
    "CHECKMON BAGEMPTY EQUIPMENTEMPTY";
template <>
constexpr std::string_view KindNames<ACTIONFUNCTIONTYPE> =
    "TAKEITEM GIVEITEM GOQUESTION RANDGOQUESTION SETQUESTION CLOSE SETTASK DELTASK GOTASK GUIDE ADDPET DELPET "
    "REMOVENPC SHOWNPC PLAYVIDEO LOCKALLITEM UNLOCKALLITEM MAPMOVE MONGEN SETVAL GETVAL SETTMP GETTMP SHOWGAMEOVER "
    "RANDOM NEWGAME SHOWMESSAGE ADD SETOBJ ADDGAMETIME";
template <>
constexpr std::string_view KindNames<TASKEVENTTYPE> =
    "UPDATE ONKILLMON ONITEMCOUNT ONGAMETIME ONMAP ONNEARDOOR ONDAY ONHOUR ONNEWGAME ONDATECLOCK ONNEWVERSION ONBUILD";
template <>
constexpr std::string_view KindNames<ACTIONPARAMTAGS> = "VAL TMP TASKLEFT";

std::string_view withoutTrailing(std::string_view text, char unwanted) {
    while (text.ends_with(unwanted)) text.remove_suffix(1);
    return text;
}

std::string_view unquoted(std::string_view text) {
    while (text.starts_with('"')) text.remove_prefix(1);
    return withoutTrailing(text, '"');
}

}  // namespace

template <class Kind>
std::optional<Kind> parseKind(std::string_view name) {
    static const std::vector<std::string> names = split(KindNames<Kind>, ' ');
    // A number is taken as it stands, a name gives its place in the list. An unknown name gives
    // the list's size, which the range check below refuses. For ACTIONPARAMTAGS, "tmp" and "1"
    // both lead to TMP.
    auto index = parseInt64(name).value_or(std::ranges::find(names, toUpper(trim(name))) - names.begin());
    if (index < 0 || index >= std::ssize(names)) return std::nullopt;
    return static_cast<Kind>(index);
}

template <class Kind>
std::optional<Clause<Kind>> Clause<Kind>::parse(std::string_view text) {
    std::vector<std::string> pieces = split(text, '(');
    std::optional<Kind> kind = parseKind<Kind>(pieces.front());
    if (!kind) return std::nullopt;

    Clause clause;
    clause.type = *kind;
    if (pieces.size() > 1) {
        std::vector<std::string> parts = split(withoutTrailing(pieces[1], ')'), ',');
        // Missing parameters become empty texts and surplus ones are cut off, so the loop can read
        // four places: GIVEITEM(10058,5) gives "10058", "5" and two empty texts.
        parts.resize(ParamCount);
        for (int i = 0; i < ParamCount; ++i) {
            // Only actions lose the spaces and quotes around a parameter; conditions and events
            // keep the text as it stands between the commas.
            clause.sParam[i] = std::same_as<Kind, ACTIONFUNCTIONTYPE> ? unquoted(trim(parts[i])) : parts[i];
        }
        clause.parseNumbers();
    }
    return clause;
}

template <class Kind>
std::vector<Clause<Kind>> Clause<Kind>::parseLines(std::string_view cell) {
    std::vector<Clause> clauses;
    for (const std::string& line : split(cell, '\n')) {
        if (std::optional<Clause> clause = parse(line)) clauses.push_back(std::move(*clause));
    }
    return clauses;
}

template <class Kind>
void Clause<Kind>::parseNumbers() {
    for (int i = 0; i < ParamCount; ++i) {
        nParam[i] = parseInt(sParam[i]).value_or(0);
        fParam[i] = parseFloat(sParam[i]).value_or(0);
    }
}

// The templates are defined in this file, so a kind used elsewhere needs its instantiation here,
// or linking fails.
template struct Clause<CONDITIONTYPE>;
template struct Clause<ACTIONFUNCTIONTYPE>;
template struct Clause<TASKEVENTTYPE>;
template std::optional<ACTIONPARAMTAGS> parseKind(std::string_view);

}  // namespace game
