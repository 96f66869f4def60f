/*
 * Feeds hand-made SDL events to an SdlInputSource and checks what TouchInput then reports. The
 * tests follow the same path: Feed queues up what happened, Frame ticks the engine, and the static
 * TouchInput calls read the state of that frame. No SDL window or real device takes part, so the
 * events carry just the fields the tests need.
 */
#include <gtest/gtest.h>

#include <memory>

#include <SDL2/SDL.h>

#include "platform/core/engine.h"
#include "platform/input/sdl_input_source.h"
#include "platform/input/touch_input.h"

namespace skirmish::engine {
namespace {

// The event is zeroed first, so everything but the type and the scancode is 0. The key is
// identified by its scancode, not by its keycode.
SDL_Event Key(SDL_Scancode code, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = code;
    return e;
}

SDL_Event MouseButton(Uint8 button, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = button;
    return e;
}

// Member order matters: the engine is built first, so the scene can be created from it and
// AddSource, which names no engine, has one to work with. The source is set by its initialiser
// before the constructor's body registers it.
class SdlInputTest : public ::testing::Test {
protected:
    SdlInputTest() { TouchInput::AddSource(source); }
    void Frame() { engine.Tick(1.0 / 60.0); }

    Engine engine;
    Scene& scene = engine.CreateLiveScene("input");
    std::shared_ptr<SdlInputSource> source = std::make_shared<SdlInputSource>();
};

TEST_F(SdlInputTest, KeysAndMouseReachTheAxesAndButtonsTheKitReads) {
    Frame();
    source->Feed(Key(SDL_SCANCODE_W, true));
    source->Feed(Key(SDL_SCANCODE_A, true));
    source->Feed(MouseButton(SDL_BUTTON_LEFT, true));
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.xrel = 30;
    motion.motion.yrel = -10;  // SDL counts down: the mouse moved up
    source->Feed(motion);
    Frame();
    EXPECT_TRUE(TouchInput::GetKey("W"));
    EXPECT_TRUE(TouchInput::GetKeyDown("W"));
    EXPECT_FLOAT_EQ(TouchInput::GetAxis("Vertical"), 1.0f);
    // W and A together give a full 1 and -1; the diagonal is not scaled down to unit length.
    EXPECT_FLOAT_EQ(TouchInput::GetAxis("Horizontal"), -1.0f);
    EXPECT_TRUE(TouchInput::GetButtonDown("Fire1"));
    EXPECT_FLOAT_EQ(TouchInput::GetAxis("Mouse X"), 30 * SdlInputSource::kMouseUnitsPerPixel);
    // The vertical sign is flipped on the way: yrel of -10 reads as +10 units, so moving the mouse
    // up is positive.
    EXPECT_FLOAT_EQ(TouchInput::GetAxis("Mouse Y"), 10 * SdlInputSource::kMouseUnitsPerPixel);

    // Next frame: still held, no new edges, and the look axes are back to rest.
    Frame();
    EXPECT_TRUE(TouchInput::GetKey("W"));
    EXPECT_FALSE(TouchInput::GetKeyDown("W"));
    EXPECT_TRUE(TouchInput::GetButton("Fire1"));
    EXPECT_FLOAT_EQ(TouchInput::GetAxis("Mouse X"), 0.0f);

    source->Feed(Key(SDL_SCANCODE_W, false));
    source->Feed(Key(SDL_SCANCODE_SPACE, true));
    source->Feed(Key(SDL_SCANCODE_SPACE, false));  // a tap inside one frame
    Frame();
    EXPECT_TRUE(TouchInput::GetKeyUp("W"));
    EXPECT_FLOAT_EQ(TouchInput::GetAxis("Vertical"), 0.0f);
    // Space is already up again when the frame runs, yet its press must still show, or a quick tap
    // would be lost.
    EXPECT_TRUE(TouchInput::GetButtonDown("Jump"));
    EXPECT_TRUE(TouchInput::GetKeyDown("Space"));
}

TEST_F(SdlInputTest, LosingTheFocusReleasesEverythingHeld) {
    source->Feed(Key(SDL_SCANCODE_D, true));
    source->Feed(MouseButton(SDL_BUTTON_RIGHT, true));
    Frame();
    ASSERT_TRUE(TouchInput::GetButton("Fire2"));
    // No key-up or button-up event is fed here. The releases have to come from the source's own
    // handling of the lost focus, as in SDL's absence of them D would stay held and keep
    // Horizontal at 1.
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    source->Feed(focus);
    Frame();
    EXPECT_FALSE(TouchInput::GetKey("D"));
    EXPECT_TRUE(TouchInput::GetButtonUp("Fire2"));
    EXPECT_FLOAT_EQ(TouchInput::GetAxis("Horizontal"), 0.0f);
}

TEST_F(SdlInputTest, KitButtonsAreSentOnlyOnceRegistered) {
    source->Feed(Key(SDL_SCANCODE_R, true));
    Frame();
    EXPECT_TRUE(TouchInput::GetKey("R"));  // the key is always there
    TouchInput::RegisterButton("Reload");
    // The press came before the button existed in this engine, so it was not sent, whatever
    // an earlier test registered in its own engine.
    EXPECT_FALSE(TouchInput::GetButton("Reload"));
    // Registering does not replay a press, so the button needs a fresh one. Both events fall in
    // one frame, and the new press still gives a down edge.
    source->Feed(Key(SDL_SCANCODE_R, false));
    source->Feed(Key(SDL_SCANCODE_R, true));
    Frame();
    EXPECT_TRUE(TouchInput::GetButtonDown("Reload"));
}

}  // namespace
}  // namespace skirmish::engine
