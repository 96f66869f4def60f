/*
 * Keeps one input state per engine and answers TouchInput's static calls from it. Sync runs once
 * for each new frame number: BeginFrame settles what the last frame left over, then the sources
 * write their events through the InputEvents overrides. Reads of keys, buttons, axes, touches and
 * the mouse go through State(), which syncs first; cursor settings, registration and the source
 * list use RawState(), which polls nothing. Presses and releases are stored as frame numbers, so
 * "down" and "up" expire by themselves when the frame changes.
 */
#include "platform/input/touch_input.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/event.h"
#include "platform/core/log.h"
#include "platform/input/key_names.h"

namespace skirmish::engine {
namespace {

using NameSet = std::set<std::string, std::less<>>;

// Held state and the frames of the last press and release.
struct Edge {
    bool held = false;
    bool releasePending = false;  // released in the frame it was pressed: up next frame
    // -1 means that it has not happened yet.
    std::int64_t downFrame = -1;
    std::int64_t upFrame = -1;
};

struct TouchRecord {
    Touch touch;
    // Where the touch stood when the frame began. Motion is measured from here, so moves within a
    // frame add up: from x 10 to 14 to 20 gives a delta of 10, not 6.
    glm::vec2 previous{0.0f};
    bool endPending = false;  // ended in the frame it began: shown Began now, ended next frame
    TouchPhase endPhase = TouchPhase::Ended;
};

bool Finished(const Touch& t) {
    return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
}

class InputState final : public InputEvents {
public:
    // Takes the new frame's input once: at the frame's start, or at a read before that.
    void Sync(std::int64_t now) {
        // The frame number is stored before the sources are polled, so a source that reads
        // TouchInput inside its own Poll returns here instead of polling everything again.
        if (now == frame_) {
            return;
        }
        frame_ = now;
        BeginFrame();
        // The copied pointers also keep a removed source alive until the loop ends; one added
        // during the loop is first polled in the next frame.
        const auto sources = sources_;  // a source may remove itself while polled
        for (const auto& source : sources) {
            source->Poll(now, *this);
        }
    }

    // Returns null for an unknown name, and Held, Down, Up, Press and Release all accept null. A
    // misspelled key therefore reads as not pressed, with one warning.
    const Edge* Key(std::string_view name) {
        const auto key = FindKey(name);
        if (!key) {
            WarnOnce("key:" + std::string(name), "TouchInput: unknown key \"" + std::string(name) +
                                                     "\" (see key_names.h for the names)");
            return nullptr;
        }
        return &keys_[static_cast<std::size_t>(*key)];
    }
    const Edge* Button(std::string_view name) {
        if (!IsButton(name)) {
            WarnOnce("button:" + std::string(name),
                     "TouchInput: unknown button \"" + std::string(name) +
                         "\" (register it with TouchInput::RegisterButton)");
            return nullptr;
        }
        // The first mention of a registered button creates an idle entry. Map entries do not move
        // when others are added, so the pointer stays good.
        return &buttons_[std::string(name)];
    }
    float Axis(std::string_view name) {
        if (!IsAxis(name)) {
            WarnAxis(name);
            return 0.0f;
        }
        const auto it = axes_.find(name);
        return it == axes_.end() ? 0.0f : it->second;
    }
    bool Held(const Edge* e) const { return e && e->held; }
    bool Down(const Edge* e) const { return e && e->downFrame == frame_; }
    bool Up(const Edge* e) const { return e && e->upFrame == frame_; }

    int touchCount() const { return static_cast<int>(touches_.size()); }
    Touch GetTouch(int index) {
        if (index < 0 || index >= touchCount()) {
            Log::Warning("TouchInput: GetTouch(" + std::to_string(index) + ") with " +
                         std::to_string(touchCount()) + " touch(es)");
            return Touch{};
        }
        // Returns a copy. Indexes shift when finished touches are erased at a frame's start, so a
        // finger is followed across frames by its fingerId, not by its index.
        return touches_[static_cast<std::size_t>(index)].touch;
    }
    glm::vec2 mouse() const { return mouse_; }

    // The input map: what an engine starts with, plus what its virtual controls registered.
    // Kept per engine, so a control registered in one match or test is unknown to the next.
    void RegisterAxis(std::string name) { axisNames_.insert(std::move(name)); }
    void RegisterButton(std::string name) { buttonNames_.insert(std::move(name)); }
    bool IsAxis(std::string_view name) const { return axisNames_.contains(name); }
    bool IsButton(std::string_view name) const { return buttonNames_.contains(name); }

    CursorLockMode lockState = CursorLockMode::None;
    bool cursorVisible = true;
    std::vector<std::shared_ptr<InputSource>>& sources() { return sources_; }

