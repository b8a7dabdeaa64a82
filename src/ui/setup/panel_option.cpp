/*
 * Collects the choices for a new game and hands them to the game state when the player starts.
 * Entering rebuilds each group of rows from the configuration tables and selects defaults. The
 * rows and toggles themselves hold the options, items, job and start point, while the world
 * settings live in `world_`. Starting reads them all, has the state load a new game, and only then
 * changes the scene.
 */
#include "core/config/game_config.h"
#include "engine/host/analytics.h"
#include "ui/framework/panel_message.h"
#include "ui/framework/sprite_pool.h"
#include "ui/framework/ui_manager.h"
#include "ui/setup/enter_game.h"
#include "ui/setup/option_row.h"

namespace game {

/// Sets up a new game: difficulty, start items, job, start point and the world settings.
class PanelOption final : public UIPanelBase {
    static constexpr int PresetId = 0, PresetSteps = 5;
    static constexpr std::array daysnum{15, 30, 60, 120, 360};

    /// A setting that the tasks read as the script value "option_" + its name.
    struct WorldSetting {
        std::string name;
        int steps, usual;
        int value = usual;
    };
    /// A toggle that stands for a row of a table.
    struct Choice {
        int id;
        Ref<Toggle> toggle;

        bool isOn() const { return toggle->isOn(); }
    };
    using Choices = std::vector<Choice>;

    void onEnter() override {
        // `initJobs` adds rows without removing old ones, and `onExit` leaves the job rows in
        // place, so those of an earlier opening go here.
        UIHelper::clearRows(content("sv_job"));
        UIPanelBase::onEnter();
        child<Toggle>("tab_page1").setOn(true);  // which hides "page2" and "page3"
        initStartPoint();
        initOptions();
        initItems();
        initJobs();
        updateNpcAndDayText();
    }

    void onExit() override {
        UIPanelBase::onExit();
        // When the application quits or the panel is being destroyed, its rows go with it and must
        // not be handled one by one.
        if (Application::isQuitting() || object().isDoomed()) return;
        UIHelper::clearRows(content("sv_op"));
        UIHelper::clearRows(child("p_itms"));
    }

    void onButtonClick(Object& button) override {
        if (button.name() == "btn_reset") return loadDefault();
        if (button.name() == "btn_start") return onBtnStart();
        if (button.name() == "btn_return") return close();
        for (WorldSetting& setting : world_) {
            // Adding steps - 1 steps back without going negative: with 5 steps, left from 0 gives
            // 4, and right from 4 gives 5 % 5 = 0.
            if (button.name() == "btn_" + setting.name + "_left") setting.value += setting.steps - 1;
            if (button.name() == "btn_" + setting.name + "_right") setting.value += 1;
            setting.value %= setting.steps;
        }
        updateNpcAndDayText();
    }

    Object& content(std::string_view scrollView) const { return *child<ScrollView>(scrollView).content(); }

    static void choose(const Choices& choices, std::size_t chosen) {
        // Silent, so no handler runs; callers refresh the dependent texts themselves.
        for (std::size_t i = 0; i < choices.size(); ++i) choices[i].toggle->setOnSilently(i == chosen);
    }
    static int chosenOr(const Choices& choices, int fallback) {
        // The first toggle that is on wins; with none on, the caller's fallback stands.
        const auto chosen = std::ranges::find_if(choices, &Choice::isOn);
        return chosen == choices.end() ? fallback : chosen->id;
    }

