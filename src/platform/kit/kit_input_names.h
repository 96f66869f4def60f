#pragma once

namespace skirmish::engine::kit_input {

// The TouchInput names the kit reads. The desktop keyboard, the on-screen controls and the
// autopilot all feed these, so the player behaves the same whoever is playing.
inline constexpr const char* kMoveX = "Horizontal";  // -1 left .. 1 right
inline constexpr const char* kMoveY = "Vertical";    // -1 back .. 1 forward
inline constexpr const char* kLookX = "Mouse X";     // turn, in look units this frame
inline constexpr const char* kLookY = "Mouse Y";     // positive looks up
inline constexpr const char* kFire = "Fire1";
inline constexpr const char* kAim = "Fire2";  // held: aim down the sights
inline constexpr const char* kJump = "Jump";
inline constexpr const char* kRun = "Fire3";
// Buttons the kit registers when a player is created.
inline constexpr const char* kReload = "Reload";
inline constexpr const char* kCrouch = "Crouch";    // held
inline constexpr const char* kGrenade = "Grenade";  // throws one grenade
inline constexpr const char* kMedikit = "Medikit";  // the HUD's medikit control
inline constexpr const char* kNextWeapon = "NextWeapon";

// Registers the kit's own buttons with TouchInput (idempotent).
void RegisterKitInput();

}  // namespace skirmish::engine::kit_input
