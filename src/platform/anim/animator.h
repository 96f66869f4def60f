#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/anim/animator_controller.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace skirmish::engine {

enum class AvatarIKGoal { LeftFoot = 0, RightFoot = 1, LeftHand = 2, RightHand = 3 };

enum class AnimatorUpdateMode {
    Normal,        // scaled time: frozen while the game is paused
    UnscaledTime,  // real time: menus and pause screens keep moving
};

// Implemented by components that place hands and head during the animation pass (weapon grips).
// The animator calls it on the active components of its own object, once per layer whose
// controller layer has its IK pass switched on.
class AnimatorIKListener {
public:
    virtual ~AnimatorIKListener() = default;
    virtual void OnAnimatorIK(int layerIndex) = 0;
};

// The animation state of a model: the parameter values game code sets, the controller that
// defines them, layer weights and the inverse-kinematics goals. The renderer poses models from
// it; tests read it.
//
// Parameters exist only as the controller declares them: setting or reading an unknown name, or
// one of another type, does nothing (reads give 0 / false) and logs one warning per name, so a
// misspelt trigger shows in the log instead of silently never firing. Triggers stay set until
// something consumes them (ConsumeTrigger, as a transition would) or ResetTrigger clears them;
// every SetTrigger is also counted, for tests of bursts.
//
// The animation pass runs in LateUpdate, after every Update of the frame: it advances
// playbackTime by the frame time times speed (scaled or real, per updateMode) and then runs the
// IK pass. A disabled animator (a ragdolled body) neither advances nor runs IK. IK goals are
// cleared at the start of each IK pass, so only what OnAnimatorIK sets this frame applies.
class Animator : public Component {
public:
    explicit Animator(std::shared_ptr<const AnimatorController> controller = nullptr);

    const std::shared_ptr<const AnimatorController>& runtimeAnimatorController() const {
        return controller_;
    }
    // Rebinds to another controller: parameters, pending triggers, counts and layer weights
    // start again from the new controller's defaults. Assigning the current one changes nothing.
    void SetRuntimeAnimatorController(std::shared_ptr<const AnimatorController> controller);

    void SetFloat(std::string_view name, float value);  // NaN is refused with a warning
    float GetFloat(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    // Whether the trigger is set, without consuming it.
    bool IsTriggerSet(std::string_view name) const;
    // Clears a set trigger and says whether it was set: true once per setting.
    bool ConsumeTrigger(std::string_view name);
    // How many times SetTrigger was called since the controller was bound.
    int TriggerCount(std::string_view name) const;
    bool HasParameter(std::string_view name, AnimatorParameterType type) const;

    // Layers are the controller's; without a controller there are none.
    int layerCount() const;
    int GetLayerIndex(std::string_view name) const;  // -1 when there is no such layer
    // Weights are clamped to 0..1. The base layer (0) always weighs 1.
    void SetLayerWeight(int layerIndex, float weight);
    float GetLayerWeight(int layerIndex) const;

    void SetIKPosition(AvatarIKGoal goal, const glm::vec3& position);
    void SetIKPositionWeight(AvatarIKGoal goal, float weight);  // clamped to 0..1
    glm::vec3 GetIKPosition(AvatarIKGoal goal) const;
    float GetIKPositionWeight(AvatarIKGoal goal) const;
    void SetLookAtPosition(const glm::vec3& position) { lookAtPosition_ = position; }
    void SetLookAtWeight(float weight);  // clamped to 0..1
    const glm::vec3& lookAtPosition() const { return lookAtPosition_; }
    float lookAtWeight() const { return lookAtWeight_; }

    float speed() const { return speed_; }
    void SetSpeed(float speed) { speed_ = speed; }
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
    // Seconds of animation played (frame time times speed, summed over the animation passes).
    double playbackTime() const { return playbackTime_; }

    void LateUpdate() override;

private:
    struct Slot {
        float f = 0.0f;
        int i = 0;
        bool b = false;  // bool value, or trigger set
        int triggerCount = 0;
    };

    // The slot of a parameter of that type, or null (after one warning per name).
    Slot* Find(std::string_view name, AnimatorParameterType type, const char* operation);
    const Slot* Find(std::string_view name, AnimatorParameterType type,
                     const char* operation) const;
    // The controller's index of a parameter, through the name hints.
    std::optional<int> IndexOf(std::string_view name) const;
    bool ValidLayer(int layerIndex, const char* operation) const;
    void WarnOnce(const std::string& key, const std::string& message) const;
    void ResetToDefaults();
    void RunIKPass();

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<Slot> slots_;  // one per controller parameter
    std::vector<float> layerWeights_;
    std::array<glm::vec3, 4> ikPositions_{};
    std::array<float, 4> ikWeights_{};
    glm::vec3 lookAtPosition_{0.0f};
    float lookAtWeight_ = 0.0f;
    float speed_ = 1.0f;
    double playbackTime_ = 0.0;
    mutable std::set<std::string, std::less<>> warned_;

    struct NameHint {
        const char* data = nullptr;
        int index = -1;
    };
    mutable std::array<NameHint, 32> nameHints_{};

    struct IKListener {
        Ref<Component> component;
        AnimatorIKListener* listener;
    };
    std::vector<IKListener> ikListeners_;
    std::uint64_t ikListenersStamp_ = 0;
    bool ikListenersKnown_ = false;
};

}  // namespace skirmish::engine