    // --- InputEvents
    void KeyDown(std::string_view key) override { Press(MutableKey(key)); }
    void KeyUp(std::string_view key) override { Release(MutableKey(key)); }
    // Button() hands out a const pointer for the readers' sake; the edge itself belongs to this
    // object and is not const, so casting that away is allowed.
    void ButtonDown(std::string_view button) override { Press(const_cast<Edge*>(Button(button))); }
    void ButtonUp(std::string_view button) override { Release(const_cast<Edge*>(Button(button))); }
    void SetAxis(std::string_view axis, float value) override {
        if (!IsAxis(axis)) {
            WarnAxis(axis);
            return;
        }
        // A refused value leaves the axis as it was, so a NaN never reaches a reader.
        if (!std::isfinite(value)) {
            WarnOnce("value:" + std::string(axis),
                     "TouchInput: axis \"" + std::string(axis) + "\" refused a non-finite value");
            return;
        }
        // Values replace each other and do not add up: when two sources set the same axis, the one
        // polled later wins.
        axes_[std::string(axis)] = value;
    }
    void TouchDown(int fingerId, glm::vec2 position) override {
        if (TouchRecord* r = Active(fingerId)) {
            MoveTo(*r, position);  // a lost "up": treat the repeat as movement
            return;
        }
        TouchRecord r;
        r.touch = Touch{fingerId, position, glm::vec2(0.0f), TouchPhase::Began};
        r.previous = position;
        touches_.push_back(r);
    }
    void TouchMove(int fingerId, glm::vec2 position) override {
        if (TouchRecord* r = ActiveOrWarn(fingerId, "move")) {
            MoveTo(*r, position);
        }
    }
    void TouchUp(int fingerId) override { End(fingerId, TouchPhase::Ended, "up"); }
    void TouchCancel(int fingerId) override { End(fingerId, TouchPhase::Canceled, "cancel"); }
    void SetMousePosition(glm::vec2 position) override { mouse_ = position; }

private:
    void BeginFrame() {
        const auto settle = [this](Edge& e) {
            // Finishes a tap that began and ended within one frame. Sync has already stored the
            // new number in frame_, so a key pressed and released in frame 7 reads as down in 7
            // and up in 8.
            if (e.releasePending) {
                e.releasePending = false;
                e.held = false;
                e.upFrame = frame_;
            }
        };
        std::for_each(keys_.begin(), keys_.end(), settle);
        for (auto& [name, edge] : buttons_) {
            settle(edge);
        }
        // Finished touches go first, after being visible for one whole frame. If the loop below
        // ran before this, it would turn them back into Stationary ones and they would never be
        // erased.
        std::erase_if(touches_, [](const TouchRecord& r) { return Finished(r.touch); });
        for (TouchRecord& r : touches_) {
            r.touch.deltaPosition = glm::vec2(0.0f);
            r.previous = r.touch.position;
            // A touch whose end was put off takes its final phase now and is erased at the next
            // frame's start. The others count as Stationary until a move arrives.
            r.touch.phase = r.endPending ? r.endPhase : TouchPhase::Stationary;
            r.endPending = false;
        }
        // Axes do not carry over, so a source has to report a held value in every poll.
        axes_.clear();
    }

    Edge* MutableKey(std::string_view name) { return const_cast<Edge*>(Key(name)); }
    void Press(Edge* e) {
        if (!e) {
            return;
        }
        // A new press cancels a release still waiting, so down, up, down within one frame leaves
        // the key held. For a key already held, downFrame keeps its value and no second press is
        // seen.
        e->releasePending = false;
        if (!e->held) {
            e->held = true;
            e->downFrame = frame_;
        }
    }
    void Release(Edge* e) {
        if (!e || !e->held) {
            return;
        }
        // Letting go at once would leave held false before game code could read it, so BeginFrame
        // completes the release in the next frame.
        if (e->downFrame == frame_) {
            e->releasePending = true;
            return;
        }
        e->held = false;
        e->upFrame = frame_;
    }

    TouchRecord* Active(int fingerId) {
        for (TouchRecord& r : touches_) {
            // Touches that have ended or are about to are passed over, so a finger that lifts and
            // lands again within one frame gets a new record beside the old one.
            if (r.touch.fingerId == fingerId && !Finished(r.touch) && !r.endPending) {
                return &r;
            }
        }
        return nullptr;
    }
    TouchRecord* ActiveOrWarn(int fingerId, const char* what) {
        TouchRecord* r = Active(fingerId);
        if (!r) {
            Log::Warning("TouchInput: touch " + std::string(what) + " for finger " +
                         std::to_string(fingerId) + ", which is not down; ignored");
        }
        return r;
    }
    static void MoveTo(TouchRecord& r, glm::vec2 position) {
        r.touch.position = position;
        r.touch.deltaPosition = position - r.previous;
        // Began outlasts movement within its frame, so readers do not miss the start of a touch.
        // Otherwise the phase follows the net motion: going out and back to the starting point
        // reads as Stationary.
        if (r.touch.phase != TouchPhase::Began) {
            r.touch.phase = r.touch.deltaPosition == glm::vec2(0.0f) ? TouchPhase::Stationary
                                                                     : TouchPhase::Moved;
        }
    }
    void End(int fingerId, TouchPhase phase, const char* what) {
        TouchRecord* r = ActiveOrWarn(fingerId, what);
        if (!r) {
            return;
        }
        // Ending it now would overwrite Began before anyone saw it, so the phase is kept aside for
        // BeginFrame. A touch from an earlier frame ends straight away.
        if (r->touch.phase == TouchPhase::Began) {
            r->endPending = true;
            r->endPhase = phase;
        } else {
            r->touch.phase = phase;
        }
    }

