#include "foundation/singleton.h"

#include "engine/base/stack_trace.h"

namespace game {

Ref<Object> createSingletonObject(const std::type_info& type) {
    Ref<Object> object = Object::create("SingletonOf " + demangled(type.name()));
    object->setActive(false);
    Scenes::keep(object);
    return object;
}

}  // namespace game
