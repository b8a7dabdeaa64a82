/*
 * Recycles instances of templates in three stages. `GetGameObject` takes a parked instance or
 * makes a new one and notes its template on it; `Destroy` resets it and puts it on a waiting list;
 * the repeating `tick` later moves it to its template's queue, where it can be taken again. The
 * same tick destroys queues that have been idle too long. `clear` drops queues, templates and
 * waiting objects together, and also runs after a map is unloaded.
 */
#include "foundation/pool/go_pool.h"

#include <ranges>

#include "engine/assets/bundle.h"
#include "engine/runtime/application.h"
#include "engine/runtime/scenes.h"
#include "engine/ui/rect.h"
#include "foundation/resources/resources_manager.h"

namespace game {

namespace {

constexpr float TickSeconds = 0.1f;
// A return sets the countdown to 2; two ticks lower it to 0 and the third parks the waiting
// objects. Each further return starts it again for the whole list.
constexpr int TicksBeforeParking = 2;
// Per template: the eleventh instance to come back is destroyed.
constexpr std::size_t MostParked = 10;
// Idle queues are looked at on every fifth tick, about twice a second.
constexpr int TicksPerIdleCheck = 5;
// Spreads the cost of destroying many idle queues over several checks.
constexpr int MostPurgesPerCheck = 3;

// Resumes after `count` frames; with 0 or less it ends without waiting.
Routine waitFrames(int count) {
    while (count-- > 0) co_await nextFrame();
}

}  // namespace

GOPool& GOPool::inst() {
    if (!_inst) {
        Ref<Object> holder = Object::create("m_cacheManageGO");
        Scenes::keep(holder);
        _inst = holder->add<GOPool>();
    }
    return *_inst;
}

void GOPool::started() {
    start(tick());
    Scenes::unloaded().add(this, [this](const std::string& scene) {
        if (scene.starts_with("map")) start(clearAfterMap());
    });
}

void GOPool::destroyed() { clear(); }

std::shared_ptr<Template> GOPool::templateAt(const std::string& prefabpath) {
    if (const auto known = m_prefabMap.find(prefabpath); known != m_prefabMap.end()) return known->second;
    auto prefab = ResourcesManager::LoadRes<Template>(prefabpath, true);
    // Only a successful load is remembered, so a path that failed is tried again at the next
    // request.
    if (prefab) m_prefabMap.emplace(prefabpath, prefab);
    return prefab;
}

Ref<Object> GOPool::GetGameObjectWithPrefabName(const std::string& prefabpath, Ref<Object> parent) {
    const auto prefab = templateAt(prefabpath);
    return prefab ? GetGameObject(prefab, prefab->position(), prefab->rotation(), parent) : nullptr;
}

Ref<Object> GOPool::GetGameObjectWithPrefabName(const std::string& prefabpath, Vec3 position, Quat rotation,
                                                Ref<Object> parent) {
    // The instance first gets the template's local pose under `parent`; position and rotation are
    // then overwritten in world space, while the scale stays the template's.
    Ref<Object> instance = GetGameObjectWithPrefabName(prefabpath, parent);
    if (instance) {
        instance->setPosition(position);
        instance->setRotation(rotation);
    }
    return instance;
}

Ref<Object> GOPool::GetGameObject(const std::shared_ptr<Template>& prefab, Vec3 localposition, Quat localrotation,
                                  Ref<Object> parent) {
    if (!prefab) return {};
    // Creates the queue if there is none. It must exist by the time the instance comes back, since
    // an object without a queue is destroyed and not parked.
    GOPoolQueue& queue = m_objectPoolMap[prefab];
    queue.lastTime = Time::now();
    Ref<Object> instance = queue.take();
    const bool reused = bool(instance);
    if (!reused) instance = prefab->instantiate(parent);

    const Ref<GOPoolObjectIdentity> identity = instance->getOrAdd<GOPoolObjectIdentity>();
    identity->prefabObj = prefab;
    if (const Ref<Rect> rect = instance->get<Rect>()) {
        // A reused interface object gets back the rectangle recorded when it was first made. Its
        // anchored position is left alone here because the local position is set below.
        if (reused && identity->layout) {
            const GOPoolObjectIdentity::Layout& layout = *identity->layout;
            rect->setPivot(layout.pivot);
            rect->set(layout.anchorMin, layout.anchorMax, rect->anchoredPosition(), layout.sizeDelta);
        } else if (!reused) {
            identity->layout = {rect->anchorMin(), rect->anchorMax(), rect->pivot(), rect->sizeDelta()};
        }
    }
    // A reused instance still hangs under the pool's own object, so it has to be moved to its new
    // parent before the local pose is set.
    instance->setParent(parent, Keep::LocalPose);
    instance->setLocalPosition(localposition);
    instance->setLocalRotation(localrotation);
    instance->setLocalScale(prefab->scale());
    instance->setActive(true);
    return instance;
}

void GOPool::preloadWithPrefabName(const std::string& prefabpath) {
    try {
        // Taking an instance and returning it at once leaves it waiting to be parked. If the
        // template is missing, `Destroy` receives an empty reference and ignores it.
        Destroy(GetGameObjectWithPrefabName(prefabpath));
    } catch (const std::exception& failure) {
        Log::info("预加载错误的预制体 " + prefabpath + " " + failure.what());
    }
}

void GOPool::Destroy(Ref<Object> go, bool boRelease) {
    if (!go) return;
    const std::vector<Ref<Component>> components = go->getAllInChildren<Component>();
    // This must come before the deactivation below, because the search finds active objects only.
    for (Ref<Component> component : components | std::views::reverse) {
        if (auto* pooled = dynamic_cast<IGOPollCacheObject*>(component.get())) pooled->onRecovery();
    }
    go->setActive(false);
    go->setParent(object(), Keep::LocalPose);

    if (boRelease) {
        destroy(go);
    } else if (std::ranges::count(m_tempGameObjectList, go) > 0) {
        // A second return while the object still waits is only logged, and does not restart the
        // countdown.
        return Log::info("!!! Destroy fail " + go->name());
    } else {
        // An object that comes back again after it was parked must not be handed out twice.
        for (auto queue = m_objectPoolMap.begin(); queue != m_objectPoolMap.end(); ++queue)
            std::erase(queue.value().m_objectQueue, go);
        m_tempGameObjectList.push_back(go);
    }
    m_tempNum = TicksBeforeParking;
}

void GOPool::DestroyGameObject(Ref<Object> go, bool boRelease) {
    // Asks `_inst` directly and not `inst()`, which would create a new pool during shutdown.
    _inst && !IsQuitting() ? _inst->Destroy(go, boRelease) : destroy(go);
}

void GOPool::DestroyAllChildren(Ref<Object> go) {
    // A copy is needed because `Destroy` moves each child under the pool and so changes the list
    // of children.
    const std::vector<Ref<Object>> children = go->children();
    for (Ref<Object> child : children | std::views::reverse) Destroy(child);
}

bool GOPool::IsQuitting() { return Application::isQuitting(); }

Routine GOPool::tick() {
    for (;;) {
        co_await waitSeconds(TickSeconds);
        checkTempList(false);
        checkIdleGameObject();
    }
}

void GOPool::checkTempList(bool now) {
    if (!now && m_tempNum > 0) {
        --m_tempNum;
        return;
    }
    // The list is emptied before the loop, so an object returned while others are being destroyed
    // lands in a fresh list.
    for (Ref<Object> go : std::exchange(m_tempGameObjectList, {})) {
        const Ref<GOPoolObjectIdentity> identity = go ? go->get<GOPoolObjectIdentity>() : nullptr;
        // An object that the pool did not make is looked up under an empty template. No queue has
        // that key, since `GetGameObject` refuses an empty template, so the object is destroyed.
        auto queue = m_objectPoolMap.find(identity ? identity->prefabObj : nullptr);
        if (queue == m_objectPoolMap.end() || queue->second.m_objectQueue.size() >= MostParked) {
            destroy(go);
            continue;
        }
        queue.value().lastTime = Time::now();
        queue.value().m_objectQueue.push_back(go);
    }
}

void GOPool::checkIdleGameObject() {
    if (++m_checkIdleTick < TicksPerIdleCheck) return;
    m_checkIdleTick = 0;
    int purged = 0;
    for (const auto& [path, prefab] : m_prefabMap) {
        const auto queue = m_objectPoolMap.find(prefab);
        if (queue == m_objectPoolMap.end() || queue->second.m_objectQueue.empty()) continue;
        // Time counts from the last request or the last parking, whichever is later. With a limit
        // of 30, a queue last used at second 100 goes at the first check after second 130.
        if (queue->second.lastTime + clearIdleObjectTime >= Time::now()) continue;
        queue->second.destroyParked();
        // The template stays in `m_prefabMap`, so the next request needs no loading. Instances
        // still in use are destroyed on return unless a request has made a new queue by then.
        m_objectPoolMap.erase(queue);
        if (++purged == MostPurgesPerCheck) return;
    }
}

Routine GOPool::clearAfterMap() {
    co_await waitFrames(2);
    // The pool must let go of its templates before unused assets are unloaded, as its shared
    // pointers would keep them in use.
    clear();
    co_await waitFrames(5);
    unloadUnusedAssets();
}

void GOPool::clear() {
    for (const auto& [prefab, queue] : m_objectPoolMap) queue.destroyParked();
    m_objectPoolMap.clear();
    m_prefabMap.clear();
    // Comes last on purpose: with no queues left, every waiting object is destroyed instead of
    // parked.
    checkTempList(true);
}

Ref<Object> GOPool::GOPoolQueue::take() {
    while (!m_objectQueue.empty()) {
        const Ref<Object> oldest = m_objectQueue.front();
        m_objectQueue.pop_front();
        // Something else may have destroyed a parked object in the meantime; such entries are
        // dropped and the next oldest is tried.
        if (oldest && !oldest->isDoomed()) return oldest;
    }
    return {};
}

// Leaves the entries in the queue, so the caller must discard the queue afterwards.
void GOPool::GOPoolQueue::destroyParked() const {
    for (Ref<Object> parked : m_objectQueue) destroy(parked);
}

}  // namespace game
