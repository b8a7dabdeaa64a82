#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/template.h"
#include "foundation/prelude.h"

namespace game {

/// For a component that resets itself when its object goes back to the pool.
class IGOPollCacheObject {
public:
    virtual void onRecovery() = 0;

protected:
    ~IGOPollCacheObject() = default;
};

/// Marks an object that the pool handed out.
class GOPoolObjectIdentity final : public Component {
public:
    std::shared_ptr<Template> prefabObj;

    /// The rectangle that the template gave an interface object, since a row or grid that held it has changed it.
    struct Layout {
        Vec2 anchorMin, anchorMax, pivot, sizeDelta;
    };
    std::optional<Layout> layout;
};

/// Hands out instances of templates and takes them back for reuse. A returned object can be handed out
/// again 0.2 to 0.3 s after the last return; the pool trims itself, and empties after a map is unloaded.
class GOPool final : public Component {
public:
    static GOPool& inst();

    /// `prefabpath` lies below the content root. The instance has the template's pose as its local pose and
    /// is active. Empty when the template cannot be loaded.
    Ref<Object> GetGameObjectWithPrefabName(const std::string& prefabpath, Ref<Object> parent = {});
    /// The same, then placed in the world.
    Ref<Object> GetGameObjectWithPrefabName(const std::string& prefabpath, Vec3 position, Quat rotation,
                                            Ref<Object> parent = {});
    Ref<Object> GetGameObject(const std::shared_ptr<Template>& prefab, Vec3 localposition, Quat localrotation,
                              Ref<Object> parent = {});
    /// Loads the template and makes one instance ahead of need.
    void preloadWithPrefabName(const std::string& prefabpath);

    /// Takes an object back: `onRecovery` on its components and those of its active descendants, last first,
    /// then it is deactivated. With `boRelease` it is destroyed instead of kept.
    void Destroy(Ref<Object> go, bool boRelease = false);
    /// The same, but safe while the application quits and when there is no pool.
    static void DestroyGameObject(Ref<Object> go, bool boRelease = false);
    /// Takes back every child, last first.
    void DestroyAllChildren(Ref<Object> go);
    static bool IsQuitting();

    /// Destroys whatever is not in use and forgets the templates.
    void clear();

    /// Seconds after which the parked instances of an unused template are destroyed.
    float clearIdleObjectTime = 30;

    void started() override;
    void destroyed() override;

private:
    struct GOPoolQueue {
        float lastTime = 0;
        std::deque<Ref<Object>> m_objectQueue;

        Ref<Object> take();
        void destroyParked() const;
    };

    std::shared_ptr<Template> templateAt(const std::string& prefabpath);
    Routine tick();
    Routine clearAfterMap();
    void checkTempList(bool now);
    void checkIdleGameObject();

    static inline Ref<GOPool> _inst;
    /// Ordered, so that objects are destroyed in the same order in every run.
    OrderedMap<std::shared_ptr<Template>, GOPoolQueue> m_objectPoolMap;
    OrderedMap<std::string, std::shared_ptr<Template>> m_prefabMap;
    std::vector<Ref<Object>> m_tempGameObjectList;
    int m_tempNum = 2;
    int m_checkIdleTick = 0;
};

}  // namespace game
