/*
 * Turns a panel type into its enumerator's spelling. UIManager builds template paths and error
 * texts from it, so Storage leads to "ui/PanelStorage.prefab", and renaming an enumerator means
 * renaming its template too.
 */
#include "ui/framework/ui_panel_type.h"

namespace game {

std::string_view panelName(UIPanelType type) {
// The # operator makes the text from the same token as the case label, so the two cannot drift
// apart. The returned view points at a string literal and stays valid for the whole run.
#define NAME(member) \
    case UIPanelType::member: return #member
    // There is no default case, which lets a compiler warn about an enumerator that is not listed.
    switch (type) {
        NAME(none);
        NAME(Agree);
        NAME(Start);
        NAME(Main);
        NAME(Actor);
        NAME(PickProgress);
        NAME(Pick);
        NAME(NPCTalk);
        NAME(ItemTips);
        NAME(Death);
        NAME(Save);
        NAME(LoadAmmo);
        NAME(Make);
        NAME(Load);
        NAME(Guide);
        NAME(QuickSelect);
        NAME(ItemNum);
        NAME(Road);
        NAME(Storage);
        NAME(Shop);
        NAME(Confirm);
        NAME(ConfirmEx);
        NAME(ConfirmBig);
        NAME(SceneEnterHole);
        NAME(SceneExitHole);
        NAME(Fishing);
        NAME(Sleep);
        NAME(StateTips);
        NAME(Option);
        NAME(Map);
        NAME(Pause);
        NAME(Tent);
        NAME(Put);
        NAME(Remove);
        NAME(Build);
        NAME(Farm);
        NAME(Select);
        NAME(Video);
        NAME(Wait);
        NAME(Dryrack);
        NAME(Fermentation);
        NAME(Pet);
        NAME(MapGate);
        NAME(GameEnd);
        NAME(ClickEnterGame);
        NAME(Number);
        NAME(RecordSelect);
        NAME(ChatInput);
        NAME(Motorbike);
        NAME(MotorControl);
        NAME(Blood);
        NAME(Well);
        NAME(Evaluate);
        NAME(ActorDetail);
        NAME(Forum);
        NAME(Begin);
        NAME(ClickEnterGameDIror);
        NAME(MapMark);
        NAME(Petmission);
        NAME(ClickEnterGameOrbi);
        NAME(Review);
        NAME(Waiting);
        NAME(CloudSave);
    }
#undef NAME
    // Reached only by a value without a case above; the empty name would make the path
    // "ui/Panel.prefab".
    return {};
}

}  // namespace game
