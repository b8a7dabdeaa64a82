#include "world/view/see_through_object.h"

namespace game {

namespace {

constexpr float ChangeSeconds = 0.25f;  ///< to fade, and to come back

}  // namespace

void SeeThroughObject::created() {
    m_renderer = object().get<MeshRenderer>();
    if (m_renderer) m_color = m_renderer->color();
}

void SeeThroughObject::keepFaded(float sec, float opacity) {
    m_tm = sec;
    m_opacity = opacity;
}

void SeeThroughObject::frame() {
    m_tm -= Time::delta();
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
