#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/runtime/object.h"

namespace engine {

class AnimatorController;

/// Where an animator stands. The texts last as long as its controller.
struct AnimatorState {
    std::string_view name;
    std::string_view tag;  ///< the name, unless the controller gives another
    /// 1 at the end of the clip. It keeps growing after that, whether the clip loops or not.
    float normalizedTime = 0;
    float length = 0;  ///< in seconds, at speed 1
    bool loop = false;
};

/// Plays a controller (docs/animation.md) on the named parts below its object. A clip's events reach the
/// object's components as `message(event name, state name)`.
///
/// Disabling the component pauses it. Deactivating the object takes it back to its first state, parameters,
/// speed and pose, so that a pooled object comes back fresh.
class Animator final : public Component {
public:
    explicit Animator(std::shared_ptr<AnimatorController> controller = {});
    ~Animator() override;

    /// A parameter that was never set is 0. The state that a new value calls for is entered at once.
    int getInt(std::string_view parameter) const;
    void setInt(std::string_view parameter, int value);
    bool getBool(std::string_view parameter) const { return getInt(parameter) != 0; }
    void setBool(std::string_view parameter, bool value) { setInt(parameter, value); }

    float speed() const { return speed_; }
    /// Not below 0.
    void setSpeed(float speed) { speed_ = speed > 0 ? speed : 0; }

    /// During a cross-fade, the state that is fading in. Empty without a controller.
    AnimatorState state() const;
    bool isInTransition() const { return playhead_.fadeLeft > 0; }
    /// Jumps to a state, also to the current one. False when there is none of that name.
    bool play(std::string_view state, float normalizedTime = 0);

    /// Advances and poses the parts now. The frame loop does this for every live animator.
    void update(float seconds);

    void fields(Fields& f) override;
    void created() override;
    void enabled() override;
    void disabled() override;

private:
    struct Joint;
    struct Parameter {
        std::string name;
        int value;
    };
    struct Playhead {
        int state = -1;
        double time = 0;  ///< normalised
        float fadeLength = 0, fadeLeft = 0;
    };

    void prepare();
    void rewind();
    void choose();
    void enter(int state, float fade);
    void followTransitions();
    void pose();
    void travel(double from, double to);
    void sendEvents(double from, double to);

    std::shared_ptr<AnimatorController> controller_;
    std::vector<Parameter> parameters_;  ///< the controller's come first, in its order
    std::vector<Joint> joints_;
    Playhead playhead_;
    Playhead shown_;   ///< as of the last update
    int chosen_ = -1;  ///< the state that the parameters last called for
    int entries_ = 0;  ///< counts the states entered
    float speed_ = 1;
    bool fadeBegins_ = false, atRest_ = false, listed_ = false;

    friend void updateAnimators(float seconds);
};

/// For the frame loop.
void updateAnimators(float seconds);

}  // namespace engine
