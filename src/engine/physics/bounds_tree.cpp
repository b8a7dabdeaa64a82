/*
 * Finds the numbered boxes near a given box or along its way, using Bullet's dynamic tree. Both
 * searches pass a test to one walk, which drops a whole branch once the test rejects the box
 * around it. The walk may also rebalance the tree, and it uses a stack kept in the object, so
 * searches on one tree cannot run side by side.
 */
#include "engine/physics/bounds_tree.h"

#include <BulletCollision/BroadphaseCollision/btDbvt.h>

#include "engine/physics/bullet_math.h"

namespace engine {

namespace {

/// Room around a box that has moved, so that its next few moves leave the tree as it is.
constexpr float Slack = 0.15f;
constexpr int FewestInsertionsToBalance = 32;
/// Bullet pairs the leaves of a branch this small by trying all pairs.
constexpr int SmallBranch = 4;

btDbvtVolume toBullet(const Bounds& bounds) {
    return btDbvtVolume::FromMM(engine::toBullet(bounds.min), engine::toBullet(bounds.max));
}

}  // namespace

BoundsTree::BoundsTree() : tree_(std::make_unique<btDbvt>()) {}
BoundsTree::~BoundsTree() = default;

BoundsTree::Leaf BoundsTree::insert(const Bounds& bounds, int number) {
    Leaf leaf = tree_->insert(toBullet(bounds), nullptr);
    leaf->dataAsInt = number;
    ++insertions_;
    return leaf;
}

void BoundsTree::update(Leaf leaf, const Bounds& bounds) {
    // A box stored with its slack of 0.15 can shift by 0.1 without touching the tree; a second
    // such shift puts it in anew.
    if (leaf->volume.Contain(toBullet(bounds))) return;
    btDbvtVolume roomy = toBullet(grown(bounds, Vec3{Slack}));
    tree_->update(leaf, roomy);
}

void BoundsTree::remove(Leaf leaf) { tree_->remove(leaf); }

template <class Test>
void BoundsTree::walk(Test test, std::vector<int>& found) {
    if (!tree_->m_root) return;
    // Boxes inserted row by row, as a map's are, make a very deep tree.
    if (insertions_ > std::max(FewestInsertionsToBalance, tree_->m_leaves / 4)) {
        // Rebuilding keeps the leaf nodes themselves, so the handles that `insert` gave out stay
        // valid.
        tree_->optimizeTopDown(SmallBranch);
        insertions_ = 0;
    }
    // Waiting nodes head separate branches with at least one leaf each, so the stack needs no more
    // room than this.
    if (std::ssize(pending_) <= tree_->m_leaves) pending_.resize(tree_->m_leaves + 1);
    const btDbvtNode** top = pending_.data();
    *top++ = tree_->m_root;
    while (top != pending_.data()) {
        const btDbvtNode* node = *--top;
        if (!test(Bounds{fromBullet(node->volume.Mins()), fromBullet(node->volume.Maxs())})) continue;
        if (node->isleaf()) {
            found.push_back(node->dataAsInt);
        } else {
            *top++ = node->childs[0];
            *top++ = node->childs[1];
        }
    }
}

void BoundsTree::find(const Bounds& bounds, std::vector<int>& found) {
    walk([bounds](const Bounds& node) { return overlap(node, bounds); }, found);
}

void BoundsTree::findAlong(const Bounds& bounds, Vec3 direction, float distance, std::vector<int>& found) {
    constexpr float Margin = 1e-3f, Never = 1e30f;
    const Vec3 start = bounds.center(), reach = bounds.extents() + Margin;
    Vec3 pace;
    for (int axis = 0; axis < 3; ++axis)
        pace[axis] = std::abs(direction[axis]) > 1 / Never ? 1 / direction[axis] : Never;
    const auto crosses = [=](const Bounds& node) {
        // Growing the node by the half sizes shrinks the moving box to a point. Going along x from
        // 0 with a half size of 0.5, it meets a node from 4 to 6 between about 3.5 and 6.5.
        const Vec3 a = (node.min - reach - start) * pace, b = (node.max + reach - start) * pace;
        const Vec3 in = glm::min(a, b), out = glm::max(a, b);
        return std::max({in.x, in.y, in.z, 0.0f}) <= std::min({out.x, out.y, out.z, distance});
    };
    walk(crosses, found);
}

}  // namespace engine
