#pragma once

#include <map>
#include <vector>

#include "foundation/singleton.h"
#include "ui/framework/ui_panel_base.h"

namespace game {

/// Makes each panel when it is first opened, keeps it for reuse, and holds the open ones as a stack.
class UIManager : public SingleInstance<UIManager> {
public:
    /// While it is set the player neither runs nor attacks. One flag, not a count.
    static inline bool isLockPlayer = false;

    /// At the start of each scene that shows panels. Keeps one canvas across scene loads (its own, else the scene's
    /// first, else a new one), destroys the others, and adds the layers that the canvas lacks. Needs no bundle.
    void init();
    /// Destroys all panels; those still open run their exit step at the end of the frame.
    void clear();
    /// Clears, and lets the canvas go with the active scene.
    void destroy();

    /// Opens a panel, or moves an open one to the top. Set its fields and `m_exitCallback` in the same frame: its
    /// enter step comes with its next frame step. `bTop` chooses the layer when the panel is first made.
    /// Empty when the type has no class; throws when it has no template.
    Ref<UIPanelBase> PushPanel(UIPanelType type, bool bTop, PanelArgs args);
    Ref<UIPanelBase> PushPanel(UIPanelType type, PanelArgs args = {}) {
        return PushPanel(type, false, std::move(args));
    }
    /// The same, as the panel's own class: `push<PanelPut>(UIPanelType::Put)->target = …`.
    template <class Panel>
    Ref<Panel> push(UIPanelType type, PanelArgs args = {}) {
        return PushPanel(type, std::move(args)).template as<Panel>();
    }

    void popPanelWithType(UIPanelType type);
    /// Closes the panel that lives on the object.
    void popPanel(Ref<Object> object);

    /// The open panel of that type, or empty.
    Ref<UIPanelBase> findOpen(UIPanelType type) const;
    bool isOpen(UIPanelType type) const { return bool(findOpen(type)); }
    /// The guide, the character panel, the map, the pause panel and the sleep panel stop the clock and the creatures
    /// (`GameData::mPause`) from their enter step on. After the exit step of one of them the game stays paused while
    /// another is still open, such as the bag under a map read from it, and runs again once the last has closed.
    static bool pausesGame(UIPanelType type);
    /// The rest panel, the panels that move things (loot, chests, the shop, the pet, the processing stations), the
    /// motorbike's menu and a signpost's text hold the player still while the game runs on: each closes at the first
    /// blow that reaches him (`GameMessage::EventPlayerHurt`), so that he can fight back. So does the bar of a timed
    /// action, a search among them, as a step breaks it off, so that no find opens over the fight.
    static bool closesAtABlow(UIPanelType type);
    /// Real time at which such a panel last went by itself, under a finger that may have been on its way to it: shut
    /// by a blow or a chase after him beginning, because he no longer stands at what it shows, or at the end of a
    /// deed of his that did not ask for it (`UIPanelBase::closeUnasked`). A panel that his own tap on its ✕ closes
    /// does not count.
    double lastShutUnbidden() const { return shutUnbidden_; }
    /// The main screen and what passes over the world rather than being a window to work in: the bars of a timed
    /// action and of a reload, the hurt flash, the motorbike's buttons and the irises of a map's coming and going.
    static bool liesOverTheWorld(UIPanelType type);
    /// Whether a window to work in, such as the bag, is open beside `panel` and not closing: a panel that is not the
    /// main screen nor passes over the world.
    bool showsAWindowBeside(const UIPanelBase& panel) const;
    /// The open panels; the last is on top.
    const std::vector<Ref<UIPanelBase>>& showingPanels() const { return m_ShowingPanels; }

    Ref<Canvas> canvas() const { return m_canvas; }
    /// The layer below all panels, for what follows things in the world.
    Ref<Object> headView() const { return m_handview; }

private:
    friend class UIPanelBase;

    void adoptCanvas();
    Ref<Object> layer(const char* name);
    void createPanel(UIPanelType type, bool bTop);
    void uncover(Ref<UIPanelBase> closed);
    void panelDestroyed(UIPanelBase& panel);
    /// The game's pause and the player's lock stay while another open panel holds them.
    void releaseHolds(const UIPanelBase& closing) const;
    void shutAtABlow(UIPanelBase& panel);

    std::map<UIPanelType, Ref<UIPanelBase>> m_PanelList;
    std::vector<Ref<UIPanelBase>> m_ShowingPanels;
    double shutUnbidden_ = -1e9;
    Ref<Canvas> m_canvas;
    Ref<Object> m_handview, m_panelRoot, m_panelTop, m_messagePanel;
};

namespace panel_table {
using Factory = Ref<UIPanelBase> (*)(Object& object);
/// A later entry for a type replaces the earlier one.
bool registerPanel(UIPanelType type, Factory factory);

template <class Panel>
bool registerPanel(UIPanelType type) {
    return registerPanel(type, [](Object& object) -> Ref<UIPanelBase> { return object.add<Panel>(); });
}
}  // namespace panel_table

/// `GAME_PANEL(Storage);` in the panel's source file makes `UIPanelType::Storage` open a `PanelStorage`.
/// The manager adds the component: the template does not name it.
#define GAME_PANEL(Member)                                       \
    [[maybe_unused]] static const bool registeredPanel##Member = \
        ::game::panel_table::registerPanel<Panel##Member>(::game::UIPanelType::Member)

}  // namespace game