    void WarnAxis(std::string_view name) {
        WarnOnce("axis:" + std::string(name), "TouchInput: unknown axis \"" + std::string(name) +
                                                  "\" (register it with TouchInput::RegisterAxis)");
    }
    void WarnOnce(const std::string& key, const std::string& message) {
        // insert reports true only for a new key, so each message is logged once per engine. The
        // prefixes keep a key, a button and an axis of the same name apart.
        if (warned_.insert(key).second) {
            Log::Warning(message);
        }
    }

    NameSet axisNames_{"Horizontal", "Vertical", "Mouse X", "Mouse Y", "Mouse ScrollWheel"};
    NameSet buttonNames_{"Fire1", "Fire2", "Fire3", "Jump", "Submit", "Cancel"};
    std::int64_t frame_ = -1;
    // Indexed directly by FindKey's codes. The size is fixed here, so the pointers Key() returns
    // remain valid.
    std::vector<Edge> keys_ = std::vector<Edge>(static_cast<std::size_t>(KeyCount()));
    std::map<std::string, Edge, std::less<>> buttons_;
    std::map<std::string, float, std::less<>> axes_;
    std::vector<TouchRecord> touches_;
    glm::vec2 mouse_{0.0f};
    std::vector<std::shared_ptr<InputSource>> sources_;
    NameSet warned_;
};

// One input state per engine, kept as one of its facilities so it dies with the engine. The
// frame's input is taken at the frame's start, not at its first read: the autopilot, a source,
// decides from the world as it is when polled, and a reader that only one kind of run has (the
// window's pause key) must not change that moment.
struct EngineInput {
    // The hook captures this, so the object must stay where it was built for as long as the engine
    // can call it. If a read has already synced the frame, the hook's call does nothing.
    explicit EngineInput(Engine& engine) {
        engine.AddFrameStartHook([this, &engine] { state.Sync(engine.time().frameCount); });
    }
    InputState state;
};

InputState& RawState() { return Engine::Current().Facility<EngineInput>().state; }

InputState& State() {
    InputState& state = RawState();
    // Covers a read that comes before the frame's hook; later reads in the same frame cost one
    // comparison.
    state.Sync(Engine::Current().time().frameCount);
    return state;
}

}  // namespace

bool TouchInput::GetKey(std::string_view key) {
    InputState& s = State();
    return s.Held(s.Key(key));
}
bool TouchInput::GetKeyDown(std::string_view key) {
    InputState& s = State();
    return s.Down(s.Key(key));
}
bool TouchInput::GetKeyUp(std::string_view key) {
    InputState& s = State();
    return s.Up(s.Key(key));
}
bool TouchInput::GetButton(std::string_view button) {
    InputState& s = State();
    return s.Held(s.Button(button));
}
bool TouchInput::GetButtonDown(std::string_view button) {
    InputState& s = State();
    return s.Down(s.Button(button));
}
bool TouchInput::GetButtonUp(std::string_view button) {
    InputState& s = State();
    return s.Up(s.Button(button));
}
float TouchInput::GetAxis(std::string_view axis) {
    return State().Axis(axis);
}
int TouchInput::touchCount() {
    return State().touchCount();
}
Touch TouchInput::GetTouch(int index) {
    return State().GetTouch(index);
}
glm::vec2 TouchInput::mousePosition() {
    return State().mouse();
}

CursorLockMode TouchInput::lockState() {
    return RawState().lockState;
}
void TouchInput::SetLockState(CursorLockMode mode) {
    RawState().lockState = mode;
}
bool TouchInput::cursorVisible() {
    return RawState().cursorVisible;
}
void TouchInput::SetCursorVisible(bool visible) {
    RawState().cursorVisible = visible;
}

void TouchInput::RegisterAxis(std::string name) {
    RawState().RegisterAxis(std::move(name));
}
void TouchInput::RegisterButton(std::string name) {
    RawState().RegisterButton(std::move(name));
}
bool TouchInput::IsAxis(std::string_view name) {
    return RawState().IsAxis(name);
}
// Asks without syncing, so checking a name outside a frame does not take that frame's input early.
bool TouchInput::IsButton(std::string_view name) {
    return RawState().IsButton(name);
}

void TouchInput::AddSource(std::shared_ptr<InputSource> source) {
    if (!source) {
        return;
    }
    auto& sources = RawState().sources();
    // Sources are compared by pointer. Adding the same one twice would poll it twice a frame, so
    // the repeat is ignored; null was refused above because Sync calls each entry without a check.
    if (std::find(sources.begin(), sources.end(), source) == sources.end()) {
        sources.push_back(std::move(source));
    }
}

void TouchInput::RemoveSource(const std::shared_ptr<InputSource>& source) {
    // Removing a source that is not listed does nothing. Removal sends no releases, so a key the
    // source left down stays held until another source reports it up.
    std::erase(RawState().sources(), source);
}

}  // namespace skirmish::engine
