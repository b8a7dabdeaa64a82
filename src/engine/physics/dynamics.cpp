/*
 * Simulates rigid bodies by copying them and the still colliders around them into a Bullet world,
 * stepping it and reading the results back. A step first brings each body up to date with its
 * object, then mirrors the surroundings, runs the substeps while gathering contacts, writes the
 * poses back and reports new contacts last. Between steps, `show` places the objects somewhere
 * between the last two poses. Each body remembers what it last showed, which is how it notices
 * that someone else has moved its object.
 */
#include "engine/physics/dynamics.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "engine/physics/bullet_math.h"
#include "engine/physics/physics.h"
#include "engine/physics/space.h"
#include "engine/runtime/frame_loop.h"

namespace engine {

namespace {

// The least half size or radius given to Bullet, so that a flat collider still has some body. It
// also keeps the division by a body's thickness in `step` away from zero.
constexpr float Thinnest = 0.01f;
constexpr int MostSubsteps = 16;
/// How far around its way a body's surroundings are mirrored.
constexpr float Lookout = 0.5f;

std::unique_ptr<btCollisionShape> makeShape(const Volume& volume) {
    if (volume.isBox) return std::make_unique<btBoxShape>(toBullet(glm::max(volume.half, Vec3{Thinnest})));
    const float radius = std::max(volume.radius, Thinnest);
    // Bullet's capsule height leaves out the caps, so it is twice the half length of the straight
    // part. Without a straight part the volume is a sphere.
    if (volume.half.y > 0) return std::make_unique<btCapsuleShape>(radius, volume.half.y * 2);
    return std::make_unique<btSphereShape>(radius);
}

btTransform placeOf(const Volume& volume) {
    return btTransform(toBullet(glm::quat_cast(volume.axes)), toBullet(volume.center));
}

// Position and rotation are left out on purpose of the comparison: a collider that only moves
// keeps its shape and is just placed anew.
bool sameSize(const Volume& a, const Volume& b) { return glm::distance(a.half + a.radius, b.half + b.radius) < 1e-3f; }

/// Where two tiles of ground meet, a body grazes the edge of the next one and would be thrown up. So a
/// contact that nearly faces a side of a still box is made to face it squarely.
void smoothSeams(btPersistentManifold& pair) {
    constexpr float NearlySquare = 0.9f;
    const btCollisionObject* still = pair.getBody0()->isStaticObject() ? pair.getBody0() : pair.getBody1();
    if (!still->isStaticObject() || still->getCollisionShape()->getShapeType() != BOX_SHAPE_PROXYTYPE) return;
    for (int index = 0; index < pair.getNumContacts(); ++index) {
        btVector3& normal = pair.getContactPoint(index).m_normalWorldOnB;
        for (int axis = 0; axis < 3; ++axis) {
            const btVector3 side = still->getWorldTransform().getBasis().getColumn(axis);
            // A normal leaning 20 degrees from a side has a dot product of 0.94 and is
            // straightened; at 30 degrees it has 0.87 and stays. The sign keeps it pointing the
            // way it did. The sides are at right angles, so no more than one can pass the test.
            if (std::abs(side.dot(normal)) > NearlySquare) normal = side.dot(normal) > 0 ? side : -side;
        }
    }
}

/// A Bullet object's user index is its layer.
struct Dispatcher final : btCollisionDispatcher {
    using btCollisionDispatcher::btCollisionDispatcher;

    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
        return Space::get().blockers(a->getUserIndex()) & Layers::bit(b->getUserIndex()) &&
               btCollisionDispatcher::needsCollision(a, b);
    }

    void dispatchAllCollisionPairs(btOverlappingPairCache* pairs, const btDispatcherInfo& info,
                                   btDispatcher* self) override {
        // The normals are changed after Bullet has found the contacts and before its solver uses
        // them.
        btCollisionDispatcher::dispatchAllCollisionPairs(pairs, info, self);
        for (int index = 0; index < getNumManifolds(); ++index) smoothSeams(*getManifoldByIndexInternal(index));
    }
};

struct Pose {
    Vec3 position;
    Quat rotation;

    // The dot product stops being finite as soon as one part of the rotation is.
    bool isSound() const { return isWithinReach(position) && std::isfinite(glm::dot(rotation, rotation)); }
};

Pose poseOf(const Object& object) { return {object.position(), object.rotation()}; }

}  // namespace

struct Dynamics::Simulation {
    // The order matters: each part is built from those above it, and the world, which uses them
    // all, is destroyed first.
    btDefaultCollisionConfiguration configuration;
    Dispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
};

