/*
 * Builds a small playable world for tests of walking, looking, shooting and the view model. The
 * constructor wires a body, a child eye and their components together. A test then places the
 * player, adds weapons, and queues buttons and axes on the input source. Queued input takes effect
 * only as frames run, so results are read after Seconds or a tick. The component pointers do not
 * own what they point to.
 */
#pragma once

#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/input/scripted_input_source.h"
#include "platform/input/touch_input.h"
#include "platform/kit/first_person_player.h"
#include "platform/kit/kit_mouse_look.h"
#include "platform/kit/kit_walker.h"
#include "platform/kit/kit_weapon.h"
#include "platform/kit/kit_weapon_effects.h"
#include "platform/kit/player_weapon_set.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/rigidbody.h"

namespace skirmish::engine::testing {

// A floor and a kit player standing on it, fed by a scripted input source.
struct KitPlayerScene {
    KitPlayerScene() : scene(engine.CreateLiveScene("kit")) {
        // One metre thick and centred at -0.5, the floor has its top at y 0, so a feet height of 0
        // means standing on it.
        Box("Floor", {0, -0.5f, 0}, {60, 1, 60});
        input = std::make_shared<ScriptedInputSource>();
        TouchInput::AddSource(input);

        GameObject* body = scene.CreateObject("Player");
        body->SetLayer(layers::kPlayer);
        body->SetTag("Player");
        // Centred at half its 1.8 m height, the capsule ends at the object's origin. That is why
        // feet() can return the plain position.
        body->AddComponent<CapsuleCollider>(0.35f, 1.8f, glm::vec3(0, 0.9f, 0));
        body->AddComponent<Rigidbody>()->SetKinematic(true);
        GameObject* eye = scene.CreateObject("Camera", &body->transform());
        walker = body->AddComponent<KitWalker>();
        look = body->AddComponent<KitMouseLook>();
        look->cameraPivot = eye;
        effects = scene.CreateObject("Effects")->AddComponent<KitWeaponEffects>();
        weapons = eye->AddComponent<PlayerWeaponSet>();
        weapons->aimOrigin = eye;
        weapons->effects = effects;
        weapons->switchTime = 0.1f;
        player = body->AddComponent<FirstPersonPlayer>();
        player->playerCamera = eye;
    }

    GameObject* Box(const std::string& name, const glm::vec3& position, const glm::vec3& size,
                    const std::string& tag = "Untagged", int layer = 0) {
        GameObject* o = scene.CreateObject(name);
        o->transform().SetPosition(position);
        o->SetTag(tag);
        o->SetLayer(layer);
        o->AddComponent<BoxCollider>(size);
        return o;
    }

    KitWeapon* AddWeapon(KitWeaponDefinition definition) {
        // The name is read here, before the definition is moved into the weapon on the next line.
        GameObject* o = scene.CreateObject(definition.name, &weapons->transform());
        auto* weapon = o->AddComponent<KitWeapon>(std::move(definition));
        weapon->haveWeapon = true;
        // The place in this list is the id SelectWeapon takes: the first weapon added is 0, the
        // next 1.
        weapons->weapons.push_back(weapon);
        return weapon;
    }
    static KitWeaponDefinition Rifle() {
        KitWeaponDefinition d;
        d.name = "Rifle";
        d.damage = 25.0f;
        d.fireInterval = 0.1f;
        d.magazine = 5;
        // Not a multiple of the magazine: the first full reload takes 5 and leaves 2, so the
        // second cannot fill it.
        d.reserve = 7;
        d.reloadTime = 1.0f;
        d.spreadHip = 0.0f;
        d.spreadAimed = 0.0f;
        d.range = 100.0f;
        d.zoomFov = 40.0f;
        return d;
    }

    glm::vec3 feet() const { return player->transform().position(); }
    void Place(const glm::vec3& at, float yaw = 0.0f) {
        player->transform().SetPosition(at);
        // Pitch goes back to 0, so the player looks level whatever the view was before.
        look->SetView(yaw, 0.0f);
    }
    // Frames run at 60 a second. Adding 0.5 rounds to the nearest count, so 0.45 s gives 27 frames
    // and a product just under a whole number loses none.
    void Seconds(double s) { engine.RunFrames(static_cast<int>(s * 60.0 + 0.5)); }

    // Must stay declared before scene, which is bound to what this engine creates.
    Engine engine;
    Scene& scene;
    std::shared_ptr<ScriptedInputSource> input;
    FirstPersonPlayer* player = nullptr;
    KitWalker* walker = nullptr;
    KitMouseLook* look = nullptr;
    PlayerWeaponSet* weapons = nullptr;
    KitWeaponEffects* effects = nullptr;
};

}  // namespace skirmish::engine::testing
