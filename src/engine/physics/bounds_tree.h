#pragma once

#include <memory>
#include <vector>

#include "engine/physics/volume.h"

struct btDbvt;
struct btDbvtNode;

namespace engine {

/// Finds numbered boxes by place. An answer may hold boxes that are only near.
class BoundsTree {
public:
    using Leaf = btDbvtNode*;

    BoundsTree();
    ~BoundsTree();

    Leaf insert(const Bounds& bounds, int number);
    void update(Leaf leaf, const Bounds& bounds);
    void remove(Leaf leaf);

    /// Both add to `found`. The second follows `bounds` along a direction, for a distance that may be infinite.
    void find(const Bounds& bounds, std::vector<int>& found);
    void findAlong(const Bounds& bounds, Vec3 direction, float distance, std::vector<int>& found);

private:
    template <class Test>
    void walk(Test test, std::vector<int>& found);

    std::unique_ptr<btDbvt> tree_;
    std::vector<const btDbvtNode*> pending_;
    int insertions_ = 0;  ///< since the tree was last balanced
};

/// Whether a point may be given to Bullet, which balances its trees by the volumes of boxes: those must not overflow.
/// False for what is not a number.
inline bool isWithinReach(Vec3 point) { return glm::all(glm::lessThan(glm::abs(point), Vec3{1e9f})); }

}  // namespace engine
