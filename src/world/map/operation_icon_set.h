#pragma once

#include <string>
#include <vector>

#include "core/config/enums.h"
#include "foundation/prelude.h"

namespace game {

/// Marks a usable part of a building's template. It gets its interaction point when the building is put down.
class OperationIconSet final : public Component {
public:
    static constexpr int ParamCount = 4;

    int id = 0;
    OperationIconType OIType = OperationIconType::none;
    bool canPickUp = false, canMove = false;
    std::vector<int> param = std::vector<int>(ParamCount);

    /// `param`, joined by "_".
    std::string paramstr() const;
    /// Overwrites as many values as the text has. Throws for more than `ParamCount`, or one that is no number.
    void setParamstr(const std::string& text);

    void fields(Fields& f) override;
};

}  // namespace game
