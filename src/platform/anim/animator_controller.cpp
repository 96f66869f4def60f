/*
 * Collects parameter and layer declarations in a builder and turns them into a read-only
 * controller. Order of declaration is significant: a parameter's position becomes the index that
 * FindParameter returns, and a layer's position is its layer index. Build also creates the name
 * lookup, which is where repeated names are caught.
 */
#include "platform/anim/animator_controller.h"

#include <stdexcept>

namespace skirmish::engine {

const char* ToString(AnimatorParameterType type) {
    switch (type) {
        case AnimatorParameterType::Float:
            return "float";
        case AnimatorParameterType::Int:
            return "int";
        case AnimatorParameterType::Bool:
            return "bool";
        case AnimatorParameterType::Trigger:
            return "trigger";
    }
    // Reached only by a value outside the enum.
    return "?";
}

AnimatorController::Builder::Builder(std::string name) : name_(std::move(name)) {
    // Added before anything else, so the base layer holds index 0, Layer() appends from index 1,
    // and BaseLayerIK can use front() without checking for an empty list.
    layers_.push_back(AnimatorLayer{"Base Layer", 1.0f, false});
}

AnimatorController::Builder& AnimatorController::Builder::Add(AnimatorParameter parameter) {
    parameters_.push_back(std::move(parameter));
    return *this;
}

AnimatorController::Builder& AnimatorController::Builder::Float(std::string name,
                                                                float defaultValue) {
    AnimatorParameter p{std::move(name), AnimatorParameterType::Float};
    p.defaultFloat = defaultValue;
    return Add(std::move(p));
}

AnimatorController::Builder& AnimatorController::Builder::Int(std::string name, int defaultValue) {
    AnimatorParameter p{std::move(name), AnimatorParameterType::Int};
    p.defaultInt = defaultValue;
    return Add(std::move(p));
}

AnimatorController::Builder& AnimatorController::Builder::Bool(std::string name,
                                                               bool defaultValue) {
    AnimatorParameter p{std::move(name), AnimatorParameterType::Bool};
    p.defaultBool = defaultValue;
    return Add(std::move(p));
}

AnimatorController::Builder& AnimatorController::Builder::Trigger(std::string name) {
    return Add(AnimatorParameter{std::move(name), AnimatorParameterType::Trigger});
}

AnimatorController::Builder& AnimatorController::Builder::Layer(std::string name,
                                                                float defaultWeight, bool ikPass) {
    layers_.push_back(AnimatorLayer{std::move(name), defaultWeight, ikPass});
    return *this;
}

AnimatorController::Builder& AnimatorController::Builder::BaseLayerIK(bool ikPass) {
    layers_.front().ikPass = ikPass;
    return *this;
}

std::shared_ptr<const AnimatorController> AnimatorController::Builder::Build() {
    // The constructor is private, which rules out make_shared; the nested Builder may call new
    // itself.
    std::shared_ptr<AnimatorController> controller(new AnimatorController());
    controller->name_ = name_;
    for (std::size_t i = 0; i < parameters_.size(); ++i) {
        // emplace leaves an existing entry untouched and reports it. Float("Z") followed by
        // Bool("Z") therefore throws even though the types differ, and the shared_ptr frees the
        // half-built controller.
        const auto [it, inserted] =
            controller->index_.emplace(parameters_[i].name, static_cast<int>(i));
        if (!inserted) {
            throw std::invalid_argument("animator controller '" + name_ +
                                        "' declares the parameter \"" + parameters_[i].name +
                                        "\" twice");
        }
    }
    // Copies instead of moving, so the builder stays usable and later additions to it don't reach
    // a controller already built.
    controller->parameters_ = parameters_;
    controller->layers_ = layers_;
    return controller;
}

std::optional<int> AnimatorController::FindParameter(std::string_view name) const {
    // The map is keyed by std::string, so each lookup builds a temporary string, a cost the
    // animator's name hints avoid for repeated names.
    const auto it = index_.find(std::string(name));
    if (it == index_.end()) {
        return std::nullopt;
    }
    return it->second;
}

}  // namespace skirmish::engine
