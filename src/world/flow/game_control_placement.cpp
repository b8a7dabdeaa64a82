/*
 * Lets the player place a building by hand, from a bag item, from a build definition, or by moving
 * one that already stands. All three put a piece into m_putBuilding and call startPlacement, which
 * attaches a MovingBuilding, opens the placement panel and runs the matching callback when the
 * panel closes. The callback records the outcome in GameData, and for new pieces finishPlacement
 * makes the piece a building or gives it back. m_putBuilding stays set throughout and so keeps a
 * second placement from starting.
 */
#include "core/state/game_data.h"
#include "foundation/pool/go_pool.h"
#include "ui/framework/panel_message.h"
#include "ui/framework/ui_manager.h"
#include "world/building/building_controller.h"
#include "world/building/moving_building.h"
#include "world/flow/game_control.h"
#include "world/map/map_object_set.h"
#include "world/map/operation_icon_control.h"

namespace game {

namespace {

constexpr int PickOneToRemove = -1;  // in the place of a building's row
constexpr int Confirmed = 1;         // the placement panel's result
constexpr int MoveMode = 1;          // and its argument
constexpr float PlacementDistance = 2;

/// The definition of a bag stack that can be put down as a building, else null.
const ItemInfo* tentInfo(int itemid) {
    const ItemPtr stack = GameData::inst().getItemData(itemid);
    const ItemInfo* info = stack ? stack->info() : nullptr;
    return info && info->type == ITEMTYPE_BUILDING ? info : nullptr;
}

}  // namespace

void GameControl::onPutTent(int itemid) {
    if (!checkBuildingHeight(aheadOfPlayer())) return;
    const ItemInfo* tent = tentInfo(itemid);
    // takeNewPiece stands last because it has an effect: the piece it fetches must be followed by
    // startPlacement, whose exit callback clears m_putBuilding.
    if (!tent || !takeNewPiece(objectPrefab(tent->p0()))) return;
    m_putdownTentItem = itemid;
    startPlacement({}, &GameControl::onPutTentCallBack);
}

void GameControl::onPutTentCallBack(int ret) {
    int building = 0;
    // The item is looked up again, since the bag may have changed while the panel was open. If it
    // is gone, or the player cancelled, the id stays 0 and finishPlacement finds no record for it.
    if (ret == Confirmed && tentInfo(m_putdownTentItem)) {
        building = GameData::inst().tentPutdown(m_putdownTentItem, m_curmap, m_putBuilding->position(),
                                                m_putBuilding->eulerAngles());
    }
    finishPlacement(building);
}

void GameControl::onBuild(int def) {
    if (def == PickOneToRemove) {
        UIManager::inst().PushPanel(UIPanelType::Remove);
        return;
    }
    if (!checkBuildingHeight(aheadOfPlayer())) return;
    const BuildInfo* row = GameConfig::getBuildInfo(def);
    if (!row || !takeNewPiece(row->getPrefabName())) return;
    m_buildDef = def;
    startPlacement({}, &GameControl::onBuildCallBack);
}

void GameControl::onBuildCallBack(int ret) {
    if (ret != Confirmed) {
        finishPlacement(0);
        return;
    }
    // One number carries both outcomes: if GameData has a building under it, the build succeeded,
    // else it is a failure code. A result of -3 shows the text s_buildfail_3.
    const int result =
        GameData::inst().build(m_buildDef, m_curmap, m_putBuilding->position(), m_putBuilding->eulerAngles());
    if (!finishPlacement(result)) PanelMessage::showMessage(format("s_buildfail_{0}", std::abs(result)));
}

void GameControl::onMoveBuilding() {
    const Ref<OperationIconControl> point = OperationIconControl::FirstIcon();
    if (!point || m_putBuilding || !checkBuildingHeight(playerObject->position())) return;
    // This is the standing building itself, not a new piece, so its position and rotation are
    // saved for a cancel.
    m_putBuilding = point->object();
    m_moveBuildingPosition = m_putBuilding->position();
    m_moveBuildingRotation = m_putBuilding->eulerAngles();
    startPlacement({MoveMode}, &GameControl::onMoveBuildingCallBack);
}

// finishPlacement is left out on purpose of the flow here: the object is already a building and
// must survive a cancel. Confirming only has to record where it now stands.
void GameControl::onMoveBuildingCallBack(int ret) {
    if (ret != Confirmed) {
        m_putBuilding->setPosition(m_moveBuildingPosition);
        m_putBuilding->setEulerAngles(m_moveBuildingRotation);
    } else if (const auto point = m_putBuilding->get<OperationIconControl>()) {
        GameData::inst().moveBuilding(point->id, m_putBuilding->position(), m_putBuilding->eulerAngles());
    }
}

Vec3 GameControl::aheadOfPlayer() const {
    return playerObject->position() + playerObject->forward() * PlacementDistance;
}

// Height counts from mBaseHeight, and the limit itself is allowed: with a base of 10 and a maximum
// of 5, y = 15 passes and 15.1 does not. The message is shown here, so callers just return.
bool GameControl::checkBuildingHeight(Vec3 position) const {
    const bool tooHigh = position.y - mBaseHeight > GameConfig::buildingHeightMax;
    if (tooHigh) PanelMessage::showMessage("s_buildingheightmax");
    return !tooHigh;
}

// False if a placement is already under way or no object could be had for the prefab.
bool GameControl::takeNewPiece(const std::string& prefab) {
    if (m_putBuilding) return false;
    m_putBuilding = GOPool::inst().GetGameObjectWithPrefabName(prefab, aheadOfPlayer(), {}, buildingsRoot());
    return bool(m_putBuilding);
}

void GameControl::startPlacement(PanelArgs args, void (GameControl::*finish)(int ret)) {
    const Ref<MovingBuilding> mover = m_putBuilding->add<MovingBuilding>();
    // Controller and mover are both tested on exit, because the panel may close after either is
    // gone.
    const Ref<GameControl> self = this;
    UIManager::inst().PushPanel(UIPanelType::Put, std::move(args))->m_exitCallback = [=](int ret) {
        if (mover) {
            // At once, or it would snap the piece again before the frame ends.
            mover->setEnabled(false);
            destroy(mover);
        }
        if (!self) return;
        // The callback reads the piece through m_putBuilding, so the member is cleared only
        // afterwards, which lets the next placement begin.
        if (self->m_putBuilding) std::invoke(finish, *self, ret);
        self->m_putBuilding = {};
    };
}

bool GameControl::finishPlacement(int buildingid) {
    const auto record = GameData::inst().getBuildingData(buildingid);
    if (record) {
        BuildingController::createFromObject(m_putBuilding, *record);
    } else {
        GOPool::DestroyGameObject(m_putBuilding);
    }
    return record != nullptr;
}

}  // namespace game
