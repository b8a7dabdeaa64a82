#pragma once

#include <string_view>

namespace game {

/// Opens the agreement, the privacy policy, the list of shared data or the filing registry in the browser
/// when the button of that name stands for one of them.
void openPageOfButton(std::string_view button);

}  // namespace game
