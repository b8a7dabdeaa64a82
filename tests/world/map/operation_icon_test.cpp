/*
 * Puts interaction points in the yard and walks the player in and out of their reach. Points in
 * reach stand in one static list, from which one is picked as the current point; a message goes
 * out when that offer changes. The tests compare the list, the picked point, the messages and the
 * icon over the object, and finish with the text form of the parameters.
 */
#include "engine/render/sprite_renderer.h"
#include "foundation/game_message.h"
#include "support/app/yard_test.h"
#include "support/core/event_log.h"
#include "world/map/operation_icon_control.h"
#include "world/map/operation_icon_set.h"

namespace test {
namespace {

using namespace game;
using enum OperationIconType;
using testing::ElementsAre;
using testing::IsEmpty;

class InteractionPoints : public YardTest {
protected:
    static Ref<OperationIconControl> point(OperationIconType type, Vec3 position = {}) {
        const auto made = place(0, position)->add<OperationIconControl>();
        made->type = type;
        return made;
    }
    static bool showsIcon(Object& object) { return object.find("op_icon")->isActive(); }

    // A reference to the live list and not a copy, so each check sees its present state.
    const std::vector<Ref<OperationIconControl>>& inReach = OperationIconControl::enterList;
    EventLog changes{GameMessage::EventOperationIconEnter};
};

TEST_F(InteractionPoints, AreListedByArrivalAndThePickedOneIsActedOn) {
    // Each step brings one more into reach: the reach of obj0 is 3 m across.
    const auto far = point(box, {1.25f, 0, 0}), middle = point(save, {0.625f, 0, 0}), near = point(well);
    for (float x : {-1.5f, -0.875f, 0.f}) standAt({x, 0, 0});
    EXPECT_THAT(inReach, ElementsAre(near, middle, far));
    changes.take();

    // With three points listed, -1 and 3 are out of range and change nothing. The last call picks
    // far, without moving it in the list and without a message.
    for (int index : {-1, 0, 3, 2}) OperationIconControl::setIcon(index);
    EXPECT_THAT(inReach, ElementsAre(near, middle, far));
    EXPECT_EQ(OperationIconControl::FirstIcon(), far);
    EXPECT_THAT(changes.take(), IsEmpty());

    GOPool::inst().Destroy(far->object());
    runFrames();
    // When the picked point goes, the choice falls back to the first in the list.
    EXPECT_EQ(OperationIconControl::FirstIcon(), near);
    EXPECT_EQ(changes.take().size(), 1);

    standAt(FarAway);
    EXPECT_FALSE(OperationIconControl::FirstIcon());
    // Two points were left, and leaving each of them sends its own message.
    EXPECT_EQ(changes.take().size(), 2);
}

TEST_F(InteractionPoints, ANewPointFindsThePlayerInsideItButNotAbove) {
    const Ref<Object> around = place(0), below = place(0, {0, -3, 0});
    standAt({});
    // The player already stands here, so nothing enters the reach after the point is made; the
    // point has to look for him itself. The point 3 m below must not find him.
    const auto reached = around->add<OperationIconControl>();
    below->add<OperationIconControl>();
    runFrames(4);
    EXPECT_THAT(inReach, ElementsAre(reached));
}

TEST_F(InteractionPoints, TheKindDecidesWhenTheIconShowsAndWhetherThePointIsOffered) {
    const struct {
        OperationIconType type;
        bool fromAfar, whenNear;
    } cases[] = {{save, true, true}, {kennel, true, true}, {box, false, true}, {hideDoor, false, false}};
    // Leaving again is checked as well, because an icon shown nearby has to return to its state
    // from afar: hidden for box, visible for save.
    for (auto [type, fromAfar, whenNear] : cases) {
        SCOPED_TRACE(enumName(type));
        const auto made = point(type);
        standAt(FarAway);
        EXPECT_EQ(showsIcon(made->object()), fromAfar);
        standAt({});
        EXPECT_EQ(showsIcon(made->object()), whenNear);
        EXPECT_EQ(OperationIconControl::FirstIcon() == made, whenNear);
        standAt(FarAway);
        EXPECT_EQ(showsIcon(made->object()), fromAfar);
        made->destroy();
    }
}

TEST_F(InteractionPoints, EveryKindHasAPicture) {
    const auto made = point(none);
    // The range goes one past both ends of the kinds, so a bad number from a table still gets a
    // picture.
    for (int kind = -1; kind <= int(kennel) + 1; ++kind) {
        made->type = OperationIconType{kind};
        EXPECT_TRUE(made->getIcon()) << kind;
    }
}

TEST_F(InteractionPoints, AnEmptiedPointGoesAndLeavesItsObject) {
    const auto made = point(item);
    const Ref<Object> corpse = made->object();
    standAt({});
    made->disappear(0.1f);
    runFrames(3);
    // The point remains on offer until its delay has run out.
    EXPECT_THAT(inReach, ElementsAre(made));
    runSeconds(0.1f);
    EXPECT_THAT(inReach, IsEmpty());
    // The component is gone while its object still stands, with the icon hidden.
    EXPECT_THAT(OperationIconControl::mInstances, IsEmpty());
    EXPECT_FALSE(showsIcon(*corpse));
}

TEST(OperationIconSet, ReadsAndWritesItsParametersAsText) {
    const auto set = Object::create()->add<game::OperationIconSet>();
    set->setParamstr("3_-1");
    EXPECT_THROW(set->setParamstr("1_2_3_4_5"), std::invalid_argument);
    EXPECT_THROW(set->setParamstr("1_x"), std::invalid_argument);
    // Parameters left out are written as 0. The 3 also shows that a refused text changes nothing,
    // even "1_x", whose first number was readable.
    EXPECT_EQ(set->paramstr(), "3_-1_0_0");
}

}  // namespace
}  // namespace test
