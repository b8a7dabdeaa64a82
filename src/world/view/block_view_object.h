#pragma once

#include "foundation/pool/go_pool.h"

namespace game {

/// Keeps its object out of sight for as long as that is renewed; then shows it and destroys itself.
class BlockViewObject final : public Component, public IGOPollCacheObject {
public:
    /// For `sec` seconds from now.
    void hideRender(float sec);

    void onRecovery() override { restore(); }
    void frame() override;

private:
    void restore();
    void setRenderEnable(bool s);

    bool m_hided = false;
    bool restored_ = false;
    float m_tm = 2;  ///< seconds left
    int olayer = 0;  ///< the object's layer before it was hidden
};

}  // namespace game
