#pragma once

#include "engine/ui/rect.h"

namespace engine {

class Painter;

/// A component of the interface. A subclass that overrides a life-cycle hook calls its base's too.
class Widget : public Component {
public:
    Rect& rect() const;

    /// Changes how its object, and everything below it, is painted.
    virtual void style(Painter&) {}
    /// Adds its look to the frame.
    virtual void draw(Painter&) {}
    /// Whether a pointer over its rectangle stops here instead of reaching what lies behind.
    virtual bool blocksPointer() const { return false; }
    /// Its rectangle changed size.
    virtual void resized() {}

    void created() override { rect(); }

private:
    mutable Ref<Rect> rect_;
};

/// A widget that is seen, in a colour. `setEnabled(false)` hides it and leaves its children.
class Graphic : public Widget {
public:
    Color color() const { return color_; }
    virtual void setColor(Color color) { color_ = color; }
    float alpha() const { return color_.a; }
    void setAlpha(float alpha) { color_.a = alpha; }

protected:
    Color color_;
};

}  // namespace engine
