#pragma once

#include <functional>
#include <string>

#include "core/config/rows.h"
#include "foundation/pool/go_pool.h"

namespace game {

/// A row of the new-game options: an option's name, and its chosen value between two arrows.
class PanelOption_option final : public Component, public IGOPollCacheObject {
public:
    /// As the last child of `parent`, with the option's default chosen.
    static PanelOption_option& create(const GameOptionInfo& info, Object& parent);

    const GameOptionInfo& info() const { return *info_; }
    /// An index into the option's titles and values.
    int OptionValue() const { return val; }
    /// One that the option lacks is ignored.
    void setOptionValue(int value, bool byButton = false);
    /// Shows another text in the place of the value's own.
    void setTitle(const std::string& title);

    std::function<void(int id, int value, bool byButton)> onValueChanged;

    void onRecovery() override { destroy(this); }

private:
    int choices() const;
    void wireArrow(std::string_view name, int step);

    const GameOptionInfo* info_ = nullptr;
    int val = 0;
};

}  // namespace game
