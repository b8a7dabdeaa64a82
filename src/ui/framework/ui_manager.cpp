/*
 * Keeps one panel per type in m_PanelList for reuse and the open ones in m_ShowingPanels, bottom
 * to top. A push makes the panel if needed, pauses or hides what lies below, puts it last on the
 * stack and activates it; its enter step follows from its own frame step. A pop runs the exit
 * step, deactivates the panel, wakes what it covered and only then takes it off the stack. Exit
 * steps and callbacks may push or pop in the middle of this, so loops that call into panels work
 * on copies of the stack.
 */
#include "ui/framework/ui_manager.h"

#include <algorithm>
#include <ranges>

#include "core/state/game_data.h"
#include "engine/runtime/application.h"
#include "engine/runtime/frame_loop.h"
#include "engine/ui/pointer_router.h"
#include "foundation/resources/resources_manager.h"
#include "ui/framework/cross_left_behind.h"
#include "ui/framework/panel_message.h"

namespace game {

namespace {

// The table is a local static because GAME_PANEL registers during static initialization, in no
// fixed order between source files; it is built at the first call, whichever file comes first.
std::map<UIPanelType, panel_table::Factory>& factories() {
    static std::map<UIPanelType, panel_table::Factory> table;
    return table;
}

std::string nameOf(UIPanelType type) { return std::string(panelName(type)); }

}  // namespace

bool panel_table::registerPanel(UIPanelType type, Factory factory) {
    factories()[type] = factory;
    // The result exists only so that a static variable's initializer can make the call.
    return true;
}

void UIManager::init() {
    adoptCanvas();
    m_handview = layer("roleHeadView");
    m_panelRoot = layer("PanelRoot");
    m_panelTop = layer("PanelTop");
    m_messagePanel = layer("PanelMessageList");
    const Ref<PanelMessage> toasts = m_messagePanel->getOrAdd<PanelMessage>();
    PanelMessage::inst = toasts;
}

void UIManager::adoptCanvas() {
    for (Ref<Canvas> found : Scenes::findComponents<Canvas>()) {
        if (found->object().isDoomed()) continue;
        // The first live canvas is adopted only when none is held yet. Later scenes' canvases are
        // then destroyed, except those nested inside the kept one.
        if (!m_canvas) m_canvas = found;
        if (!found->object().isInside(m_canvas->object())) engine::destroy(found->object());
    }
    if (!m_canvas) m_canvas = Object::create("Canvas")->add<Canvas>();
    Scenes::keep(m_canvas->object());
}

Ref<Object> UIManager::layer(const char* name) {
    Ref<Object> found = m_canvas->object().find(name);
    if (!found) {
        found = Object::create(name, m_canvas->object());
        Rect::of(*found);
    }
    return found;
}

void UIManager::clear() {
    // Both collections empty at once although the objects live to the end of the frame, so a push
    // right after this makes a fresh panel instead of finding a doomed one.
    for (const auto& [type, panel] : m_PanelList) {
        if (panel) engine::destroy(panel->object());
    }
    m_PanelList.clear();
    m_ShowingPanels.clear();
}

void UIManager::destroy() {
    clear();
    engine::destroy(std::exchange(PanelMessage::inst, {}));
    if (m_canvas) Scenes::release(m_canvas->object());
    m_canvas = {};
    m_handview = m_panelRoot = m_panelTop = m_messagePanel = {};
}

void UIManager::createPanel(UIPanelType type, bool bTop) {
    const auto prefab = ResourcesManager::LoadRes<Template>(format("ui/Panel{0}.prefab", panelName(type)));
    if (!prefab) {
        const std::string problem = "ui面板不存在" + nameOf(type);
        Log::info(problem);
        throw std::runtime_error(problem);
    }
    if (!m_canvas) init();
    const Ref<Object> object = prefab->instantiate(bTop ? m_panelTop : m_panelRoot);
    Rect::of(*object).setAnchoredPosition({});

    const auto factory = factories().find(type);
    // Without a registered class nothing enters m_PanelList, which is how PushPanel comes to
    // return empty.
    if (factory == factories().end()) return;
    // The panel wakes only once it is on the stack, so its first opening is like every later one.
    object->setActive(false);
    const Ref<UIPanelBase> panel = factory->second(*object);
    panel->PanelType = type;
    m_PanelList[type] = panel;
}

Ref<UIPanelBase> UIManager::PushPanel(UIPanelType type, bool bTop, PanelArgs args) {
    if (!m_PanelList.contains(type)) createPanel(type, bTop);
    const auto entry = m_PanelList.find(type);
    if (entry == m_PanelList.end()) return {};
    const Ref<UIPanelBase> panel = entry->second;
    // Taking the panel out first lets a second push move it to the top: it is never on the stack
    // twice and does not pause or hide itself.
    std::erase(m_ShowingPanels, panel);
    if (!panel) throw std::runtime_error("ui error " + nameOf(type));
    // A new window may have a button where the ✕ of the one that shut by itself was.
    if (!liesOverTheWorld(type)) CrossLeftBehind::clear();

    if (!m_ShowingPanels.empty()) m_ShowingPanels.back()->onPause();
    if (panel->HideOther) {
        const std::vector<Ref<UIPanelBase>> below = m_ShowingPanels;
        for (Ref<UIPanelBase> covered : below | std::views::reverse) covered->hide();
    }
    m_ShowingPanels.push_back(panel);
    // The arguments and flags must be set before activation below, since onOpen reads m_param and
    // may close the panel.
    panel->m_param = std::move(args);
    panel->Exiting = false;
    panel->needcallenter = true;

    Object& object = panel->object();
    object.setSiblingIndex(object.parent()->childCount());
    // A panel that is already active gets its new arguments and another enter step, but no second
    // onOpen. Activation can itself run code that closes the panel, hence the check of Exiting
    // before onOpen.
    if (!object.isActiveSelf()) {
        object.setActive(true);
        if (!panel->Exiting) guarded([&] { panel->onOpen(); });
    }
    return panel;
}

// A panel whose exit step is running is still found here, because it leaves the stack only at the
// end of the pop.
Ref<UIPanelBase> UIManager::findOpen(UIPanelType type) const {
    const auto found = std::ranges::find_if(m_ShowingPanels, [&](auto panel) { return panel->PanelType == type; });
    return found == m_ShowingPanels.end() ? nullptr : *found;
}

bool UIManager::pausesGame(UIPanelType type) {
    using enum UIPanelType;
    static constexpr UIPanelType Pausing[] = {Guide, Actor, Map, Pause, Sleep};
    return std::ranges::count(Pausing, type) > 0;
}

bool UIManager::closesAtABlow(UIPanelType type) {
    using enum UIPanelType;
    static constexpr UIPanelType Closing[] = {Save,    Pick,         Storage,   Shop, Pet,
                                              Dryrack, Fermentation, Motorbike, Road, PickProgress};
    return std::ranges::count(Closing, type) > 0;
}

void UIManager::shutAtABlow(UIPanelBase& panel) {
    // The time is set here for any panel type, whereas popPanelWithType sets it only for certain
    // types. The cross is looked up before close, while the panel is still active.
    shutUnbidden_ = Time::realNow();
    if (const Ref<Object> cross = panel.object().findDeep("btn_return"))
        CrossLeftBehind::leave(Rect::of(*cross), m_panelTop);
    panel.close();
}

bool UIManager::liesOverTheWorld(UIPanelType type) {
    using enum UIPanelType;
    static constexpr UIPanelType Over[] = {Main,         PickProgress,   LoadAmmo,     Blood,
                                           MotorControl, SceneEnterHole, SceneExitHole};
    return std::ranges::count(Over, type) > 0;
}

bool UIManager::showsAWindowBeside(const UIPanelBase& panel) const {
    return std::ranges::any_of(m_ShowingPanels, [&](const Ref<UIPanelBase>& open) {
        return open && open.get() != &panel && !open->Exiting && !liesOverTheWorld(open->PanelType);
    });
}

// Runs after the exit step, which clears the player's lock without looking at other panels, and
// sets each flag again from those still open. With Actor under Map, closing Map leaves mPause true
// because Actor also pauses; closing Actor then clears it. The closing panel is still on the
// stack, so it is left out by address.
void UIManager::releaseHolds(const UIPanelBase& closing) const {
    const auto heldByAnother = [&](const auto& holds) {
        return std::ranges::any_of(m_ShowingPanels, [&](const Ref<UIPanelBase>& panel) {
            return panel.get() != &closing && !panel->Exiting && holds(*panel);
        });
    };
    if (pausesGame(closing.PanelType))
        GameData::inst().mPause = heldByAnother([](const UIPanelBase& panel) { return pausesGame(panel.PanelType); });
    // A panel beneath the radio, such as the bag, may close while it speaks: the player stays where he stands.
    if (closing.LockPlayer) isLockPlayer = heldByAnother([](const UIPanelBase& panel) { return panel.LockPlayer; });
}

void UIManager::popPanelWithType(UIPanelType type) {
    // What an exit step sets off may ask to close the same panel again.
    if (const Ref<UIPanelBase> panel = findOpen(type); panel && !panel->closing_) {
        // A bar over the world, such as a search's, ends by itself as he expects.
        if (closesAtABlow(type) && !liesOverTheWorld(type) && !PointerRouter::isRouting())
            shutUnbidden_ = Time::realNow();
        panel->runExit();
        panel->object().setActive(false);
        // Must come before the erase, as uncover finds what lay beneath by the closed panel's
        // place on the stack.
        uncover(panel);
    }
    // An exit step may pop other panels through a nested call. That call leaves the outer panel
    // alone while its closing_ is set, and the outer call removes it here.
    std::erase_if(m_ShowingPanels, [](auto panel) { return panel->Exiting && !panel->closing_; });
}

void UIManager::uncover(Ref<UIPanelBase> closed) {
    const auto place = std::ranges::find(m_ShowingPanels, closed);
    if (place == m_ShowingPanels.end()) return;
    const std::vector<Ref<UIPanelBase>> below(m_ShowingPanels.begin(), place);
    // If the exit callback has already pushed another panel, the closed one is no longer last and
    // the panel below stays paused.
    if (!below.empty() && closed == m_ShowingPanels.back()) below.back()->onResume();
    if (!closed->HideOther) return;
    // Goes down only as far as the next panel that hides others. With Main, A, B and C on the
    // stack, where A and C hide others, closing C shows B and A, and Main stays hidden under A.
    for (Ref<UIPanelBase> panel : below | std::views::reverse) {
        panel->show();
        if (panel->HideOther) break;
    }
}

void UIManager::popPanel(Ref<Object> object) {
    const Ref<UIPanelBase> panel = object ? object->get<UIPanelBase>() : nullptr;
    // A cleared panel lives to the end of the frame, and must not close the one that has replaced it.
    if (panel && findOpen(panel->PanelType) == panel) popPanelWithType(panel->PanelType);
}

void UIManager::panelDestroyed(UIPanelBase& panel) {
    // An opener that heard from it while the program ends would go on to its next screen.
    if (!panel.Exiting && !Application::isQuitting()) panel.runExit();
    const Ref<UIPanelBase> gone = panel;
    std::erase(m_ShowingPanels, gone);
    // Matches the panel itself and not its type, so a replacement made after clear keeps its
    // entry.
    std::erase_if(m_PanelList, [&](const auto& entry) { return entry.second == gone; });
}

}  // namespace game
