/*
 * Polls the parent object's interaction point on a countdown and hands it to the subclass's
 * `look`, first at start.
 */
#include "world/map/point_watch.h"

#include "world/map/operation_icon_control.h"

namespace game {

namespace {

constexpr float LookEvery = 0.5f;

}  // namespace

void PointWatch::started() { lookAgain(); }

void PointWatch::frame() {
    nextLook_ -= Time::delta();
    if (nextLook_ <= 0) lookAgain();
}

void PointWatch::lookAgain() {
    nextLook_ = LookEvery;
    // Looked up anew each time, since the point may come or go.
    const Ref<Object> holder = object().parent();
    const Ref<OperationIconControl> point = holder ? holder->get<OperationIconControl>() : nullptr;
    look(point.get());
}

}  // namespace game