    void initStartPoint() {
        setPicture("img_startpoint", "images/selectstartpoint.png");
        Image& picture = child<Image>("img_startpoint");
        // Map positions are in pixels of the picture. If 1000 pixels are shown 500 units high, the
        // factor is 0.5, and a point at (200, 300) lands at (100, 150). The lower bound of 1
        // prevents a division by zero.
        const float unitsPerPixel = picture.rect().height() / std::max(picture.pictureSize().y, 1.0f);
        // The markers are children of the picture, so this removes those of the last opening.
        UIHelper::clearRows(picture.object());
        startPoints_.clear();
        int largest = 0;
        for (const auto& [id, map] : GameConfig::m_mapInfoList) {
            if (map.startmap <= 0) continue;
            Object& marker = UIHelper::addRow(picture.object(), "ui/PanelOptionStartPoint.prefab");
            marker.setName(std::to_string(id));
            Rect::of(marker).setAnchoredPosition(Vec2(map.wx, map.wy) * unitsPerPixel);
            startPoints_.push_back({id, marker.get<Toggle>()});
            startPoints_.back().toggle->setOnSilently(false);
            // Reacts only to the toggle that comes on, as the one going off names no new start.
            startPoints_.back().toggle->onValueChanged.add(this, [this](bool on) {
                if (on) showStartPoint();
            });
            // The highest `startmap` is preselected, and the first of equals keeps its place:
            // values 1, 3, 3 select the second marker.
            if (map.startmap <= largest) continue;
            largest = map.startmap;
            choose(startPoints_, startPoints_.size() - 1);
        }
        showStartPoint();
    }

    /// Names the chosen start and says what it is like.
    void showStartPoint() {
        const MapInfo* map = GameConfig::GetMapInfo(chosenOr(startPoints_, 0));
        setText("txt_startname", map ? tr(map->name) : "");
        setText("txt_startdesc", map ? tr(map->desc) : "");
    }

    void initOptions() {
        UIHelper::clearRows(content("sv_op"));
        options_.clear();
        for (const GameOptionInfo& info : GameConfig::gameOptions) {
            // `create` applies the default before the callback below is set, so a preset's default
            // does not change the other rows while they are being built.
            options_.push_back(PanelOption_option::create(info, content("sv_op")));
            options_.back()->onValueChanged = std::bind_front(&PanelOption::onOptionValueChanged, this);
        }
    }

    void initItems() {
        UIHelper::clearRows(child("p_itms"));
        items_.clear();
        for (const InitItemInfo& info : GameConfig::initItems) {
            const ItemInfo* item = GameConfig::getItemInfo(info.item);
            if (!item) continue;
            Object& row = UIHelper::addRow(child("p_itms"), "ui/PanelOptionItemListItem.prefab");
            row.setName(std::to_string(info.id));
            UIHelper::setText(row, "txt_itemname", format("{0} x{1}", tr(item->name), info.count));
            UIHelper::child<Image>(row, "img_icon").setPicture(SpritePool::GetSprite(item->getIconPath()));
            Ref<Toggle> toggle = UIHelper::child<Toggle>(row, "toggle_itemselect");
            // Set before the handler is added, so filling the list neither checks the limit nor
            // shows a message.
            toggle->setOn(info.isdefault == 1);
            toggle->onValueChanged.add(this, [this, toggle](bool on) { onItemToggleValChanged(*toggle, on); });
            items_.push_back({info.id, toggle});
        }
        showItemCount();
    }

    void showItemCount() {
        const auto chosen = std::ranges::count_if(items_, &Choice::isOn);
        setText("txt_itemcount", format(tr("s_setup_items_count"), chosen, GameConfig::InitItemMaxNum));
    }

    void initJobs() {
        jobs_.clear();
        for (const JobInfo& info : GameConfig::m_jobs) {
            Object& row = UIHelper::addRow(content("sv_job"), "ui/PanelOptionItemListItem3.prefab");
            row.setName(std::to_string(info.job));
            UIHelper::setText(row, "txt_job", tr(format("s_job_{0}", info.job)));
            UIHelper::setText(row, "txt_skill", tr(info.skilldesc));
            jobs_.push_back({info.job, UIHelper::child<Toggle>(row, "toggle_job")});
            jobs_.back().toggle->setGroup(child<ToggleGroup>("sv_job"));
        }
        // Selects the first job once all the toggles are in their group.
        choose(jobs_, 0);
    }

    void updateNpcAndDayText() {
        // The step is part of the text key: setting "day" at step 2 reads "s_optionday_2".
        for (const WorldSetting& setting : world_)
            setText("txt_" + setting.name, tr(format("s_option{0}_{1}", setting.name, setting.value)));
    }

