/*
 * Turns Bullet's contact points into trigger and collision callbacks. DeliverContacts gathers the
 * pairs touching now, compares them with state.touching, queues the differences as events and then
 * calls the components, recording new pairs as it goes. When a collider leaves the world,
 * ForgetPairs clears its pairs and answers who must hear of it, and DeliverTriggerExits tells
 * them. Handlers may change the world in the middle of a delivery, so events hold Refs and the
 * receiving side is checked again before it is told.
 */
#include "platform/physics/physics_contacts.h"

#include <algorithm>
#include <map>

#include "platform/core/game_object.h"
#include "platform/physics/collision.h"

namespace skirmish::engine::physics_detail {

namespace {

// Bodies resting on each other hover within a few millimetres; triggers count only a real
// overlap.
constexpr float kTouchingDistance = 0.01f;

// One pair's contact in this step, merged from all its accepted manifold points.
struct Touch {
    ColliderSlot* a = nullptr;  // the one that joined first
    ColliderSlot* b = nullptr;
    bool trigger = false;
    // As seen from a; gathered only for a collision that may begin now (a pair already
    // touching, or a trigger pair, never reads them).
    bool wantsContacts = false;
    std::vector<ContactPoint> contacts;
    glm::vec3 relativeVelocity{0.0f};    // b's velocity minus a's
};

// The order of the values is the tie-break in DeliverContacts' sort: for one pair, an exit comes
// before an enter.
enum class EventKind { TriggerExit, TriggerEnter, CollisionEnter };

// A callback waiting its turn. The colliders are held by Ref because handlers of earlier events
// may destroy them.
struct Event {
    PairKey key;
    EventKind kind;
    Ref<Collider> a;
    Ref<Collider> b;
    Touch touch;
    bool aHeard = false;  // exits: which sides heard the enter
    bool bHeard = false;
};

bool IsDynamic(const ColliderSlot& slot) {
    return slot.attached && !slot.attached->rigidbody->isKinematic();
}

// A kinematic character against a static wall passes as a trigger pair but not as a collision
// pair. Recorded pairs are tested again after each step, so a change of body or of its kinematic
// flag can end them.
bool Eligible(const ColliderSlot& a, const ColliderSlot& b, bool trigger) {
    if (a.attached && a.attached == b.attached) {
        return false;  // parts of one body
    }
    if (trigger) {
        return a.attached || b.attached;
    }
    return IsDynamic(a) || IsDynamic(b);
}

// The velocity stored before the step: by the time contacts are read, the solver has already
// changed the body's current one.
glm::vec3 VelocityOf(const ColliderSlot& slot) {
    return slot.attached ? slot.attached->preStepVelocity : glm::vec3(0.0f);
}

bool InWorld(const Ref<Collider>& c) {
    return c && c->isInWorld();
}

// Runs `hook` on every active component that hears about the collider: those of its object and,
// when the body sits on another object, those of the body's object.
template <typename Hook>
void ForEachReceiver(const Collider& collider, Hook hook) {
    // Copied into Refs before any hook runs, since a hook may add or destroy components and upset
    // a walk over the live list.
    std::vector<Ref<Component>> receivers;
    auto collect = [&receivers](const GameObject& object) {
        for (const auto& component : object.components()) {
            receivers.emplace_back(component.get());
        }
    };
    collect(collider.gameObject());
    // Without the comparison, components on the body's own object would be called twice.
    if (const Rigidbody* rb = collider.attachedRigidbody();
        rb && &rb->gameObject() != &collider.gameObject()) {
        collect(rb->gameObject());
    }
    for (const Ref<Component>& ref : receivers) {
        // Tested just before the call, so a component that an earlier hook disabled or destroyed
        // is skipped.
        if (Component* c = ref.get(); c && c->isActiveAndEnabled()) {
            // An exception is reported on the component that threw it, and the remaining receivers
            // still get their call.
            try {
                hook(*c);
            } catch (...) {
                c->ReportHookFailure("contact callback", std::current_exception());
            }
        }
    }
}

// Builds one side's view. The touch is stored as seen from a, so b's view flips normals and
// velocity: with a moving at 1 and b at 3 along X, a reads +2 and b reads -2.
Collision CollisionFor(const Touch& touch, bool forA) {
    const ColliderSlot& self = forA ? *touch.a : *touch.b;
    const ColliderSlot& other = forA ? *touch.b : *touch.a;
    Collision collision;
    collision.collider = other.collider;
    collision.rigidbody = other.attached ? other.attached->rigidbody : nullptr;
    collision.relativeVelocity = forA ? touch.relativeVelocity : -touch.relativeVelocity;
    for (ContactPoint p : touch.contacts) {
        if (!forA) {
            p.normal = -p.normal;
        }
        p.thisCollider = self.collider;
        p.otherCollider = other.collider;
        collision.contacts.push_back(p);
    }
    return collision;
}

// Pairs are resolved per point, not per manifold, because one manifold of a compound body can hold
// points of several child colliders.
std::map<PairKey, Touch> GatherTouches(WorldState& state) {
    std::map<PairKey, Touch> touches;
    const int manifolds = state.dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = state.dispatcher.getManifoldByIndexInternal(i);
        for (int j = 0; j < m->getNumContacts(); ++j) {
            const btManifoldPoint& point = m->getContactPoint(j);
            ColliderSlot* a = ResolveCollider(m->getBody0(), point.m_index0);
            ColliderSlot* b = ResolveCollider(m->getBody1(), point.m_index1);
            if (!a || !b || a == b) {
                continue;
            }
            const bool trigger = a->collider->isTrigger() || b->collider->isTrigger();
            // A solid pair at 0.005 still counts as touching, one at 0.02 does not. Without the
            // margin, a resting body that hovers slightly would lose its record and get
            // OnCollisionEnter again.
            if (point.getDistance() > (trigger ? 0.0f : kTouchingDistance)) {
                continue;
            }
            // Bullet's normal points from body1 towards body0.
            glm::vec3 normal = ToGlm(point.m_normalWorldOnB);
            // One pair must give one key whichever way round Bullet lists it: join numbers 7 and 3
            // become {3, 7}. The normal turns with the swap so that it still points towards a.
            if (a->seq > b->seq) {
                std::swap(a, b);
                normal = -normal;
            }
            const PairKey key{a->seq, b->seq};
            auto [entry, fresh] = touches.try_emplace(key);
            Touch& touch = entry->second;
            // Decided at the pair's first accepted point and reused for its later ones.
            if (fresh) {
                const auto known = state.touching.find(key);
                touch.wantsContacts = !trigger && (known == state.touching.end() ||
                                                   known->second.trigger != trigger);
            }
            touch.a = a;
            touch.b = b;
            touch.trigger = trigger;
            touch.relativeVelocity = VelocityOf(*b) - VelocityOf(*a);
            if (!touch.wantsContacts) {
                continue;
            }
            ContactPoint contact;
            // Halfway between the two surfaces, so both sides can be given the same point.
            contact.point =
                (ToGlm(point.getPositionWorldOnA()) + ToGlm(point.getPositionWorldOnB())) * 0.5f;
            contact.normal = normal;
            contact.separation = point.getDistance();
            touch.contacts.push_back(contact);
        }
    }
    return touches;
}

}  // namespace

