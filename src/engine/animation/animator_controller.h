#pragma once

#include "engine/animation/clip.h"
#include "engine/assets/asset.h"

namespace engine {

/// A ".controller": states, each with its clip, and the rules that choose between them (docs/animation.md).
class AnimatorController final : public DocumentAsset {
public:
    /// Holds while the parameter of that index has one of the values.
    struct Condition {
        std::size_t parameter;
        std::vector<int> values;
    };
    using Conditions = std::vector<Condition>;

    struct Transition {
        int to;
        Conditions when;
        float at;  ///< not before this normalised time
        std::optional<float> fade;
    };

    struct State {
        std::string name, tag;
        std::optional<Conditions> when;  ///< calls for it from any state
        std::vector<Transition> next;
        float fade;  ///< seconds of cross-fade into it
        Clip clip;
    };

    /// For tests and tools. Throws `ReadError`.
    static std::shared_ptr<AnimatorController> fromJson(std::string_view json, const AssetResolver& resolve = {});

    /// Never empty.
    const std::vector<State>& states() const { return built_; }
    /// -1 when there is none of that name.
    int findState(std::string_view name) const;
    /// -1 when the parameters decide.
    int startState() const { return findState(start_); }
    /// With their first values.
    const OrderedMap<std::string, ParameterValue>& parameters() const { return parameters_; }
    /// The names of all parts that a clip moves. Each clip has a track for each.
    const std::vector<std::string>& parts() const { return parts_; }

    void fields(Fields& f) override;

protected:
    void loaded() override;

private:
    void extend(const AnimatorController& other);
    const StateSource& sourceOf(const std::string& name, std::string_view field) const;
    StateSource flattened(const StateSource& source, std::size_t depth) const;
    Conditions build(const ConditionsSource& source);
    State build(const std::string& name, const StateSource& source);

    std::shared_ptr<AnimatorController> extends_;
    OrderedMap<std::string, ParameterValue> parameters_;
    OrderedMap<std::string, StateSource> states_;
    std::string start_;
    std::optional<float> fade_;

    std::vector<State> built_;
    std::vector<std::string> parts_;
};

}  // namespace engine
