#include "foundation/pool/go_pool.h"

#include <gmock/gmock.h>

#include "engine/runtime/scenes.h"
#include "engine/ui/rect.h"
#include "support/foundation/bundle_sets.h"
#include "support/frames.h"
#include "support/log_capture.h"

namespace game {
namespace {

using namespace test;

struct Resettable : Component, IGOPollCacheObject {
    static inline std::vector<std::string> reset;
    void onRecovery() override { reset.push_back(object().name()); }
};
ENGINE_COMPONENT(Resettable);

struct Pool : testing::Test {
    Ref<Object> take() { return pool.GetGameObject(crate, {1, 2, 3}, {}); }

    GOPool& pool = GOPool::inst();
    std::shared_ptr<Template> crate =
        Template::fromJson(R"({"name": "crate", "scale": 2, "Resettable": {}, "children": [
        {"name": "lid", "Resettable": {}}, {"name": "hidden", "active": false, "Resettable": {}}]})");
};

TEST_F(Pool, AReturnedObjectIsResetAndHandedOutAgainAfterAPause) {
    const LogCapture log;
    Ref<Object> first = take();
    first->setLocalScale(Vec3(5));
    pool.Destroy(first);
    EXPECT_THAT(Resettable::reset, testing::ElementsAre("lid", "crate"));
    EXPECT_FALSE(first->isActive());
    pool.Destroy(first);
    EXPECT_TRUE(log.contains("!!! Destroy fail crate"));

    runSeconds(0.25f);
    EXPECT_NE(take(), first);
    runSeconds(0.1f);
    EXPECT_EQ(take(), first);
    EXPECT_TRUE(first->isActive() && !first->isKept());
    EXPECT_EQ(first->localScale(), Vec3(2));
}

// A grid that held a slot pinned it to its corner and gave it the cell's size; the next holder gets it as made.
TEST_F(Pool, AnInterfaceObjectComesBackWithTheRectangleOfItsTemplate) {
    const auto slot = Template::fromJson(R"({"name": "slot", "Rect": {"size": 150}})");
    Ref<Object> first = pool.GetGameObject(slot, {}, {});
    Rect::of(*first).set({0, 1}, {0, 1}, {60, -60}, {98, 98});
    Rect::of(*first).setPivot({0, 0});
    pool.Destroy(first);
    runSeconds(0.5f);

    Ref<Object> again = pool.GetGameObject(slot, {}, {});
    ASSERT_EQ(again, first);
    const Rect& rect = Rect::of(*again);
    EXPECT_EQ(rect.anchorMin(), Vec2(0.5f));
    EXPECT_EQ(rect.anchorMax(), Vec2(0.5f));
    EXPECT_EQ(rect.pivot(), Vec2(0.5f));
    EXPECT_EQ(rect.size(), Vec2(150));
}

TEST_F(Pool, AnObjectReturnedAgainAfterParkingIsHandedOutOnce) {
    Ref<Object> twice = take();
    for (int round = 0; round < 2; ++round) {
        pool.Destroy(twice);
        runSeconds(0.5f);
    }
    EXPECT_EQ(take(), twice);
    EXPECT_NE(take(), twice);
}

TEST_F(Pool, KeepsTenOfAKindUntilAMapIsUnloaded) {
    Ref<Object> shelf = Object::create();
    for (int i = 0; i < 15; ++i) pool.GetGameObject(crate, {}, {}, shelf);
    pool.DestroyAllChildren(shelf);
    runSeconds(0.5f);

    for (auto [scene, left] : {std::pair{"start", 10}, {"map1", 10}, {"map3", 0}}) {
        Scenes::load(scene, Template::fromJson("{}"));
        runFrames(4);
        EXPECT_EQ(pool.object().childCount(), left) << scene;
    }
}

TEST_F(Pool, DropsTheParkedInstancesOfATemplateUnusedForThirtySeconds) {
    ship("1", {{"props", {{"idle.prefab", R"({"name": "idle"})"}, {"busy.prefab", R"({"name": "busy"})"}}}});
    launch();
    EXPECT_FALSE(pool.GetGameObjectWithPrefabName("missing.prefab"));
    for (const char* path : {"idle.prefab", "busy.prefab"}) pool.preloadWithPrefabName(path);

    runSeconds(29);
    EXPECT_EQ(pool.object().childCount(), 2);
    pool.preloadWithPrefabName("busy.prefab");
    runSeconds(2.5f);
    ASSERT_EQ(pool.object().childCount(), 1);
    EXPECT_EQ(pool.object().child(0)->name(), "busy");
}

TEST_F(Pool, AnInstanceTakenByPathUnderAParentHasTheTemplatesPoseAsItsLocalPose) {
    ship("1", {{"props", {{"posed.prefab", R"({"name": "posed", "position": [1, 2, 3], "rotation": [0, 90, 0],
                                                "scale": 2})"}}}});
    launch();
    Ref<Object> shelf = Object::create("shelf");
    shelf->setPosition({10, 0, 0});
    shelf->setLocalScale(Vec3(3));

    Ref<Object> posed = pool.GetGameObjectWithPrefabName("posed.prefab", shelf);
    ASSERT_TRUE(posed);
    EXPECT_EQ(posed->parent(), shelf);
    EXPECT_EQ(posed->localPosition(), Vec3(1, 2, 3));
    EXPECT_NEAR(angleBetween(posed->localRotation(), fromEuler(0, 90, 0)), 0, 0.01f);
    EXPECT_EQ(posed->localScale(), Vec3(2));

    Ref<Object> placed = pool.GetGameObjectWithPrefabName("posed.prefab", {4, 5, 6}, {}, shelf);
    EXPECT_EQ(placed->position(), Vec3(4, 5, 6)) << "placed in the world";
}

}  // namespace
}  // namespace game
