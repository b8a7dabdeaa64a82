/*
 * Makes and removes what stands behind the entries of the grid. A table object comes from the
 * object pool, is shaped by its row and gets an interaction point; a pet is found among the live
 * ones or created from its record. Both kinds count as loaded even when nothing could be made, so
 * their cell does not try again until they have been unloaded.
 */
#include "world/map/map_object_set.h"

#include "core/state/game_data.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "world/creatures/pet_control.h"
#include "world/map/door_control.h"
#include "world/map/operation_icon_control.h"
#include "world/map/registry.h"

namespace game {

std::string objectPrefab(int src) { return format("obj/obj{0}.prefab", src); }

Ref<BoxCollider> reachBox(const Object& object) {
    for (const Ref<BoxCollider> box : object.getAll<BoxCollider>()) {
        if (box->isTrigger()) return box;
    }
    return object.get<BoxCollider>();
}

// `info` is a reference, so the row must outlive the entry.
MapObjectSetObj::MapObjectSetObj(const MapObjInfo& row) : MapObjectSet(MapObjectSetType::obj), info(row) {
    position = {row.x, row.y, row.z};
    rotation = {row.rx, row.ry, row.rz};
}

void MapObjectSetObj::load() {
    // A second call must not take another object, for the first would be lost to `unload`.
    if (object_) return;
    loaded = true;
    object_ = GOPool::inst().GetGameObjectWithPrefabName(objectPrefab(info.src), position, fromEuler(rotation), root);
    if (!object_) return;
    object_->setName(format("obj{0}-{1}", info.src, info.id));
    object_->setLocalScale({info.sx, info.sy, info.sz});
    if (const auto reach = reachBox(*object_)) {
        reach->setCenter({info.ccx, info.ccy, info.ccz});
        reach->setSize({info.csx, info.csy, info.csz});
    }

    const auto point = object_->add<OperationIconControl>();
    // `id` is the table row's number, while `mapObjSN` is that of this entry in the grid.
    point->id = info.id;
    point->mapObjSN = id;
    point->type = info.type;
    point->param = info.param;

    if (info.type == OperationIconType::door || info.type == OperationIconType::hideDoor) {
        object_->add<DoorControl>();
    } else if (const auto body = object_->get<RigidBody>(); body && info.type == OperationIconType::motorbike) {
        body->setKinematic(true);
    }
}

void MapObjectSetObj::unload() {
    // `object_` is emptied before the object goes back, so `object()` does not hand it out
    // meanwhile.
    if (object_) GOPool::DestroyGameObject(std::exchange(object_, {}));
    loaded = false;
}

MapObjectSetPetStay::MapObjectSetPetStay(int petid) : MapObjectSet(MapObjectSetType::petStay), petID(petid) {
    if (const auto record = GameData::inst().getPetData(petid)) position = record->pos();
}

void MapObjectSetPetStay::load() {
    loaded = true;
    const auto record = GameData::inst().getPetData(petID);
    if (!record) return;
    record->mapObjSN = id;
    // A pet that is already live is used as it is, so that there are not two of it.
    Ref<PetControl> pet = findLive(PetControl::pets, petID);
    if (!pet) pet = PetControl::create(*record, position, {});
    if (pet) pet->stay(true);
}

void MapObjectSetPetStay::unload() {
    loaded = false;
    if (const Ref<PetControl> pet = findLive(PetControl::pets, petID)) pet->destroy();
}

}  // namespace game
