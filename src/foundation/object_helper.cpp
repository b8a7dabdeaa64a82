/*
 * Walks an object's tree to search it, relayer it, fill in its texts and measure it. Most helpers
 * hold no state; the exception is the translator kept in `translate`, which `setString` reads and
 * `setTranslator` must have set before any key is replaced. The box functions share one pattern:
 * they start from a box that contains nothing and widen it by each mesh or collider found, so an
 * unchanged start value shows that nothing was found.
 */
#include "foundation/object_helper.h"

#include "engine/physics/character_controller.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/text.h"

namespace game {

namespace {

/// Inside out, so that the first box included in it replaces it.
const Bounds NoBounds{Vec3(99999), Vec3(-99999)};
const Bounds AtOrigin{Vec3(0), Vec3(0)};

std::function<std::string(const std::string&)> translate;

}  // namespace

Ref<Object> ObjectHelper::FindEx(Ref<Object> object, std::string_view name) {
    for (Object* child : object->childrenView()) {
        if (Ref<Object> found = child->findDeep(name)) return found;
    }
    return {};
}

// With `maxleve` 3 it climbs two levels at most; with 1 or less it returns the object itself.
Ref<Object> ObjectHelper::findParent(Ref<Object> object, int maxleve) {
    for (; maxleve > 1 && object->parent() && object->parent()->layer() != 0; --maxleve) object = object->parent();
    return object;
}

// Level 0 is the object itself, so up to eleven objects are compared. An empty `object` or
// `chkobj` gives false.
bool ObjectHelper::checkParent(Ref<Object> object, Ref<Object> chkobj) {
    for (int level = 0; object && level <= 10; ++level, object = object->parent()) {
        if (object == chkobj) return true;
    }
    return false;
}

void ObjectHelper::DestroyAllChildrens(Ref<Object> object) {
    // Counting down keeps the indices still to come valid, even if a destroyed child leaves the
    // list at once.
    for (int index = object->childCount() - 1; index >= 0; --index) destroy(object->child(index));
}

void ObjectHelper::setLayer(Ref<Object> go, int layer) {
    go->setLayer(layer);
    for (Object* child : go->childrenView()) setLayer(child, layer);
}

void ObjectHelper::UISetText(Ref<Object> object, const std::string& val) {
    if (Ref<Text> text = object->getInChildren<Text>()) text->setText(val);
}

void ObjectHelper::setString(Ref<Object> object) {
    for (Ref<Text> text : object->getAllInChildren<Text>(Inactive::Include)) {
        if (translate && isStringKey(text->text())) text->setText(translate(text->text()));
    }
}

void ObjectHelper::setTranslator(std::function<std::string(const std::string&)> translator) {
    translate = std::move(translator);
}

// `angle` is the whole fan, so 90 admits up to 45 degrees to either side. Both limits are
// exclusive: a target exactly at `radius` is outside.
bool ObjectHelper::UmbrellaAttact(Ref<Object> attacker, Ref<Object> attacked, float angle, float radius) {
    const Vec3 toTarget = attacked->position() - attacker->position();
    return angleBetween(attacker->forward(), toTarget) < angle / 2 && glm::length(toTarget) < radius;
}

// The corners are widened and not reset, so the caller must set them first; several trees can be
// gathered into one box this way.
void ObjectHelper::getSize(Ref<Object> obj, Vec3& Min, Vec3& Max) {
    for (Ref<MeshRenderer> mesh : obj->getAllInChildren<MeshRenderer>(Inactive::Include)) {
        Min = glm::min(Min, mesh->bounds().min);
        Max = glm::max(Max, mesh->bounds().max);
    }
}

Bounds ObjectHelper::GetBounds(Ref<Object> obj) {
    Bounds bounds = NoBounds;
    getSize(obj, bounds.min, bounds.max);
    return bounds;
}

Bounds ObjectHelper::GetCollidersWorldBounds(Ref<Object> obj, bool includetrigger) {
    Bounds bounds = NoBounds;
    for (Ref<Collider> collider : obj->getAllInChildren<Collider>()) {
        // A character controller is itself a collider, so it has to be excluded by type.
        const bool solid = !collider->isTrigger() && !collider.as<CharacterController>();
        if (solid || includetrigger) bounds.include(collider->bounds());
    }
    return bounds;
}

Bounds ObjectHelper::GetCollidersBounds(Ref<Object> obj, bool includetrigger) {
    const Bounds bounds = GetCollidersWorldBounds(obj, includetrigger);
    // Only the position is taken off; the object's rotation and scale are left in the box.
    return {bounds.min - obj->position(), bounds.max - obj->position()};
}

Bounds GetLocalEncapsulatingBounds(Ref<Object> go) {
    if (!go) {
        Log::error("GameObject is null.");
        return AtOrigin;
    }
    Bounds all;
    for (Ref<Collider> collider : go->getAllInChildren<Collider>()) {
        const Bounds world = collider->bounds();
        // A turned size can come out negative; the box is the same either way round.
        const Vec3 extents = glm::abs(glm::conjugate(go->rotation()) * world.extents());
        const Vec3 center = go->toLocal(world.center());
        all.include(Bounds{center - extents, center + extents});
    }
    return all.isEmpty() ? AtOrigin : all;
}

}  // namespace game
