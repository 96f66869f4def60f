#pragma once

#include <deque>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/component.h"
#include "platform/core/instance_policy.h"
#include "platform/core/object_template.h"
#include "platform/core/ref.h"

namespace skirmish {

namespace engine {
class GameObject;
}

// Hands out floating labels (damage numbers, score texts) from fixed sets made when the scene
// starts, so a fight creates and destroys nothing. Objects are reused in strict rotation: with n
// copies the (n + 1)-th request takes back the first, even if it is still showing.
class K_ObjectPooler : public engine::Component {
public:
    struct Pool {
        std::string tag;
        engine::ObjectTemplate prefab;
        int size = 0;
    };

    // The last pooler created wins. Belongs to the current engine (see GameManager).
    static constexpr engine::InstancePolicy instancePolicy =
        engine::InstancePolicy::LastCreatedWins;
    static engine::Ref<K_ObjectPooler>& instance();

    // Built before the first frame from _pools.
    std::map<std::string, std::deque<engine::Ref<engine::GameObject>>, std::less<>> poolDictionary;
    std::vector<Pool> _pools;

    void Awake() override;
    void Start() override;

    // The next object of pool `s`, activated and placed. A tag without a pool, an empty pool or
    // a request before the pools are built is a scene set-up error: it is logged, naming the
    // tag, and gives no object, which callers treat as "no label".
    engine::GameObject* SpawnFromPool(std::string_view s, const glm::vec3& position,
                                      const glm::quat& rotation);

private:
    bool built_ = false;
};

}  // namespace skirmish
