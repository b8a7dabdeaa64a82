#pragma once

#include "engine/physics/collider.h"
#include "foundation/prelude.h"

namespace game {

struct MapObjInfo;

/// The template of the map objects and buildings with that `src`.
std::string objectPrefab(int src);
/// The box in which the player can use an object: its trigger box, since a building has a solid one too, else its
/// first.
Ref<BoxCollider> reachBox(const Object& object);

enum class MapObjectSetType : int { none, npc, obj, petStay };

/// An entry of the map grid: it knows where something is, and how to make and remove its live object.
class MapObjectSet {
public:
    explicit MapObjectSet(MapObjectSetType type = MapObjectSetType::none) : objectType(type) {}
    MapObjectSet(const MapObjectSet&) = delete;
    MapObjectSet& operator=(const MapObjectSet&) = delete;
    virtual ~MapObjectSet() = default;

    virtual void load() { loaded = true; }
    virtual void unload() { loaded = false; }

    const MapObjectSetType objectType;
    const int id = newSN();  ///< unique in the process
    bool isStatic = false;   ///< stays loaded wherever the player goes
    bool isEnable = true;    ///< otherwise its cell does not load it
    bool loaded = false;
    Vec3 position, rotation;
    int gridX = 0, gridY = 0;

private:
    static int newSN() { return ++_sn; }

    static inline int _sn = 0;
};

/// An object of the objects table, placed as its row says until `position` and `rotation` are overwritten.
class MapObjectSetObj final : public MapObjectSet {
public:
    /// The parent of all live map objects.
    static inline Ref<Object> root;

    explicit MapObjectSetObj(const MapObjInfo& row);

    void load() override;
    void unload() override;
    /// Empty while it is not loaded.
    Ref<Object> object() const { return object_; }

    const MapObjInfo& info;

private:
    Ref<Object> object_;
};

/// The place of a person. It makes no object: people are created with their map.
class MapObjectSetNpc final : public MapObjectSet {
public:
    MapObjectSetNpc() : MapObjectSet(MapObjectSetType::npc) {}
};

/// A pet that was told to stay, at the place that its record gives.
class MapObjectSetPetStay final : public MapObjectSet {
public:
    explicit MapObjectSetPetStay(int petid);

    void load() override;
    void unload() override;

    const int petID;
};

}  // namespace game
