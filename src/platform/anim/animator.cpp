/*
 * Keeps the live values of one model's animation parameters, layers and IK goals, laid out by the
 * bound controller. Binding a controller fills slots_ and layerWeights_ in the controller's own
 * order, so an index found there also selects the value here. The named setters and getters go
 * through Find, which checks controller, name and type before giving out a slot. Once a frame
 * LateUpdate advances the playback time and then lets the object's IK listeners set goals for the
 * layers that ask for it.
 */
#include "platform/anim/animator.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/ref.h"

namespace skirmish::engine {
namespace {
float Clamp01(float v) {
    // NaN is replaced first, since its comparisons are false and clamp would let it through.
    return std::clamp(std::isnan(v) ? 0.0f : v, 0.0f, 1.0f);
}
// The enum's values 0 to 3 index the four-element goal arrays directly.
std::size_t GoalIndex(AvatarIKGoal goal) {
    return static_cast<std::size_t>(goal);
}
}  // namespace

Animator::Animator(std::shared_ptr<const AnimatorController> controller)
    : controller_(std::move(controller)) {
    ResetToDefaults();
}

void Animator::SetRuntimeAnimatorController(std::shared_ptr<const AnimatorController> controller) {
    if (controller == controller_) {
        return;
    }
    // The new controller must be in place before ResetToDefaults reads it. Forgetting the old
    // warnings lets a name that is also wrong in the new controller be reported again. IK goals,
    // speed and playback time carry over.
    controller_ = std::move(controller);
    warned_.clear();
    ResetToDefaults();
}

void Animator::ResetToDefaults() {
    slots_.clear();
    layerWeights_.clear();
    // Hints store indices into the previous controller's parameters. IndexOf uses them without a
    // bounds check, so a hint kept across a rebind could read past the end of a shorter list.
    nameHints_.fill(NameHint{});
    if (!controller_) {
        return;
    }
    for (const AnimatorParameter& p : controller_->parameters()) {
        Slot slot;
        slot.f = p.defaultFloat;
        slot.i = p.defaultInt;
        // Bools and triggers share the field b, so a trigger must not pick up defaultBool.
        slot.b = p.type == AnimatorParameterType::Bool && p.defaultBool;
        slots_.push_back(slot);
    }
    for (const AnimatorLayer& layer : controller_->layers()) {
        layerWeights_.push_back(Clamp01(layer.defaultWeight));
    }
    // Overrides whatever default the base layer declares. front() is valid because the builder
    // starts every controller with a base layer.
    layerWeights_.front() = 1.0f;
}

void Animator::WarnOnce(const std::string& key, const std::string& message) const {
    // insert reports whether the key was new. Parameter warnings use the name alone as key, so
    // after a missing or mistyped name has been logged by one operation, the others stay quiet
    // about it.
    if (warned_.insert(key).second) {
        Log::Warning(message);
    }
}

std::optional<int> Animator::IndexOf(std::string_view name) const {
    // Callers name their parameters with the same literals frame after frame: the text's
    // address picks a hint, and the hint counts only when the name matches, so a reused
    // address can never give a wrong answer.
    NameHint& hint =
        nameHints_[(reinterpret_cast<std::uintptr_t>(name.data()) >> 3) % nameHints_.size()];
    // Dropping three address bits and taking the rest modulo 32 sends 0x1000 to hint 0, 0x1008 to
    // hint 1 and 0x1100 back to hint 0, where the newer name replaces the older. The index test
    // rejects unused hints, whose null address an empty view can share. The full name comparison
    // also tells apart views of different length that start at the same address.
    if (hint.data == name.data() && hint.index >= 0 &&
        controller_->parameters()[static_cast<std::size_t>(hint.index)].name == name) {
        return hint.index;
    }
    const auto index = controller_->FindParameter(name);
    // Only names that exist are remembered; an unknown name takes the full lookup on each call.
    if (index) {
        hint = NameHint{name.data(), *index};
    }
    return index;
}

const Animator::Slot* Animator::Find(std::string_view name, AnimatorParameterType type,
                                     const char* operation) const {
    const auto owner = [this] { return "Animator on '" + gameObject().name() + "'"; };
    // This check has to come first, because IndexOf dereferences the controller.
    if (!controller_) {
        WarnOnce(std::string(name), owner() + " has no controller: " + operation + "(\"" +
                                        std::string(name) + "\") ignored");
        return nullptr;
    }
    const auto index = IndexOf(name);
    if (!index) {
        WarnOnce(std::string(name), owner() + ": controller '" + controller_->name() +
                                        "' has no parameter \"" + std::string(name) + "\" (" +
                                        operation + ")");
        return nullptr;
    }
    const AnimatorParameterType actual = controller_->parameters()[*index].type;
    if (actual != type) {
        WarnOnce(std::string(name), owner() + ": parameter \"" + std::string(name) + "\" of '" +
                                        controller_->name() + "' is a " + ToString(actual) +
                                        ", not a " + ToString(type) + " (" + operation + ")");
        return nullptr;
    }
    // slots_ runs parallel to the controller's parameters. The pointer is good only until the next
    // rebind, which clears the vector, so callers use it at once and don't keep it.
    return &slots_[static_cast<std::size_t>(*index)];
}

Animator::Slot* Animator::Find(std::string_view name, AnimatorParameterType type,
                               const char* operation) {
    // as_const selects the const overload; without it this function would call itself forever.
    // Casting the const away is sound because this object is not const here.
    return const_cast<Slot*>(std::as_const(*this).Find(name, type, operation));
}

void Animator::SetFloat(std::string_view name, float value) {
    // Tested before the name is looked up and logged on each call, unlike the warnings from Find.
    if (std::isnan(value)) {
        Log::Warning("Animator on '" + gameObject().name() + "': SetFloat(\"" + std::string(name) +
                     "\") refused a NaN value");
        return;
    }
    if (Slot* s = Find(name, AnimatorParameterType::Float, "SetFloat")) {
        s->f = value;
    }
}

float Animator::GetFloat(std::string_view name) const {
    const Slot* s = Find(name, AnimatorParameterType::Float, "GetFloat");
    return s ? s->f : 0.0f;
}

void Animator::SetInteger(std::string_view name, int value) {
    if (Slot* s = Find(name, AnimatorParameterType::Int, "SetInteger")) {
        s->i = value;
    }
}

int Animator::GetInteger(std::string_view name) const {
    const Slot* s = Find(name, AnimatorParameterType::Int, "GetInteger");
    return s ? s->i : 0;
}

void Animator::SetBool(std::string_view name, bool value) {
    if (Slot* s = Find(name, AnimatorParameterType::Bool, "SetBool")) {
        s->b = value;
    }
}

bool Animator::GetBool(std::string_view name) const {
    const Slot* s = Find(name, AnimatorParameterType::Bool, "GetBool");
    return s && s->b;
}

void Animator::SetTrigger(std::string_view name) {
    if (Slot* s = Find(name, AnimatorParameterType::Trigger, "SetTrigger")) {
        // Settings don't queue up, but they are counted: after three SetTrigger calls
        // ConsumeTrigger returns true once, while TriggerCount gives 3.
        s->b = true;
        ++s->triggerCount;
    }
}

void Animator::ResetTrigger(std::string_view name) {
    if (Slot* s = Find(name, AnimatorParameterType::Trigger, "ResetTrigger")) {
        // Leaves triggerCount alone, so a cancelled trigger still counts as having been set.
        s->b = false;
    }
}

bool Animator::IsTriggerSet(std::string_view name) const {
    const Slot* s = Find(name, AnimatorParameterType::Trigger, "IsTriggerSet");
    return s && s->b;
}

bool Animator::ConsumeTrigger(std::string_view name) {
    Slot* s = Find(name, AnimatorParameterType::Trigger, "ConsumeTrigger");
    // Reads and clears in one step, so of several consumers only the first sees true.
    return s && std::exchange(s->b, false);
}

int Animator::TriggerCount(std::string_view name) const {
    const Slot* s = Find(name, AnimatorParameterType::Trigger, "TriggerCount");
    return s ? s->triggerCount : 0;
}

// Skips Find so that probing for an optional parameter logs nothing and doesn't use up the name's
// one warning.
bool Animator::HasParameter(std::string_view name, AnimatorParameterType type) const {
    if (!controller_) {
        return false;
    }
    const auto index = IndexOf(name);
    return index && controller_->parameters()[static_cast<std::size_t>(*index)].type == type;
}

int Animator::layerCount() const {
    return static_cast<int>(layerWeights_.size());
}

int Animator::GetLayerIndex(std::string_view name) const {
    if (!controller_) {
        return -1;
    }
    const auto& layers = controller_->layers();
    for (std::size_t i = 0; i < layers.size(); ++i) {
        // The first match wins; the builder rejects repeated parameter names but not repeated
        // layer names.
        if (layers[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

bool Animator::ValidLayer(int layerIndex, const char* operation) const {
    if (layerIndex >= 0 && layerIndex < layerCount()) {
        return true;
    }
    const std::string controller = controller_ ? "'" + controller_->name() + "'" : "none";
    // The key holds only the index, so reading and writing the same bad layer share one warning.
    WarnOnce("layer " + std::to_string(layerIndex),
             "Animator on '" + gameObject().name() + "': " + operation + " of layer " +
                 std::to_string(layerIndex) + " ignored: controller " + controller + " has " +
                 std::to_string(layerCount()) + " layer(s)");
    return false;
}

void Animator::SetLayerWeight(int layerIndex, float weight) {
    // Index 0 is valid, so it is ignored without a warning and keeps the weight of 1 given by
    // ResetToDefaults.
    if (!ValidLayer(layerIndex, "SetLayerWeight") || layerIndex == 0) {
        return;
    }
    layerWeights_[static_cast<std::size_t>(layerIndex)] = Clamp01(weight);
}

float Animator::GetLayerWeight(int layerIndex) const {
    if (!ValidLayer(layerIndex, "GetLayerWeight")) {
        return 0.0f;
    }
    return layerWeights_[static_cast<std::size_t>(layerIndex)];
}

void Animator::SetIKPosition(AvatarIKGoal goal, const glm::vec3& position) {
    ikPositions_[GoalIndex(goal)] = position;
}

void Animator::SetIKPositionWeight(AvatarIKGoal goal, float weight) {
    ikWeights_[GoalIndex(goal)] = Clamp01(weight);
}

glm::vec3 Animator::GetIKPosition(AvatarIKGoal goal) const {
    return ikPositions_[GoalIndex(goal)];
}

float Animator::GetIKPositionWeight(AvatarIKGoal goal) const {
    return ikWeights_[GoalIndex(goal)];
}

void Animator::SetLookAtWeight(float weight) {
    lookAtWeight_ = Clamp01(weight);
}

void Animator::LateUpdate() {
    const TimeState& t = engine().time();
    const double dt =
        updateMode == AnimatorUpdateMode::UnscaledTime ? t.unscaledDeltaTime : t.deltaTime;
    // A frame of 0.02 s at speed 0.5 adds 0.01. The time moves before the IK pass, so listeners
    // read this frame's value. Speed 0 holds the time still, but the pass below still runs.
    playbackTime_ += dt * speed_;
    RunIKPass();
}

void Animator::RunIKPass() {
    if (!controller_) {
        return;
    }
    const auto& layers = controller_->layers();
    // Returning before the weights are cleared means that, with no IK layer, weights set from
    // outside the pass stay in force.
    if (std::none_of(layers.begin(), layers.end(),
                     [](const AnimatorLayer& l) { return l.ikPass; })) {
        return;
    }
    // Only the weights are cleared; positions keep their last value and matter again once a
    // listener gives them weight. This happens once per pass, not per layer, so a later layer can
    // build on or overwrite what an earlier one set.
    ikWeights_.fill(0.0f);
    lookAtWeight_ = 0.0f;
    // The listeners are the object's components as they were when the pass began (listeners
    // may add or destroy components while they run), looked up again only when the object's
    // components changed.
    const GameObject& object = gameObject();
    // The stamp comparison spares a dynamic_cast of every component on each frame.
    if (!ikListenersKnown_ || ikListenersStamp_ != object.componentsStamp()) {
        ikListeners_.clear();
        for (const auto& c : object.components()) {
            // The cast yields null for components that don't implement the listener interface. The
            // animator leaves itself out.
            if (auto* listener = dynamic_cast<AnimatorIKListener*>(c.get());
                listener && c.get() != this) {
                ikListeners_.push_back(IKListener{Ref<Component>(c.get()), listener});
            }
        }
        ikListenersStamp_ = object.componentsStamp();
        ikListenersKnown_ = true;
    }
    // The count is fixed up front, and the loop also rechecks the current size in case the list
    // becomes shorter during a call.
    const std::size_t count = ikListeners_.size();
    for (std::size_t layer = 0; layer < layers.size(); ++layer) {
        if (!layers[layer].ikPass) {
            continue;
        }
        for (std::size_t i = 0; i < count && i < ikListeners_.size(); ++i) {
            const IKListener& entry = ikListeners_[i];
            Component* c = entry.component.get();
            // Checked again before each call, since an earlier listener may have destroyed or
            // disabled this component. The raw listener pointer belongs to the same object, so it
            // may be used only after this test.
            if (c && !c->destroyed() && c->isActiveAndEnabled()) {
                // The layer's weight plays no part here: a layer weighing 0 still gets its call.
                entry.listener->OnAnimatorIK(static_cast<int>(layer));
            }
        }
    }
}

}  // namespace skirmish::engine
