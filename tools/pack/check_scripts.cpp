/*
 * Checks the conditions, actions and events that authors write as clauses in table cells. Each
 * entry point passes its cell to eachClause, which splits it into lines, parses them, refuses
 * malformed ones and hands the rest to a function that knows what each clause type needs. That
 * function works through Written, whose helpers put the clause in front of a problem and report it
 * on the RowChecker, so a mistake is noted and the remaining lines are still checked.
 */
#include "pack/check_scripts.h"

#include <algorithm>

#include "core/script/clauses.h"

namespace pack {

using namespace game;

namespace {

constexpr const char* GuideTalk = "quest/t0";

/// One written clause. A parameter that holds a tag is known only when it runs, and is let through.
template <class Kind>
struct Written {
    // The checker and the line are only borrowed, so a Written must not outlive the visit it is
    // made for.
    RowChecker& check;
    const std::string& line;
    Clause<Kind> clause;

    void require(bool holds, const std::string& problem) const { check.require(holds, line + ": " + problem); }
    void refuseAsReserved() const { require(false, "this clause is reserved and does nothing"); }
    bool isTag(int i) const {
        // Only actions may hold tags; in a condition or event a brace is treated as ordinary text
        // and fails wherever a number is needed.
        return std::same_as<Kind, ACTIONFUNCTIONTYPE> && clause.sParam[i].find('{') != std::string::npos;
    }

