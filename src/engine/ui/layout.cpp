/*
 * Arranges rows, columns and grids on request. `requestArrange` queues an arranger, `updateLayout`
 * empties the queue in rounds, and `settle` runs `arrange`, which fits the rectangle to its
 * content and places the items. New sizes can queue further arrangers, hence the rounds. When
 * parent and child both claim an axis, `fits` lets the parent's layout win.
 */
#include "engine/ui/layout.h"

#include <algorithm>
#include <utility>

#include "engine/base/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"

namespace engine {

ENGINE_COMPONENT(Row);
ENGINE_COMPONENT(Column);
ENGINE_COMPONENT(Grid);

namespace {

/// Arranging one thing may unsettle its parent or children. Real trees come to rest within a few rounds.
constexpr int MostRounds = 32;
/// Smaller differences are rounding, and must not start another round.
constexpr float Negligible = 0.01f;

// The arranger is a bare pointer, so it is followed only after the widget reference proves
// non-empty.
struct Request {
    Ref<Widget> widget;
    Arranger* arranger;
};

std::vector<Request>& requests() {
    static std::vector<Request> pending;
    return pending;
}

}  // namespace

void updateLayout() {
    for (Canvas* canvas : Canvas::all()) canvas->fitScreen();
    for (int round = 0; round < MostRounds && !requests().empty(); ++round) {
        // The list is taken out first, because arranging may add requests while the loop runs;
        // those wait for the next round. What remains after the last round stays queued for the
        // next call.
        for (const Request& request : std::exchange(requests(), {})) {
            if (request.widget) guarded([&] { request.arranger->settle(); });
        }
    }
}

Vec2 spareBefore(Align align) {
    const int index = std::clamp(static_cast<int>(align), 0, 8);
    // The enum runs in rows of three: Top is 1 and gives (0.5, 0), BottomRight is 8 and gives (1,
    // 1).
    return Vec2(index % 3, index / 3) / 2.0f;
}

void Arranger::requestArrange() {
    if (!std::exchange(requested_, true)) requests().push_back({widget_, this});
}

void Arranger::settle() {
    // The flag falls before `arrange`, so a request made during it is queued anew. An arranger
    // settled early leaves its queue entry behind, which then finds the flag down and does
    // nothing.
    if (std::exchange(requested_, false) && widget_.isLive()) arrange();
}

bool Arranger::fits(int axis) const {
    if (fit_ != Fit::Both && fit_ != (axis == 0 ? Fit::Width : Fit::Height)) return false;
    const Ref<Object> parent = widget_.object().parent();
    const Ref<Layout> layout = parent && !widget_.rect().ignoreLayout ? parent->get<Layout>() : nullptr;
    return !layout || !layout->isEnabled() || !layout->sizes(widget_.rect(), axis);
}

void Arranger::fitTo(Vec2 contentSize) {
    const Vec2 present = widget_.rect().size();
    Vec2 size = present;
    for (int axis : {0, 1}) {
        if (fits(axis) && std::abs(size[axis] - contentSize[axis]) > Negligible) size[axis] = contentSize[axis];
    }
    if (size != present) widget_.rect().setSize(size);
}

std::vector<Rect*> Layout::items() const {
    std::vector<Rect*> found;
    for (Ref<Object> child : object().children()) {
        if (!child->isActiveSelf()) continue;
        Rect& item = Rect::of(*child);
        if (!item.ignoreLayout) found.push_back(&item);
    }
    return found;
}

void Layout::put(Rect& item, Vec2 corner, Vec2 size) const {
    const Vec2 topLeft{0, 1};
    // Positions are those of the pivot, with y pointing up. Without padding, a 100 by 40 item with
    // a centred pivot and its corner at (10, 20) goes to (60, -40).
    const Vec2 position{padding_.left + corner.x + size.x * item.pivot().x,
                        -padding_.top - corner.y - size.y * (1 - item.pivot().y)};
    item.set(topLeft, topLeft, position, size);
}

void LineLayout::fields(Fields& f) {
    Layout::fields(f);
    ENGINE_FIELDS(f, spacing_, stretch_);
}

bool LineLayout::sizes(const Rect& child, int axis) const {
    // A line that takes its content's size along an axis sizes no child there, or each would
    // depend on the other.
    return (axis == along_ ? child.grow > 0 : stretch_) && !fits(axis);
}

void LineLayout::resize(const std::vector<Rect*>& items, int axis) const {
    // With a room of 300, spacing 10, one fixed item of 80 and two that grow by 1 and 3, 200 is
    // spare and they get 50 and 150.
    float spare = room()[axis] - spacing_ * (float(items.size()) - 1), shares = 0;
    for (const Rect* item : items) sizes(*item, axis) ? shares += item->grow : spare -= item->size()[axis];

    for (Rect* item : items) {
        Vec2 size = item->size();
        if (sizes(*item, axis))
            size[axis] = axis == along_ ? std::max(spare, 0.0f) * item->grow / shares : room()[axis];
        item->set({0, 1}, {0, 1}, item->anchoredPosition(), size);
        // A text's height follows from the width it was just given.
        if (Ref<Text> text = item->object().get<Text>()) text->settle();
    }
}

void LineLayout::arrange() {
    const std::vector<Rect*> line = items();
    const int across = 1 - along_;
    // Widths come before heights, because a text settled at its new width may change its height.
    resize(line, 0);
    resize(line, 1);

    Vec2 content;
    for (const Rect* item : line) {
        content[along_] += item->size()[along_] + (item == line.front() ? 0 : spacing_);
        content[across] = std::max(content[across], item->size()[across]);
    }
    fitTo(content + padding_.total());

    // Read after `fitTo`, which may have changed the size. Content larger than the room makes the
    // difference negative, so centred content sticks out equally on both sides.
    const Vec2 space = room(), before = spareBefore(align_);
    Vec2 corner = (space - content) * before;
    for (Rect* item : line) {
        const Vec2 size = item->size();
        // Across the line each item is aligned by its own size, not by that of the largest.
        corner[across] = (space[across] - size[across]) * before[across];
        put(*item, corner, size);
        corner[along_] += size[along_] + spacing_;
    }
}

void Grid::fields(Fields& f) {
    Layout::fields(f);
    ENGINE_FIELDS(f, cell_, spacing_, columns_);
}

void Grid::arrange() {
    const std::vector<Rect*> cells = items();
    const int count = static_cast<int>(cells.size());
    const Vec2 pitch = cell_ + spacing_;
    // The last column needs no gap after it, so one spacing is added: a room of 320 with cells of
    // 100 and spacing 10 gives 330 / 110 = 3. A grid that fits its width cannot derive columns
    // from it and uses a single row, unless `columns_` is set.
    const int held = fits(0) ? count : toInt((room().x + spacing_.x + Negligible) / pitch.x);
    const int columns = std::max(columns_ > 0 ? columns_ : held, 1);
    // Rounds up: 7 cells in 3 columns take 3 rows.
    const int rows = count == 0 ? 0 : (count - 1) / columns + 1;

    // Without rows the height would come out as minus one spacing.
    const Vec2 content = glm::max(Vec2(columns, rows) * pitch - spacing_, Vec2(0));
    fitTo(content + padding_.total());
    const Vec2 first = (room() - content) * spareBefore(align_);
    for (int i = 0; i < count; ++i) put(*cells[i], first + Vec2(i % columns, i / columns) * pitch, cell_);
}

}  // namespace engine
