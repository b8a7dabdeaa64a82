#pragma once

#include <string>
#include <typeinfo>

#include "engine/runtime/application.h"
#include "engine/runtime/scenes.h"
#include "foundation/prelude.h"

namespace game {

/// The base of a plain object that exists once, from its first use until the process ends.
template <class T>
class SingleInstance {
public:
    static T& inst() {
        static T& instance = *new T();  // never destroyed: others may use it while the process ends
        return instance;
    }
};

/// Makes the kept object "SingletonOf " + the type's full name, still inactive.
Ref<Object> createSingletonObject(const std::type_info& type);

/// The base of a component that exists once.
template <class T>
class MonoSingleton : public Component {
public:
    /// The one there is, else one found in the scenes, else a new one on an object that survives scene loads.
    static T& Instance() {
        if (!instance_) instance_ = Scenes::findComponent<T>();
        if (!instance_) {
            // The instance is known before it is `created`, which may well ask for it.
            Ref<Object> object = createSingletonObject(typeid(T));
            instance_ = object->add<T>();
            object->setActive(true);
        }
        return *instance_;
    }
    static T& CreateSingleton() { return Instance(); }
    /// The instance if `Instance` has one, without making it: for code that runs while things are destroyed.
    static Ref<T> existing() { return instance_; }
    static void destroyInstance() {
        if (instance_) destroy(instance_->object());
    }

private:
    static inline Ref<T> instance_;
};

}  // namespace game
