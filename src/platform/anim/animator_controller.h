#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace skirmish::engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

const char* ToString(AnimatorParameterType type);

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultFloat = 0.0f;  // Float
    int defaultInt = 0;         // Int
    bool defaultBool = false;   // Bool (a trigger always starts unset)
};

struct AnimatorLayer {
    std::string name;
    float defaultWeight = 0.0f;  // the base layer always weighs 1
    bool ikPass = false;         // the animator calls OnAnimatorIK for this layer
};

// The named set of parameters and layers an animated model offers (what an editor's animation
// controller asset holds, without the clips). Shared, immutable once built: many soldiers use
// the same controller, and each weapon brings its own.
//
//   auto rifle = AnimatorController::Builder("Rifle")
//                    .Float("Z").Float("X").Bool("aim").Trigger("fire")
//                    .Layer("Grip", 1.0f, true).Build();
class AnimatorController {
public:
    class Builder {
    public:
        explicit Builder(std::string name);
        Builder& Float(std::string name, float defaultValue = 0.0f);
        Builder& Int(std::string name, int defaultValue = 0);
        Builder& Bool(std::string name, bool defaultValue = false);
        Builder& Trigger(std::string name);
        // Layers after the base layer (index 0, always present), in index order.
        Builder& Layer(std::string name, float defaultWeight = 0.0f, bool ikPass = false);
        // The base layer's inverse-kinematics pass.
        Builder& BaseLayerIK(bool ikPass = true);
        // Throws std::invalid_argument when two parameters share a name: that is an authoring
        // fault that would make one of them unreachable.
        std::shared_ptr<const AnimatorController> Build();

    private:
        Builder& Add(AnimatorParameter parameter);
        std::string name_;
        std::vector<AnimatorParameter> parameters_;
        std::vector<AnimatorLayer> layers_;
    };

    const std::string& name() const { return name_; }
    const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
    const std::vector<AnimatorLayer>& layers() const { return layers_; }
    // Index into parameters(), if there is a parameter of that name.
    std::optional<int> FindParameter(std::string_view name) const;

private:
    AnimatorController() = default;
    std::string name_;
    std::vector<AnimatorParameter> parameters_;
    std::vector<AnimatorLayer> layers_;  // [0] is the base layer
    std::unordered_map<std::string, int> index_;
};

}  // namespace skirmish::engine
