#include "foundation/object_helper.h"

#include <gtest/gtest.h>

#include "engine/assets/template.h"
#include "engine/ui/text.h"
#include "foundation/tools.h"

namespace game {
namespace {

TEST(ObjectHelper, FindsDescendantsDepthFirstAndTranslatesOnlyKeys) {
    Ref<Object> root = Template::fromJson(R"({"name": "x", "children": [
        {"active": false, "children": [{"name": "x", "Text": {"text": "S_title"}}]},
        {"name": "x", "Text": {"text": "sx_y"}}]})")
                           ->instantiate();
    ObjectHelper::setTranslator([](const std::string& key) { return "<" + key + ">"; });
    ObjectHelper::setString(root);
    EXPECT_EQ(ObjectHelper::FindEx<Text>(root, "x")->text(), "<S_title>");
    EXPECT_EQ(root->find("x")->get<Text>()->text(), "sx_y");
}

TEST(ObjectHelper, CollidersBoundsLeaveOutTriggersUnlessAsked) {
    Ref<Object> wall = Template::fromJson(R"({"position": [10, 0, 0], "rotation": [0, 90, 0],
        "BoxCollider": [{"size": [4, 2, 1], "center": [0, 1, 0]}, {"size": [6, 1, 1], "trigger": true}]})")
                           ->instantiate();
    const Bounds solid = ObjectHelper::GetCollidersBounds(wall, false);
    EXPECT_LT(glm::distance(solid.size(), Vec3(1, 2, 4)), 1e-3f);
    EXPECT_LT(glm::distance(solid.center(), Up), 1e-3f);
    EXPECT_NEAR(ObjectHelper::GetCollidersBounds(wall, true).size().z, 6, 1e-3);
    EXPECT_LT(glm::distance(GetLocalEncapsulatingBounds(wall).size(), Vec3(6, 2.5f, 1)), 1e-3f);
}

TEST(ObjectHelper, LocalBoundsOfNothingAreAPointAtTheOrigin) {
    for (Ref<Object> bare : {Object::create(), Ref<Object>()}) {
        const Bounds bounds = GetLocalEncapsulatingBounds(bare);
        EXPECT_TRUE(bounds.min == Vec3(0) && bounds.max == Vec3(0));
    }
}

TEST(Tools, TheHalfHourIsNotPadded) {
    EXPECT_EQ(Tools::getGameTimeStrHalfHour(845), "14:0");
    EXPECT_EQ(Tools::getGameTimeStrHalfHour(1439), "23:30");
}

}  // namespace
}  // namespace game
