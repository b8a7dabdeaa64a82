/*
 * Holds an object at its starting alpha for a delay, moves it to the target, then hands it to the
 * pool.
 */
#include "ui/framework/fade_in_out.h"

namespace game {

Routine FadeInOut::fade(float from, float to, float delaysec, float fadespeed) {
    cg->setAlpha(from);
    co_await waitSeconds(delaysec);
    while (cg->alpha() != to) {
        cg->setAlpha(moveTowards(cg->alpha(), to, Time::delta() * fadespeed));
        co_await nextFrame();
    }
    GOPool::inst().Destroy(object());
}

}  // namespace game
