#include <gmock/gmock.h>

#include "foundation/game_message.h"
#include "support/frames.h"

namespace game {

struct Keeper : MonoSingleton<Keeper> {
    Keeper* seenWhenCreated = nullptr;
    void created() override { seenWhenCreated = &Instance(); }
};

namespace {

using testing::ElementsAre;

struct Bus : testing::Test {
    WEventDelegate note(
        std::string name, std::function<void()> then = [] {}) {
        return [=, this](int, const EventData&) {
            calls.push_back(name);
            then();
        };
    }

    WEventDispatcher bus;
    std::vector<std::string> calls;
    int a = 0, b = 0;
};

TEST_F(Bus, ADispatchCallsTheHandlersThatWereThereWhenItBegan) {
    bus.addEventListener(1, &a, note("a", [&] {
                             bus.removeAllEventWithListener(&a);
                             bus.addEventListener(1, &b, note("added"));
                             bus.dispatchEvent(2);
                         }));
    bus.addEventListener(1, &a, note("a again"));
    bus.addEventListener(2, &b, note("nested"));
    bus.dispatchEvent(1);
    bus.dispatchEvent(1);
    EXPECT_THAT(calls, ElementsAre("a", "nested", "a again", "added"));
}

TEST_F(Bus, AFailureEndsTheDispatchAndReachesTheRaiser) {
    bus.addEventListener(1, &a, [&](int, const EventData& data) {
        EXPECT_EQ(data, (EventData{5, -1, 0, 0}));
        data.floatAt(0);
    });
    bus.addEventListener(1, &b, note("later"));
    EXPECT_THROW(bus.dispatchEvent(1, 5, -1), std::exception);
    EXPECT_TRUE(calls.empty());
}

TEST_F(Bus, NeverCallsAComponentThatIsGone) {
    Ref<Component> listener = Object::create()->add<Component>();
    bus.addEventListener(1, listener.get(), note("gone"));
    destroy(listener);
    test::runFrames();
    bus.dispatchEvent(1);
    EXPECT_TRUE(calls.empty());
}

TEST(Singletons, AComponentIsFoundInTheSceneOrMadeToLast) {
    Ref<Keeper> made = Keeper::Instance();
    EXPECT_EQ(made->seenWhenCreated, made.get());
    EXPECT_EQ(made->object().name(), "SingletonOf game::Keeper");
    EXPECT_TRUE(made->object().isKept());

    Keeper::destroyInstance();
    test::runFrames();
    Ref<Keeper> placed = Object::create()->add<Keeper>();
    EXPECT_EQ(&Keeper::Instance(), placed.get());
    EXPECT_FALSE(placed->object().isKept());
}

}  // namespace
}  // namespace game
