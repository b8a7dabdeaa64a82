#pragma once

#include <string_view>

namespace game {

/// Member X stands for the class `PanelX` and the template "ui/PanelX.prefab".
enum class UIPanelType {
    none = 0,
    Agree = 1,                 ///< agreement dialog
    Start = 2,                 ///< title menu
    Main = 3,                  ///< main screen (heads-up display)
    Actor = 4,                 ///< character panel
    PickProgress = 5,          ///< progress bar of a timed action
    Pick = 6,                  ///< pick-up panel
    NPCTalk = 7,               ///< dialogue panel
    ItemTips = 8,              ///< item details dialog
    Death = 9,                 ///< death panel
    Save = 10,                 ///< save and sleep choice
    LoadAmmo = 11,             ///< reload bar
    Make = 12,                 ///< crafting panel
    Load = 13,                 ///< map loading screen
    Guide = 14,                ///< guide text panel
    QuickSelect = 15,          ///< quick-slot item chooser
    ItemNum = 16,              ///< count chooser
    Road = 17,                 ///< signpost text
    Storage = 18,              ///< storage panel
    Shop = 19,                 ///< shop panel
    Confirm = 20,              ///< confirm dialog
    ConfirmEx = 21,            ///< confirm dialog with button titles
    ConfirmBig = 22,           ///< large confirm dialog
    SceneEnterHole = 23,       ///< scene-enter transition
    SceneExitHole = 24,        ///< scene-exit transition
    Fishing = 25,              ///< fishing panel
    Sleep = 26,                ///< sleep panel
    StateTips = 27,            ///< status explanation popup
    Option = 28,               ///< new-game options
    Map = 29,                  ///< map panel
    Pause = 30,                ///< pause and settings
    Tent = 31,                 ///< menu of a placed object
    Put = 32,                  ///< placement panel
    Remove = 33,               ///< removal panel
    Build = 34,                ///< build menu
    Farm = 35,                 ///< farm plot menu
    Select = 36,               ///< bag item chooser
    Video = 37,                ///< video panel
    Wait = 39,                 ///< spinner
    Dryrack = 40,              ///< drying-rack panel
    Fermentation = 41,         ///< fermentation-barrel panel
    Pet = 42,                  ///< pet panel
    MapGate = 43,              ///< map-gate prompt
    GameEnd = 44,              ///< game end panel
    ClickEnterGame = 45,       ///< older enter-game screen
    Number = 46,               ///< numeric keypad
    RecordSelect = 47,         ///< save-slot selection
    ChatInput = 48,            ///< text input box
    Motorbike = 49,            ///< motorbike menu
    MotorControl = 50,         ///< motorbike driving buttons
    Blood = 51,                ///< blood flash overlay
    Well = 52,                 ///< well menu
    Evaluate = 53,             ///< rating prompt
    ActorDetail = 56,          ///< status detail list
    Forum = 58,                ///< help prompt
    Begin = 59,                ///< first-run introduction
    ClickEnterGameDIror = 60,  ///< enter-game screen variant
    MapMark = 62,              ///< map-mark icon chooser
    Petmission = 63,           ///< pet mission choice
    ClickEnterGameOrbi = 64,   ///< enter-game screen
    Review = 65,               ///< star rating
    Waiting = 66,              ///< waiting panel with time-out
    CloudSave = 67,            ///< cloud-save panel
};

/// The member's name; empty for a number that is no member.
std::string_view panelName(UIPanelType type);

}  // namespace game
