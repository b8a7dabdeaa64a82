#pragma once

#include <functional>
#include <string>

#include "engine/base/bounds.h"
#include "foundation/prelude.h"

namespace game {

/// Searches and changes over an object's tree.
struct ObjectHelper {
    /// The first descendant of that name, depth first, inactive ones included; never the object itself.
    static Ref<Object> FindEx(Ref<Object> object, std::string_view name);
    /// Its component; empty when either is absent.
    template <class T>
    static Ref<T> FindEx(Ref<Object> object, std::string_view name) {
        const Ref<Object> found = FindEx(object, name);
        return found ? found->get<T>() : nullptr;
    }

    /// Climbs at most `maxleve` - 1 levels, and never to a parent on layer 0.
    static Ref<Object> findParent(Ref<Object> object, int maxleve);
    /// Whether `chkobj` is the object or one of its nearest ten ancestors.
    static bool checkParent(Ref<Object> object, Ref<Object> chkobj);
    static void DestroyAllChildrens(Ref<Object> object);
    /// Of the object and all below it.
    static void setLayer(Ref<Object> go, int layer);

    /// Sets the object's own text, else the first of its active descendants, if there is one.
    static void UISetText(Ref<Object> object, const std::string& val);
    /// Whether a text is a key of the string table: it begins with "s_" or "S_".
    static bool isStringKey(std::string_view text) { return text.starts_with("s_") || text.starts_with("S_"); }
    /// Translates every text in the tree that is a key, inactive ones included.
    static void setString(Ref<Object> object);
    /// The string table's lookup, which `setString` uses. Without one, keys stay as they are.
    static void setTranslator(std::function<std::string(const std::string& key)> translator);

    /// Whether `attacked` lies within `radius`, in a fan of `angle` degrees in front of `attacker`.
    static bool UmbrellaAttact(Ref<Object> attacker, Ref<Object> attacked, float angle, float radius);

    /// Widens the two corners by every mesh in the tree.
    static void getSize(Ref<Object> obj, Vec3& Min, Vec3& Max);
    /// Around every mesh in the tree; of negative size when there is none.
    static Bounds GetBounds(Ref<Object> obj);
    /// Around the tree's active colliders, relative to the object's position but along the world's axes.
    /// Triggers and character controllers count only with `includetrigger`. Of negative size when none counts.
    static Bounds GetCollidersBounds(Ref<Object> obj, bool includetrigger);
    /// The same box where it stands in the world.
    static Bounds GetCollidersWorldBounds(Ref<Object> obj, bool includetrigger);
};

/// Around the tree's active colliders, in the object's own space; of no size at the origin when there is none.
Bounds GetLocalEncapsulatingBounds(Ref<Object> go);

}  // namespace game
