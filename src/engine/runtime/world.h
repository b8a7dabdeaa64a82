#pragma once

#include <array>
#include <functional>
#include <vector>

#include "engine/runtime/object.h"

namespace engine {

/// The life cycle of all objects and components. Only the engine's own runtime uses it.
///
/// Memory is freed in `destroyDoomed` alone, after the last callback of whatever goes, so a plain pointer
/// stays good for the length of any other call.
class World {
public:
    static World& get();

    std::vector<Object*> roots;

    /// An object that is linked into the tree but stays inactive until `refreshActivity`.
    static Object& createDormant(std::string name, Object* parent);
    /// Frees a tree whose components were never created or are already destroyed.
    static void free(Object& object);

    /// Brings the activity of a tree, and the state of its components, in line with the switches.
    void refreshActivity(Object& object) { refreshActivity(std::array{&object}); }
    /// All the trees are active before the first callback, so their components find one another.
    void refreshActivity(std::span<Object* const> trees);
    void refresh(Component& component);
    void doom(Ref<Entity> target);
    void doomLater(Ref<Entity> target, float seconds);

    /// Calls a hook of every live component, in the order of the tree.
    void broadcast(const std::function<void(Component&)>& call);

    // The frame's phases.
    void runStarts();
    void runPhysicsSteps() { run(physicsStep_); }
    void runFrames() { run(frame_); }
    void runAfterFrames() { run(afterFrame_); }
    void destroyDoomed();

private:
    struct HookList {
        detail::Hook flag;
        void (Component::*hook)();
        std::vector<Ref<Component>> components;
    };
    struct Delayed {
        Ref<Entity> target;
        double time;
    };

    static void markActivity(Object& object, std::vector<Component*>& affected);
    static void collect(const Object& object, std::vector<Component*>& components);
    void enlist(Component& component);
    void run(HookList& list);
    void finish(Component& component);
    void destroyNow(Object& object);
    void destroyNow(Component& component);

    std::vector<Ref<Component>> starting_;
    HookList physicsStep_{detail::PhysicsStep, &Component::physicsStep};
    HookList frame_{detail::Frame, &Component::frame};
    HookList afterFrame_{detail::AfterFrame, &Component::afterFrame};
    std::vector<Ref<Entity>> doomed_;
    std::vector<Delayed> delayed_;
};

/// Resumes every routine whose wait is over.
void runRoutines();
/// Carries out the scene loads that are due.
void runSceneLoads();

}  // namespace engine