/// One object of Bullet's world, made of one or more colliders. The Bullet object's user pointer leads here.
struct Dynamics::Solid {
    struct Part {
        Ref<Collider> collider;
        Volume volume;
        std::unique_ptr<btCollisionShape> shape;
    };

    explicit Solid(btDynamicsWorld& world) : world(world) {}
    ~Solid() {
        // Bullet's world holds a bare pointer to the body, so it has to let go before the body is
        // destroyed.
        if (rigid) world.removeRigidBody(rigid.get());
    }

    btCollisionShape& addPart(const Space::Entry& entry) {
        parts.push_back({entry.collider, entry.volume, makeShape(entry.volume)});
        // The shape lives on the heap, so this reference outlasts any growth of `parts`.
        return *parts.back().shape;
    }

    void enterWorld(const btRigidBody::btRigidBodyConstructionInfo& description) {
        rigid = std::make_unique<btRigidBody>(description);
        // Contacts are traced back through this pointer, so a `Solid` must stay at its address
        // while it is in the world.
        rigid->setUserPointer(this);
        world.addRigidBody(rigid.get());
    }

    btDynamicsWorld& world;
    std::vector<Part> parts;
    btCompoundShape compound{false};
    // Declared after the shapes, so that it is destroyed before them.
    std::unique_ptr<btRigidBody> rigid;
    std::vector<Contact> contacts;  ///< of a moving body, in this step
};

struct Dynamics::Body {
    explicit Body(RigidBody& owner) : owner(owner) { followObject(); }

    /// Takes over a position or rotation that someone else gave the object. One that cannot be simulated is undone.
    void followObject() {
        // The last simulated pose is put back, since a position or rotation like this would spread
        // through Bullet's calculations.
        if (!poseOf(owner.object()).isSound()) {
            owner.object().setPosition(now.position);
            owner.object().setRotation(now.rotation);
        }
        const Pose pose = poseOf(owner.object());
        if (!pose.isSound()) return;
        // The comparison is with what was shown, not with `now`, because a blended pose differs
        // from both ends. Say x went from 0 to 1 and 0.25 was shown: an object still at 0.25 is
        // left alone, while one found at 5 sets both ends to 5, so that no blend runs across the
        // jump.
        if (pose.position != shown.position) now.position = before.position = pose.position;
        if (pose.rotation != shown.rotation) now.rotation = before.rotation = pose.rotation;
        shown = pose;
    }

    void show(float share) {
        owner.object().setPosition(mix(before.position, now.position, share));
        if (!owner.freezeRotation) owner.object().setRotation(mix(before.rotation, now.rotation, share));
        // Read back rather than kept from the blend, so that `followObject` compares against
        // exactly what the object returns.
        shown = poseOf(owner.object());
    }

    std::vector<const Space::Entry*> ownColliders() const {
        std::vector<const Space::Entry*> entries;
        for (Ref<Collider> collider : owner.object().getAllInChildren<Collider>()) {
            if (!collider->isLive()) continue;
            const Space::Entry& entry = Space::get().entryOf(*collider);
            // Colliders further down may belong to another rigid body, and those are left to it.
            if (entry.group == Space::Movers && entry.body.get() == &owner) entries.push_back(&entry);
        }
        return entries;
    }

    void build(btDynamicsWorld& world, const std::vector<const Space::Entry*>& entries) {
        const Pose pose = poseOf(owner.object());
        Bounds all;
        for (const Space::Entry* entry : entries) all.include(entry->bounds);
        // A body without colliders gets a tiny box about its position, so that it still has a
        // centre and a thickness.
        if (all.isEmpty()) all = {pose.position - Thinnest, pose.position + Thinnest};
        // The middle of the box around all colliders serves as the centre of mass. For an
        // unrotated object at the origin whose collider spans y from 0 to 2, it is (0, 1, 0).
        massCenter = glm::inverse(pose.rotation) * (all.center() - pose.position);
        reach = glm::length(all.extents());
        thickness = std::max(std::min({all.extents().x, all.extents().y, all.extents().z}), Thinnest);

        solid = std::make_unique<Solid>(world);
        const btTransform frame(toBullet(pose.rotation), toBullet(all.center()));
        for (const Space::Entry* entry : entries) {
            solid->compound.addChildShape(frame.inverseTimes(placeOf(entry->volume)), &solid->addPart(*entry));
        }
        // Bullet takes a mass of zero to mean a body that stands still.
        const float mass = std::max(owner.mass, 1e-3f);
        btRigidBody::btRigidBodyConstructionInfo description(mass, nullptr, &solid->compound);
        // Left at zero, the inertia makes Bullet ignore every torque, which is how a frozen
        // rotation is kept.
        if (!entries.empty() && !owner.freezeRotation) {
            solid->compound.calculateLocalInertia(mass, description.m_localInertia);
        }
        description.m_startWorldTransform = frame;
        description.m_linearDamping = owner.drag;
        description.m_angularDamping = owner.angularDrag;
        description.m_friction = owner.friction;
        description.m_restitution = owner.bounce;
        solid->enterWorld(description);
        // Keeps Bullet from putting a resting body to sleep, as its place and velocity are set
        // from outside at each step.
        solid->rigid->setActivationState(DISABLE_DEACTIVATION);
        // Has to follow `enterWorld`, because Bullet gives a body the world's own gravity when it
        // is added.
        solid->rigid->setGravity(toBullet(owner.gravity ? Physics::Gravity : Vec3{}));
    }

