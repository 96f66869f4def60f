/*
 * Builds fixed sets of inactive copies, one queue per tag, and hands them out in rotation instead
 * of creating objects on demand. Awake claims the class-wide instance, Start fills the queues, and
 * SpawnFromPool serves requests only once Start has finished. Callers do not give copies back:
 * each one returns to the end of its queue as it is handed out, so a copy may be reused while
 * still showing. Failures are logged and answered with null, which callers have to check.
 */
#include "combat/k_object_pooler.h"

#include <string>

#include "platform/core/class_wide.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"

namespace skirmish {

namespace {

// The pooler's class-wide instance, one per engine.
using Pooler = engine::ClassWide<K_ObjectPooler>;

}  // namespace

engine::Ref<K_ObjectPooler>& K_ObjectPooler::instance() {
    return Pooler::instance();
}

void K_ObjectPooler::Awake() {
    Pooler::Claim(*this);
}

void K_ObjectPooler::Start() {
    poolDictionary.clear();
    for (const Pool& pool : _pools) {
        if (poolDictionary.contains(pool.tag)) {
            engine::Log::Warning("K_ObjectPooler on '" + gameObject().name() +
                                 "': a second pool is tagged \"" + pool.tag +
                                 "\"; it is ignored and the first one is used");
            continue;
        }
        if (!pool.prefab && pool.size > 0) {
            engine::Log::Warning("K_ObjectPooler on '" + gameObject().name() + "': pool \"" +
                                 pool.tag + "\" has no prefab, so it stays empty");
        }
        // The queue is created even without a prefab, so a later request reports an empty pool and
        // not an unknown tag. It also makes a second pool with the same tag count as a duplicate.
        auto& queue = poolDictionary[pool.tag];
        if (!pool.prefab) {
            continue;
        }
        for (int i = 0; i < pool.size; ++i) {
            engine::GameObject* copy = engine::Instantiate(pool.prefab);
            if (!copy) {
                engine::Log::Warning("K_ObjectPooler on '" + gameObject().name() + "': pool \"" +
                                     pool.tag + "\" could not make its copies, so it stays empty");
                break;  // the same template would fail the same way for every copy
            }
            // Copies wait switched off until SpawnFromPool activates them.
            copy->SetActive(false);
            queue.emplace_back(copy);
        }
    }
    // Set even when some pools stayed empty; it says only that Start has run through the list.
    built_ = true;
}

engine::GameObject* K_ObjectPooler::SpawnFromPool(std::string_view s, const glm::vec3& position,
                                                  const glm::quat& rotation) {
    const std::string tag(s);
    if (!built_) {
        engine::Log::Warning("K_ObjectPooler: \"" + tag +
                             "\" was requested before the pools were built (before the "
                             "pooler's first frame); no object is given");
        return nullptr;
    }
    auto found = poolDictionary.find(s);
    if (found == poolDictionary.end()) {
        engine::Log::Warning("K_ObjectPooler: there is no pool tagged \"" + tag +
                             "\"; add one to the pooler's _pools");
        return nullptr;
    }
    auto& queue = found->second;
    // Copies destroyed behind the pool's back (a scene unload, a stray Destroy) are dropped.
    while (!queue.empty() && !queue.front()) {
        queue.pop_front();
    }
    if (queue.empty()) {
        engine::Log::Warning("K_ObjectPooler: pool \"" + tag +
                             "\" has no objects; give it a prefab and a size of at least 1");
        return nullptr;
    }
    engine::Ref<engine::GameObject> next = queue.front();
    queue.pop_front();
    next->SetActive(true);
    next->transform().SetPositionAndRotation(position, rotation);
    // The queue works as a ring: with three copies, the fourth request gets the first copy again,
    // moved to the new place even if its earlier user still holds it.
    queue.push_back(next);
    return next.get();
}

}  // namespace skirmish