    /// Nothing for a tag, or for what is no number, which is reported.
    std::optional<int> number(int i) const {
        if (isTag(i)) return std::nullopt;
        const std::optional<int> value = parseInt(clause.sParam[i]);
        require(value.has_value(), format("parameter {0} must be a whole number", i + 1));
        return value;
    }
    void row(const std::string& table, int i = 0) const {
        // With no number there is nothing to look up: a tag passes, and a bad number has already
        // been reported by number, so it does not cause a second problem here.
        if (const std::optional<int> id = number(i))
            require(check.has(table, *id), format("{0} has no row {1}", table, *id));
    }
    void itemAndCount() const {
        row("item");
        number(1);
    }
};

/// The game skips what it cannot parse and ignores stray brackets; here both are mistakes.
template <class Kind, class Visit>
void eachClause(RowChecker& check, const std::string& cell, const char* kindName, Visit visit) {
    for (const std::string& line : split(cell, '\n')) {
        if (trim(line).empty()) continue;
        const std::optional<Clause<Kind>> clause = Clause<Kind>::parse(line);
        // A bare NAME without brackets is accepted. With an opening bracket, the line must end in
        // the closing one, so even a space after it is refused. As many commas as ParamCount would
        // mean one parameter too many.
        const auto opened = std::ranges::count(line, '(');
        if (!clause) {
            check.require(false, inQuotes(line) + " is no " + kindName);
        } else if (opened > 1 || (opened == 1 && !line.ends_with(')')) ||
                   std::ranges::count(line, ',') >= clause->ParamCount) {
            check.require(false, inQuotes(line) + " is not of the form NAME(a,b,c,d)");
        } else {
            visit(Written<Kind>{check, line, *clause});
        }
    }
}

void checkCondition(const Written<CONDITIONTYPE>& written) {
    using enum CONDITIONTYPE;
    // There is no default here, so that a compiler can warn when a new condition type has no case.
    switch (written.clause.type) {
        case CHECKITEMCOUNT:
        case CHECKITEMCOUNTLESS: return written.itemAndCount();
        case EQUIPMENT: return written.row("item");
        case HAVEPET: return written.row("mon");
        case CHECKTASK:
        case CHECKTASKEND: return written.row("task");
        case BUILDING: return written.row("build");
        case CHECKMON: return written.row("mongen");
        case CHECKVAL: written.number(1); return;
        case KILLMON:
        case LEVEL: return written.refuseAsReserved();
        case BAGEMPTY:
        case EQUIPMENTEMPTY: return;
    }
}

void checkTalkJump(const Written<ACTIONFUNCTIONTYPE>& written, const ScriptOwner& owner) {
    if (owner.talkTable.empty()) return written.require(false, "this works only in a talk line");
    written.row(owner.talkTable);
    // The first target must exist. Further ones count up to the first that is not above 0, so
    // 3,7,0 checks rows 3 and 7 and then stops.
    for (int i = 1; i < ActionFunctionInfo::ParamCount && written.clause.nParam[i] > 0; ++i)
        written.row(owner.talkTable, i);
}

void checkShownNpcs(const Written<ACTIONFUNCTIONTYPE>& written) {
    written.row("npc");
    if (written.isTag(0)) return;
    // The first two parameters are a range with both ends included. With 4 and 7 given and row 6
    // absent, the loop stops at 6 and that id is reported. If the second is not above the first,
    // only the first is looked up.
    int id = written.clause.nParam[0];
    while (id < written.clause.nParam[1] && written.check.has("npc", id)) ++id;
    written.require(written.check.has("npc", id), format("npc has no row {0}", id));
}

void checkAction(const Written<ACTIONFUNCTIONTYPE>& written, const ScriptOwner& owner) {
    using enum ACTIONFUNCTIONTYPE;
    switch (written.clause.type) {
        case TAKEITEM:
        case GIVEITEM: return written.itemAndCount();
        case GOQUESTION:
        case RANDGOQUESTION:
        case SETQUESTION: return checkTalkJump(written, owner);
        // Being in a task is an extra demand; the task row is then checked as for the two types
        // below.
        case GOTASK: written.require(owner.isTask, "this works only in a task"); [[fallthrough]];
        case SETTASK:
        case DELTASK: return written.row("task");
        case GUIDE: return written.row(GuideTalk);
        case ADDPET:
        case DELPET: return written.row("mon");
        case REMOVENPC: return written.row("npc");
        case SHOWNPC: return checkShownNpcs(written);
        case MAPMOVE: return written.row("mapinfo");
        case MONGEN: return written.row("mongen");
        case SETOBJ: return written.row("objs");
        case PLAYVIDEO:
            if (!written.isTag(0)) written.check.asset("video/" + written.clause.sParam[0]);
            return;
        case SHOWMESSAGE:
            // The number stands for a text key: 12 needs the text S_12.
            if (const std::optional<int> message = written.number(0)) written.check.textKey(format("S_{0}", *message));
            return;
        // Both parameters must be numbers here, while ADD shares only the check of the second.
        case RANDOM: written.number(0); [[fallthrough]];
        case ADD: written.number(1); return;
        case ADDGAMETIME: written.number(0); return;
        case GETVAL:
        case GETTMP: return written.refuseAsReserved();
        // The remaining actions pass without a look at their parameters.
        default: return;
    }
}

void checkEvent(const Written<TASKEVENTTYPE>& written) {
    using enum TASKEVENTTYPE;
    switch (written.clause.type) {
        case ONKILLMON: return written.row("mon");
        case ONITEMCOUNT: return written.row("item");
        case ONMAP: return written.row("mapinfo");
        case ONNEARDOOR: return written.row("objs");
        case ONBUILD: return written.row("build");
        case ONGAMETIME: written.number(0); return;
        case UPDATE:
        case ONDATECLOCK:
        case ONNEWVERSION: return written.refuseAsReserved();
        // An event type not listed above is accepted as it is.
        default: return;
    }
}

}  // namespace

void checkConditions(RowChecker& check, const std::string& cell) {
    eachClause<CONDITIONTYPE>(check, cell, "condition", checkCondition);
}

void checkActions(RowChecker& check, const std::string& cell, const ScriptOwner& owner) {
    // The lambda carries the owner along, since eachClause passes only the clause to its visitor.
    eachClause<ACTIONFUNCTIONTYPE>(check, cell, "action", [&](const auto& written) { checkAction(written, owner); });
}

void checkEvents(RowChecker& check, const std::string& cell) {
    eachClause<TASKEVENTTYPE>(check, cell, "event", checkEvent);
}

}  // namespace pack
