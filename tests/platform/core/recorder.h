/*
 * Turns hook calls into strings, so that a test can check the order of calls across several
 * components by comparing one list.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"

namespace skirmish::engine::testing {

// Writes every life-cycle call it receives into a shared journal as "name.Hook".
class Recorder : public Component {
public:
    Recorder(std::vector<std::string>& journal, std::string name)
        : journal_(journal), name_(std::move(name)) {}

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override {
        if (recordFrames)
            Note("FixedUpdate");
    }
    void Update() override {
        if (recordFrames)
            Note("Update");
    }
    void LateUpdate() override {
        if (recordFrames)
            Note("LateUpdate");
    }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

    // Off by default, which keeps Update and the other per-frame hooks out of journals that are
    // only about waking and teardown.
    bool recordFrames = false;

private:
    void Note(const char* hook) { journal_.push_back(name_ + "." + hook); }
    // Held by reference, so the journal must outlive the component: OnDisable and OnDestroy can
    // still write during engine teardown.
    std::vector<std::string>& journal_;
    std::string name_;
};

}  // namespace skirmish::engine::testing