    // Keeps the preset row and the others in step. A preset moves each other row to the level
    // listed for it, while a change made by arrow on another row retitles the preset as custom.
    void onOptionValueChanged(int id, int value, bool byButton) {
        for (Ref<PanelOption_option> row : options_) {
            const GameOptionInfo& info = row->info();
            if (id == PresetId && info.id != PresetId) {
                // With levels {0, 1, 3}, preset 2 gives 3. A preset beyond the list gives -1,
                // which the row ignores, so it keeps its value.
                const int step = value < PresetSteps && value < std::ssize(info.level) ? info.level[value] : -1;
                // Passes no `byButton`, so the row's own callback does not mark the preset as
                // custom.
                if (step < PresetSteps) row->setOptionValue(step);
            } else if (id != PresetId && info.id == PresetId && byButton) {
                // Only the title changes; the preset's index stays as it was.
                row->setTitle(tr("s_custom"));
            }
        }
    }

    void onItemToggleValChanged(Toggle& toggle, bool on) {
        // The count already includes the toggle just switched on: with a limit of 3, the fourth
        // gives 4 > 3 and is switched off again, silently so that this handler is not entered
        // twice.
        if (on && std::ranges::count_if(items_, &Choice::isOn) > GameConfig::InitItemMaxNum) {
            toggle.setOnSilently(false);
            PanelMessage::showMessage("S_inititem_only3");
        }
        showItemCount();
    }

    void loadDefault() {
        // Resetting the preset row also moves the others through its callback; rows that come
        // after it are then set to their own defaults.
        for (Ref<PanelOption_option> row : options_) row->setOptionValue(row->info().def);
        // Everything goes off first, so that leftover choices do not push the defaults over the
        // limit.
        for (const Choice& item : items_) item.toggle->setOn(false);
        for (const Choice& item : items_) item.toggle->setOn(GameConfig::getInitItemInfo(item.id)->isdefault == 1);
        choose(startPoints_, 0);
        showStartPoint();
        choose(jobs_, 0);
        for (WorldSetting& setting : world_) setting.value = setting.usual;
        updateNpcAndDayText();
    }

    void onBtnStart() {
        GameData& data = GameData::inst();
        data.playerData.clear();
        for (Ref<PanelOption_option> row : options_) data.setGameOption(row->info().type, row->OptionValue());

        data.m_inititems.clear();
        for (const Choice& item : items_) {
            if (item.isOn()) data.m_inititems.push_back(item.id);
        }
        // Fixes the length at the limit, or at the number of items offered if that is smaller.
        // With a limit of 3 and enough items, 2 choices are padded with a default entry and 4
        // would be cut to 3.
        data.m_inititems.resize(std::clamp(GameConfig::InitItemMaxNum, 0, static_cast<int>(items_.size())));
        data.m_useLastItems = child<Toggle>("toggle_lastBag").isOn();
        // With no start or job toggle on, the value already in the game state is kept.
        data.m_initStartMap = chosenOr(startPoints_, data.m_initStartMap);
        data.m_initJob = chosenOr(jobs_, data.m_initJob);
        data.m_initVals.clear();
        for (const WorldSetting& setting : world_) data.m_initVals["option_" + setting.name] = setting.value;

        Analytics::current().event("newgame");
        // Runs after the choices above are stored in the state, and `enterGame` comes last because
        // it reads the frame rate from the player's data and then loads the scene.
        data.loadNew();
        data.setInitOption();
        data.updateWeather(true);
        enterGame();
    }

    std::vector<Ref<PanelOption_option>> options_;
    Choices items_, jobs_, startPoints_;
    // Each entry is a name, a number of steps and the usual step. The day setting has as many
    // steps as `daysnum` has entries and starts at step 2, the place of 60 there; the step is
    // stored, not the number of days.
    std::array<WorldSetting, 3> world_{{{"npc", 2, 1}, {"merchant", 2, 1}, {"day", daysnum.size(), 2}}};
};
GAME_PANEL(Option);

}  // namespace game
