#pragma once

#include <vector>

#include "engine/ui/widget.h"

namespace engine {

/// Brings every canvas, row, column, grid and fitted text up to date. The frame does so before drawing;
/// call it to read sizes and positions sooner. It costs nothing when nothing changed.
void updateLayout();

enum class Align { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };
ENGINE_ENUM(Align, {"top-left", Align::TopLeft}, {"top", Align::Top}, {"top-right", Align::TopRight},
            {"left", Align::Left}, {"center", Align::Center}, {"right", Align::Right},
            {"bottom-left", Align::BottomLeft}, {"bottom", Align::Bottom}, {"bottom-right", Align::BottomRight})
/// The share of the spare room that lies to the left of and above the content.
Vec2 spareBefore(Align align);

/// The ways in which a rectangle takes the size of its content.
enum class Fit { None, Width, Height, Both };
ENGINE_ENUM(Fit, {"none", Fit::None}, {"width", Fit::Width}, {"height", Fit::Height}, {"both", Fit::Both})

/// Something with work to do in `updateLayout`.
class Arranger {
public:
    /// Has `arrange` called in the next update, if the widget is live then.
    void requestArrange();
    /// Calls `arrange` now if that was requested.
    void settle();

protected:
    explicit Arranger(Widget& widget) : widget_(widget) {}
    ~Arranger() = default;

    virtual void arrange() = 0;
    /// Whether the rectangle takes its content's size along an axis (0 is x). A parent's layout has the last word.
    bool fits(int axis) const;
    void fitTo(Vec2 contentSize);

    Fit fit_ = Fit::None;

private:
    Widget& widget_;
    bool requested_ = false;
};

/// Places the active children of its object.
class Layout : public Widget, public Arranger {
public:
    /// Whether it decides that child's size along an axis.
    virtual bool sizes(const Rect& child, int axis) const = 0;

    void fields(Fields& f) override { ENGINE_FIELDS(f, padding_, align_, fit_); }
    void enabled() override { requestArrange(); }
    void resized() override { requestArrange(); }

protected:
    explicit Layout(Align align) : Arranger(*static_cast<Widget*>(this)), align_(align) {}

    std::vector<Rect*> items() const;
    /// The size inside the padding.
    Vec2 room() const { return rect().size() - padding_.total(); }
    /// `corner` is the item's top left corner, measured right and down from that of the room.
    void put(Rect& item, Vec2 corner, Vec2 size) const;

    Edges padding_;
    Align align_;
};

/// Children one after another.
class LineLayout : public Layout {
public:
    bool sizes(const Rect& child, int axis) const override;
    void fields(Fields& f) override;

protected:
    LineLayout(int axis, Align align) : Layout(align), along_(axis) {}
    void arrange() override;

private:
    void resize(const std::vector<Rect*>& items, int axis) const;

    int along_;
    float spacing_ = 0;
    bool stretch_ = false;  ///< the children take the whole room across the line
};

/// From left to right.
class Row final : public LineLayout {
public:
    Row() : LineLayout(0, Align::Left) {}
};

/// From the top down.
class Column final : public LineLayout {
public:
    Column() : LineLayout(1, Align::Top) {}
};

/// Cells of one size, row by row.
class Grid final : public Layout {
public:
    Grid() : Layout(Align::Top) {}

    bool sizes(const Rect&, int) const override { return true; }
    void fields(Fields& f) override;

protected:
    void arrange() override;

private:
    Vec2 cell_{100}, spacing_;
    int columns_ = 0;  ///< 0 for as many as the width holds
};

}  // namespace engine
