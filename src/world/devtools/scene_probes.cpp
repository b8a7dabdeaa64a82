// Components for trying out movement, highlighting and animation in a scene of one's own. Only templates name them.

#include "engine/animation/animator.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/runtime/input.h"
#include "engine/runtime/scenes.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "foundation/prelude.h"

namespace game {
namespace {

Vec3 keyboardDirection() { return {Input::axes().x, 0, Input::axes().y}; }

/// Plays the bare-handed attack.
class animtest final : public Component {
public:
    void started() override {
        if (const auto animator = object().get<Animator>()) animator->play("attack_empty");
    }
};

/// Faces the way the keys point.
class testfun final : public Component {
public:
    void frame() override {
        // With no key held the direction is zero and gives no heading, so the object keeps the way
        // it last faced.
        if (const Vec3 way = keyboardDirection(); way != Vec3{}) object().setRotation(lookRotation(way));
    }
};

/// Moved by the keys, and highlighted while its cast meets the player. Also flashes the scene's first slider.
class PlayerDetector : public Component {
public:
    void started() override {
        const Ref<Slider> slider = Scenes::findComponent<Slider>();
        if (!slider || !slider->fillRect()) return;
        const Ref<Image> bar = slider->fillRect()->object().parent()->get<Image>();
        if (!bar) return;
        // Each round takes 0.4 seconds, 0.2 to the yellow and 0.2 back to the default colour, and
        // the rounds repeat without end.
        tween::sequence(bar)
            .append(tween::color(bar, Color::rgb(0xffeb04), FlashSeconds))
            .append(tween::color(bar, Color{}, FlashSeconds))
            .loops(Tween::Forever);
    }
    void frame() override { object().setPosition(object().position() + keyboardDirection()); }
    void physicsStep() override {
        const bool found = probe();
        // The exchange stores the new result and yields the old one, so the layer is set only in
        // the step where the player comes into the cast or leaves it.
        if (std::exchange(m_HitDetect, found) != found) object().setLayer(found ? Layers::number("highlight") : 0);
    }

protected:
    static constexpr float Reach = 3;

    virtual bool probe() const = 0;
    bool meetsPlayer(Vec3 from, Vec3 halfSize, Vec3 direction) const {
        // The box is turned as the object is and swept 3 units along `direction`. Only the
        // player's layer counts, and triggers on it are ignored.
        const Volume box = Volume::box(from, halfSize, object().rotation());
        return Physics::cast(box, direction, Reach, Layers::mask({"player"}), Triggers::Ignore).has_value();
    }

private:
    static constexpr float FlashSeconds = 0.2f;

    bool m_HitDetect = false;
};

/// Casts its box ahead.
class test final : public PlayerDetector {
    bool probe() const override {
        const auto box = object().get<BoxCollider>();
        // The cast takes half sizes, so the collider's full size is halved. Without a box collider
        // the probe finds nothing.
        return box && meetsPlayer(object().position() + box->center(), box->size() / 2.0f, object().forward());
    }
};

/// Casts its bounds down from above.
class test1 final : public PlayerDetector {
    bool probe() const override {
        const auto collider = object().get<Collider>();
        // The cast starts 3 units above the centre and runs 3 down, so it ends at the collider's
        // own place: with the centre at height 1, the box goes from 4 to 1. It thus finds a player
        // who is on top of the object or above it.
        return collider && meetsPlayer(collider->bounds().center() + Up * Reach, collider->bounds().extents(), -Up);
    }
};

/// A character driven by the keys, with a camera at a fixed offset.
class TestPlayer final : public Component {
public:
    void started() override {
        m_anim = object().getInChildren<Animator>();
        mController = object().get<CharacterController>();
        mc = Scenes::findComponent<Camera>();
        if (!mc) return;
        mc->fieldOfView = FieldOfView;
        // The camera must be at its offset before it is turned to the character. Later frames only
        // move it, so the angle found here stays.
        afterFrame();
        mc->object().lookAt(object().position());
    }
    void frame() override {
        // From its offset of (-3, 4, -3) the camera looks along +x and +z, so the keys are turned
        // by 45 degrees to make "up" lead away from it. Normalizing keeps a diagonal at the same 7
        // units a second as a straight line.
        Vec3 velocity = turnAbout(Up, CameraYaw) * normalized(keyboardDirection()) * Speed;
        const bool moving = velocity != Vec3{};
        if (m_anim) m_anim->setInt("state", moving);
        if (!moving || !mController) return;
        object().setRotation(lookRotation(velocity));
        // The fall is added after the character has been turned, or he would tilt towards the
        // ground.
        if (!mController->isGrounded()) velocity.y = -FallSpeed;
        mController->move(velocity * Time::delta());
    }
    void afterFrame() override {
        if (mc) mc->object().setPosition(object().position() + CameraOffset);
    }

private:
    static constexpr Vec3 CameraOffset{-3, 4, -3};
    static constexpr float CameraYaw = 45, FieldOfView = 75;
    static constexpr float Speed = 7, FallSpeed = 10;

    Ref<Animator> m_anim;
    Ref<CharacterController> mController;
    Ref<Camera> mc;
};

ENGINE_COMPONENT(animtest);
ENGINE_COMPONENT(testfun);
ENGINE_COMPONENT(test);
ENGINE_COMPONENT(test1);
ENGINE_COMPONENT(TestPlayer);

}  // namespace
}  // namespace game
