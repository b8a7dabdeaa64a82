#include "app/wiring.h"

#include "app/game_host.h"
#include "core/config/game_config.h"
#include "desktop/av_video.h"
#include "desktop/stand_ins.h"
#include "foundation/object_helper.h"

namespace game {

void wireUp() {
    // Static, so the address handed over next outlives this call.
    static GameHost host;
    Host::install(&host);
    installStandIns();
    VideoDevice::install(std::make_unique<AvVideoDevice>());
    ObjectHelper::setTranslator([](const std::string& key) { return GameConfig::getStr(key); });
}

void launch() { Scenes::load("splash"); }

}  // namespace game
