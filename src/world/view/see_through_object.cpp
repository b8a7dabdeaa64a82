/*
 * Each frame counts down the time left, moves the fade towards faded or back, and writes the
 * mesh's alpha from the colour remembered at creation. Instances are also kept in a static list,
 * which the line test searches.
 */
#include "world/view/see_through_object.h"

#include <algorithm>

namespace game {

namespace {

constexpr float ChangeSeconds = 0.25f;  ///< to fade, and to come back

}  // namespace

std::vector<Ref<SeeThroughObject>> SeeThroughObject::s_fading;

void SeeThroughObject::created() {
    m_renderer = object().get<MeshRenderer>();
    if (m_renderer) m_color = m_renderer->color();
    s_fading.push_back(this);
}

void SeeThroughObject::destroyed() {
    restore();
    std::erase(s_fading, Ref(this));
}

bool SeeThroughObject::fadedAcross(Vec3 from, Vec3 to) {
    return std::ranges::any_of(s_fading, [&](const Ref<SeeThroughObject>& faded) {
        return faded && faded->m_renderer && faded->m_faded > 0 && faded->m_renderer->crosses(from, to);
    });
}

void SeeThroughObject::keepFaded(float sec, float opacity) {
    m_tm = sec;
    m_opacity = opacity;
}

void SeeThroughObject::frame() {
    m_tm -= Time::delta();
    // The full way takes 0.25 seconds, so a frame of 0.05 moves the fade by 0.2. A fade whose time
    // runs out midway turns back from where it is.
    m_faded = moveTowards(m_faded, m_tm > 0 ? 1.0f : 0.0f, Time::delta() / ChangeSeconds);
    if (!m_renderer || m_faded <= 0) {
        destroy(this);
        return;
    }
    m_renderer->setColor(m_color.withAlpha(m_color.a * mix(1.0f, m_opacity, m_faded)));
}

void SeeThroughObject::restore() {
    if (m_renderer) m_renderer->setColor(m_color);
}

}  // namespace game