    void beginStep(btDynamicsWorld& world) {
        followObject();
        const std::vector<const Space::Entry*> entries = ownColliders();
        const auto unchanged = [](const Space::Entry* entry, const Solid::Part& part) {
            return entry->collider == part.collider.get() && sameSize(entry->volume, part.volume);
        };
        // Rebuilding is needed when a collider was added, removed or resized.
        if (!solid || !std::ranges::equal(entries, solid->parts, unchanged)) build(world, entries);
        solid->rigid->setUserIndex(owner.object().layer());
        solid->rigid->setCenterOfMassTransform(btTransform(toBullet(now.rotation), toBullet(center())));
        // The owner holds the linear velocity between steps, so a change made there takes effect
        // here.
        solid->rigid->setLinearVelocity(toBullet(owner.velocity()));
    }

    void endStep() {
        before = now;
        if (!owner.freezeRotation) now.rotation = fromBullet(solid->rigid->getOrientation());
        // Uses the rotation just read. With an upright body, a mass centre of (0, 1, 0) and
        // Bullet's centre at y = 3, the object lands at y = 2.
        now.position = fromBullet(solid->rigid->getCenterOfMassPosition()) - now.rotation * massCenter;
        owner.setVelocity(fromBullet(solid->rigid->getLinearVelocity()));
        show(1);
    }

    Vec3 center() const { return now.position + now.rotation * massCenter; }
    float stride() const { return glm::length(owner.velocity()) * Time::PhysicsStep; }

    RigidBody& owner;
    // The pose after the latest step, the one before it, and the one the object was last seen
    // with.
    Pose now{}, before{}, shown{};
    Vec3 massCenter;  ///< in the object's axes
    float reach = 0, thickness = 0;
    std::unique_ptr<Solid> solid;
    // Kept here and not in `Solid`, so that rebuilding the shape does not report lasting contacts
    // again.
    std::vector<Contact> lastContacts;
};

Dynamics::Dynamics() = default;

Dynamics& Dynamics::get() {
    // Never destroyed, so bodies can still be removed while the program is shutting down.
    static Dynamics& dynamics = *new Dynamics;
    return dynamics;
}

void Dynamics::add(RigidBody& body) {
    if (!simulation_) simulation_ = std::make_unique<Simulation>();
    bodies_.push_back(std::make_unique<Body>(body));
}

void Dynamics::remove(RigidBody& body) {
    std::erase_if(bodies_, [&](const std::unique_ptr<Body>& each) { return &each->owner == &body; });
    // `step` does nothing without bodies, so the mirrored colliders would otherwise stay until
    // another body came.
    if (bodies_.empty()) surroundings_.clear();
}

void Dynamics::step() {
    if (bodies_.empty()) return;
    // No body may go further than it is thick in one go, or it could pass through a thin wall.
    int substeps = 1;
    for (const auto& body : bodies_) {
        body->beginStep(simulation_->world);
        // The running count is the lower limit, so the most demanding body decides. A stride of
        // 0.5 with a thickness of 0.1 asks for 5 substeps, and a later body that needs 2 leaves it
        // at 5.
        substeps = std::clamp(ceilToInt(body->stride() / body->thickness), substeps, MostSubsteps);
    }
    // Comes after each body has begun its step, because the area searched depends on their
    // centres, sizes and velocities.
    mirrorSurroundings();
    for (int substep = 0; substep < substeps; ++substep) {
        // With 0 as its second argument Bullet advances by exactly the time given, instead of
        // cutting it into fixed steps of its own.
        simulation_->world.stepSimulation(Time::PhysicsStep / static_cast<float>(substeps), 0);
        // Gathered after each substep, so that a body that hits and bounces off within one step
        // still has its contact noted.
        collectContacts();
    }
    for (const auto& body : bodies_) body->endStep();
    reportContacts();
}

