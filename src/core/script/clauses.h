#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// The script language of tasks, talk lines and script items: one clause a line, such as `GIVEITEM(10058,5)`.
/// docs/tables.md lists what each does.
namespace game {

enum class CONDITIONTYPE : int {
    CHECKITEMCOUNT,
    CHECKITEMCOUNTLESS,
    HAVEPET,
    CHECKTASK,
    CHECKTASKEND,
    KILLMON,
    LEVEL,
    BUILDING,
    EQUIPMENT,
    CHECKVAL,
    CHECKMON,
    BAGEMPTY,
    EQUIPMENTEMPTY
};

enum class ACTIONFUNCTIONTYPE : int {
    TAKEITEM,
    GIVEITEM,
    GOQUESTION,
    RANDGOQUESTION,
    SETQUESTION,
    CLOSE,
    SETTASK,
    DELTASK,
    GOTASK,
    GUIDE,
    ADDPET,
    DELPET,
    REMOVENPC,
    SHOWNPC,
    PLAYVIDEO,
    LOCKALLITEM,
    UNLOCKALLITEM,
    MAPMOVE,
    MONGEN,
    SETVAL,
    GETVAL,
    SETTMP,
    GETTMP,
    SHOWGAMEOVER,
    RANDOM,
    NEWGAME,
    SHOWMESSAGE,
    ADD,
    SETOBJ,
    ADDGAMETIME
};

enum class TASKEVENTTYPE : int {
    UPDATE,
    ONKILLMON,
    ONITEMCOUNT,
    ONGAMETIME,
    ONMAP,
    ONNEARDOOR,
    ONDAY,
    ONHOUR,
    ONNEWGAME,
    ONDATECLOCK,
    ONNEWVERSION,
    ONBUILD  ///< a building of that definition was put up
};

enum class ACTIONPARAMTAGS : int { VAL, TMP, TASKLEFT };

/// The member of one of those enumerations with this name, in any case, or this number.
template <class Kind>
std::optional<Kind> parseKind(std::string_view name);

/// A clause with its four parameters, each as text and as numbers (0 when it is none).
template <class Kind>
struct Clause {
    static constexpr int ParamCount = 4;

    Kind type{};
    std::array<int, ParamCount> nParam{};
    std::array<float, ParamCount> fParam{};
    std::array<std::string, ParamCount> sParam;

    /// Nothing when the text names no clause of this kind.
    static std::optional<Clause> parse(std::string_view text);
    /// The clauses of a cell, without the lines that are none.
    static std::vector<Clause> parseLines(std::string_view cell);
    /// Reads the numbers anew from the texts.
    void parseNumbers();
};

using ConditionInfo = Clause<CONDITIONTYPE>;
using ActionFunctionInfo = Clause<ACTIONFUNCTIONTYPE>;
using TaskEventInfo = Clause<TASKEVENTTYPE>;

}  // namespace game
