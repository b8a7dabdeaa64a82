#pragma once

#include <vector>

#include "core/config/enums.h"
#include "engine/ui/ui.h"
#include "foundation/pool/go_pool.h"

namespace game {

/// One skill's row: the level it has, and the level planned for it.
class PanelActor_skillitem final : public Component, public IGOPollCacheObject {
public:
    static Ref<PanelActor_skillitem> create(Object& parent, SkillType type);

    SkillType skillType() const { return m_type; }
    int valueSet() const { return m_setval; }
    /// Also drops the plan.
    void setValueSet(int level);
    int value() const { return m_val; }
    /// Never below `valueSet`.
    void setValue(int level);
    Toggle& toggle() const { return *object().get<Toggle>(); }

    void onRecovery() override { destroy(this); }

private:
    SkillType m_type = SkillType::count;
    int m_setval = 0, m_val = 0;
};

/// The character panel's page for spending experience. Points are planned first; only saving spends them.
class PanelActor_skill final : public Component {
public:
    void enabled() override;

private:
    void initlist();
    void load();
    void save();
    void onBtnLeft(PanelActor_skillitem& row);
    void onBtnRight(PanelActor_skillitem& row);
    void describe(SkillType type);
    void plan(PanelActor_skillitem& row, int points);
    void shakePoints();
    void wire(Object& root, std::string_view button, std::function<void()> action);

    std::vector<Ref<PanelActor_skillitem>> rows_;
    /// Points neither spent nor planned.
    int exppoint = 0;
};

}  // namespace game