void Dynamics::show(float share) {
    for (const auto& body : bodies_) {
        // Done first, or a position set since the last step would be overwritten by the blend.
        body->followObject();
        body->show(share);
    }
}

void Dynamics::mirrorSurroundings() {
    Space& space = Space::get();
    // What no body claims below is still in `known` at the end, and leaves Bullet's world with it.
    auto known = std::exchange(surroundings_, {});
    for (const auto& body : bodies_) {
        // A reach of 0.9 and a stride of 0.1 give 1.5 on every side of the centre.
        const Bounds area = grown({body->center(), body->center()}, Vec3{body->reach + body->stride() + Lookout});
        for (int number : space.find(area, Space::Solids)) {
            const Space::Entry& entry = space.entry(number);
            // Colliders of simulated bodies are in the world already, as parts of their own
            // `Solid`. Those of kinematic or switched-off bodies are mirrored as still ones.
            if (entry.body && entry.body->isLive() && !entry.body->isKinematic()) continue;
            std::unique_ptr<Solid>& solid = surroundings_[entry.serial];
            // Leaves an empty pointer if the collider is new. One that is near two bodies is found
            // in `surroundings_` the second time and is not built twice.
            if (!solid) solid = std::move(known[entry.serial]);
            if (!solid || !sameSize(solid->parts.front().volume, entry.volume)) {
                solid = std::make_unique<Solid>(simulation_->world);
                // A mass of 0 makes the collider static, which the contact code relies on to tell
                // it from a moving body.
                btRigidBody::btRigidBodyConstructionInfo description(0, nullptr, &solid->addPart(entry));
                // Bullet multiplies those of the two sides, and the body's are to decide.
                description.m_friction = description.m_restitution = 1;
                solid->enterWorld(description);
            }
            solid->rigid->setUserIndex(entry.layer);
            solid->rigid->setCenterOfMassTransform(placeOf(entry.volume));
        }
    }
}

void Dynamics::collectContacts() {
    const auto note = [](const btCollisionObject* own, const btCollisionObject* other, Vec3 point, Vec3 normal) {
        if (own->isStaticObject()) return;
        std::vector<Contact>& contacts = static_cast<Solid*>(own->getUserPointer())->contacts;
        // A body made of several colliders is named by its first one.
        const Ref<Collider> collider = static_cast<Solid*>(other->getUserPointer())->parts.front().collider;
        if (!std::ranges::count(contacts, collider, &Contact::collider)) contacts.push_back({collider, point, normal});
    };
    for (int index = 0; index < simulation_->dispatcher.getNumManifolds(); ++index) {
        const btPersistentManifold& pair = *simulation_->dispatcher.getManifoldByIndexInternal(index);
        // Bullet keeps a pair while the boxes around the two overlap, even if the shapes do not
        // touch.
        if (pair.getNumContacts() == 0) continue;
        const btManifoldPoint& point = pair.getContactPoint(0);
        // Bullet's normal points from the second body towards the first, so it is turned round for
        // the second. Each side is given the point on the other's surface.
        const Vec3 normal = fromBullet(point.m_normalWorldOnB);
        note(pair.getBody0(), pair.getBody1(), fromBullet(point.getPositionWorldOnB()), normal);
        note(pair.getBody1(), pair.getBody0(), fromBullet(point.getPositionWorldOnA()), -normal);
    }
}

void Dynamics::reportContacts() {
    std::vector<std::pair<Ref<Object>, Contact>> fresh;
    for (const auto& body : bodies_) {
        for (const Contact& contact : body->solid->contacts) {
            // A collider touched in the previous step too is not reported again, so a resting body
            // reports its ground once.
            if (std::ranges::count(body->lastContacts, contact.collider, &Contact::collider)) continue;
            fresh.emplace_back(body->owner.object(), contact);
        }
        body->lastContacts = std::exchange(body->solid->contacts, {});
    }
    // Sent after the loop over the bodies has ended, because a component may add or remove bodies
    // in reply.
    for (const auto& report : fresh) {
        tellComponents(report.first, [&](Component& component) { component.touched(report.second); });
    }
}

}  // namespace engine