// All events are collected before the first handler runs, so handlers cannot disturb the walks
// over `touches` and state.touching. The end of a collision only drops its record; no callback is
// sent for it.
void DeliverContacts(WorldState& state) {
    std::map<PairKey, Touch> touches = GatherTouches(state);
    std::vector<Event> events;
    // The pairs that go on touching stay recorded; the others leave (triggers say so).
    for (auto it = state.touching.begin(); it != state.touching.end();) {
        const auto& [key, record] = *it;
        auto found = touches.find(key);
        // Touching alone does not keep a pair: a collision whose only dynamic body has turned
        // kinematic is dropped here too.
        if (found != touches.end() &&
            Eligible(*found->second.a, *found->second.b, record.trigger)) {
            ++it;
            continue;
        }
        // This reads the recorded slots even though the pair has parted, so ForgetPairs must run
        // before a slot is freed.
        if (record.trigger) {
            events.push_back(Event{key,
                                   EventKind::TriggerExit,
                                   record.a->ref,
                                   record.b->ref,
                                   {},
                                   record.aHeard,
                                   record.bHeard});
        }
        it = state.touching.erase(it);
    }
    for (auto& [key, touch] : touches) {
        if (state.touching.count(key) || !Eligible(*touch.a, *touch.b, touch.trigger)) {
            continue;
        }
        const EventKind kind = touch.trigger ? EventKind::TriggerEnter : EventKind::CollisionEnter;
        events.push_back(Event{key, kind, touch.a->ref, touch.b->ref, std::move(touch)});
    }
    // Sorting by key makes the call order independent of Bullet's manifold order: {1, 9} comes
    // before {2, 3}.
    std::stable_sort(events.begin(), events.end(), [](const Event& x, const Event& y) {
        return x.key != y.key ? x.key < y.key : x.kind < y.kind;
    });

    // Handlers may switch colliders off, even their own. The pair is recorded before anyone
    // hears of it and each side is marked as it is told, so an exit (at the end of the contact
    // or when the other side leaves the world) reaches exactly the sides that heard the enter.
    for (Event& e : events) {
        if (e.kind == EventKind::TriggerExit) {
            // The other collider is handed over by reference, so it must still exist, but it need
            // not be in the world any more.
            if (e.aHeard && InWorld(e.a) && e.b) {
                ForEachReceiver(*e.a, [&](Component& c) { c.OnTriggerExit(*e.b); });
            }
            if (e.bHeard && InWorld(e.b) && e.a) {
                ForEachReceiver(*e.b, [&](Component& c) { c.OnTriggerExit(*e.a); });
            }
            continue;
        }
        // An earlier handler may have removed either collider; the pair is then neither recorded
        // nor announced.
        if (!InWorld(e.a) || !InWorld(e.b)) {
            continue;
        }
        const bool trigger = e.kind == EventKind::TriggerEnter;
        // Only a is marked at first. If a's handler switches a off, ForgetPairs finds bHeard false
        // and b gets no exit for an enter it never heard.
        state.touching[e.key] =
            PairRecord{Access::Slot(*e.a), Access::Slot(*e.b), trigger, true, false};
        Collision forA;
        Collision forB;
        // Both views are built before this pair's handlers run, since a handler may remove a
        // collider whose slot they read.
        if (!trigger) {
            forA = CollisionFor(e.touch, true);
            forB = CollisionFor(e.touch, false);
        }
        if (trigger) {
            ForEachReceiver(*e.a, [&](Component& c) { c.OnTriggerEnter(*e.b); });
        } else {
            ForEachReceiver(*e.a, [&](Component& c) { c.OnCollisionEnter(forA); });
        }
        // Looked up afresh because a's handlers may have erased the record. InWorld alone would
        // miss a collider that left and joined again in the meantime.
        auto record = state.touching.find(e.key);
        if (record == state.touching.end() || !InWorld(e.a) || !InWorld(e.b)) {
            continue;
        }
        record->second.bHeard = true;
        if (trigger) {
            ForEachReceiver(*e.b, [&](Component& c) { c.OnTriggerEnter(*e.a); });
        } else {
            ForEachReceiver(*e.b, [&](Component& c) { c.OnCollisionEnter(forB); });
        }
    }
}

// Answers the partners instead of calling them, so no handler runs while state.touching is being
// walked. Collision pairs go silently, as do trigger pairs whose partner has not heard the enter.
std::vector<Ref<Collider>> ForgetPairs(WorldState& state, const ColliderSlot& slot) {
    std::vector<Ref<Collider>> partners;
    for (auto it = state.touching.begin(); it != state.touching.end();) {
        const PairRecord& record = it->second;
        if (record.a != &slot && record.b != &slot) {
            ++it;
            continue;
        }
        const bool partnerHeard = record.a == &slot ? record.bHeard : record.aHeard;
        if (record.trigger && partnerHeard) {
            partners.push_back((record.a == &slot ? record.b : record.a)->ref);
        }
        it = state.touching.erase(it);
    }
    return partners;
}

// Each partner is tested at its turn, as an earlier handler may have taken it out. `left` goes to
// every handler by reference and must outlive the loop.
void DeliverTriggerExits(const std::vector<Ref<Collider>>& partners, Collider& left) {
    for (const Ref<Collider>& partner : partners) {
        if (InWorld(partner)) {
            ForEachReceiver(*partner, [&](Component& c) { c.OnTriggerExit(left); });
        }
    }
}

}  // namespace skirmish::engine::physics_detail
