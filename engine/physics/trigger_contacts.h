#pragma once

#include <algorithm>
#include <cstdint>
#include <set>
#include <utility>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/guard.h"
#include "engine/core/time.h"

namespace engine {

class Collider;
class Collider2D;

// Receives trigger notices on a component: when an enabled collider of its object starts or stops
// overlapping another one of its kind (2D with 2D, 3D with 3D), where at least one of the two is a trigger.
class ITriggerHandler {
 public:
  virtual ~ITriggerHandler() = default;
  virtual void OnTriggerEnter2D(Collider2D* /*other*/) {}
  virtual void OnTriggerExit2D(Collider2D* /*other*/) {}
  virtual void OnTriggerEnter(Collider* /*other*/) {}
  virtual void OnTriggerExit(Collider* /*other*/) {}
};

namespace detail {

// Calls `call(handler)` on every enabled component of an active object that implements Handler, each
// guarded. Receivers are found first, so a call may add or remove components.
template <class Handler, class F>
void NotifyHandlers(GameObject* object, const char* where, F&& call) {
  if (!object || !object->ActiveInHierarchy()) return;
  std::vector<Ref<Component>> receivers;
  for (Component* c : object->GetComponents<Component>())
    if (dynamic_cast<Handler*>(c)) receivers.emplace_back(c);
  for (const Ref<Component>& receiver : receivers)
    if (Component* c = receiver.Get(); c && c->IsActiveAndEnabled())
      Guarded(where, [&] { call(*dynamic_cast<Handler*>(c)); });
}

inline void NotifyTrigger(ITriggerHandler& handler, Collider2D* other, bool enter) {
  enter ? handler.OnTriggerEnter2D(other) : handler.OnTriggerExit2D(other);
}
inline void NotifyTrigger(ITriggerHandler& handler, Collider* other, bool enter) {
  enter ? handler.OnTriggerEnter(other) : handler.OnTriggerExit(other);
}

}  // namespace detail

// The trigger contacts among the colliders of one kind (C: Collider2D or Collider, whose WorldShape()
// answers Overlaps). Colliders join while enabled on an active object. Contacts are checked once per
// fixed step (there are no rigid bodies: every collider may touch every other, except those of one
// object). Exits come before enters; a collider that leaves (disabled, deactivated, destroyed) ends its
// contacts at once.
template <class C>
class TriggerContacts {
 public:
  void Register(C* collider) {
    const Ref<C> ref(collider);
    if (std::find(colliders_.begin(), colliders_.end(), ref) == colliders_.end()) colliders_.push_back(ref);
  }

  void Unregister(C* collider) {
    const Ref<C> ref(collider);
    std::erase_if(colliders_, [&](const Ref<C>& c) { return c == ref || !c; });
    std::vector<Contact> ended;
    std::erase_if(contacts_, [&](const Contact& contact) {
      if (contact.a != ref && contact.b != ref) return false;
      ended.push_back(contact);
      contactKeys_.erase(contact.key);
      return true;
    });
    for (const Contact& contact : ended) NotifyExit(contact);
  }

  // Live colliders in the order they were enabled.
  std::vector<C*> Colliders() const {
    std::vector<C*> live;
    for (const Ref<C>& c : colliders_)
      if (C* collider = c.Get()) live.push_back(collider);
    return live;
  }

  // The trigger pass; runs once per fixed step however many colliders ask for it.
  void FixedStep() {
    const double now = Time::State().fixedTime;
    if (now == lastFixedTime_) return;
    lastFixedTime_ = now;

    const std::vector<C*> live = Colliders();
    std::vector<decltype(live.front()->WorldShape())> shapes;
    shapes.reserve(live.size());
    for (const C* c : live) shapes.push_back(c->WorldShape());
    std::vector<Contact> current;
    std::set<Key> currentKeys;
    for (size_t i = 0; i < live.size(); ++i)
      for (size_t j = i + 1; j < live.size(); ++j) {
        if (!live[i]->IsTrigger() && !live[j]->IsTrigger()) continue;
        if (live[i]->GetGameObject() == live[j]->GetGameObject() || !shapes[i].Overlaps(shapes[j])) continue;
        current.push_back({live[i], live[j], KeyOf(*live[i], *live[j])});
        currentKeys.insert(current.back().key);
      }

    std::vector<Contact> ended, begun;
    for (const Contact& contact : contacts_)
      if (!currentKeys.contains(contact.key)) ended.push_back(contact);
    for (const Contact& contact : current)
      if (!contactKeys_.contains(contact.key)) begun.push_back(contact);
    contacts_ = std::move(current);
    contactKeys_ = std::move(currentKeys);

    for (const Contact& contact : ended) NotifyExit(contact);
    for (const Contact& contact : begun) {
      // An earlier notice may have ended this contact already.
      if (!contactKeys_.contains(contact.key)) continue;
      Notify(contact.a.Get(), contact.b.Get(), true);
      if (contactKeys_.contains(contact.key)) Notify(contact.b.Get(), contact.a.Get(), true);
    }
  }

 private:
  using Key = std::pair<uint64_t, uint64_t>;
  struct Contact {
    Ref<C> a, b;
    Key key;
  };

  static Key KeyOf(const C& a, const C& b) {
    const uint64_t ka = a.Key().Packed(), kb = b.Key().Packed();
    return {std::min(ka, kb), std::max(ka, kb)};
  }
  // Tells the handlers on `self`'s object of a contact with `other` that began or ended.
  static void Notify(C* self, C* other, bool enter) {
    if (!self) return;
    detail::NotifyHandlers<ITriggerHandler>(
        self->GetGameObject(), enter ? "trigger enter" : "trigger exit",
        [&](ITriggerHandler& h) { detail::NotifyTrigger(h, other, enter); });
  }
  static void NotifyExit(const Contact& contact) {
    Notify(contact.a.Get(), contact.b.Get(), false);
    Notify(contact.b.Get(), contact.a.Get(), false);
  }

  std::vector<Ref<C>> colliders_;
  std::vector<Contact> contacts_;
  std::set<Key> contactKeys_;
  double lastFixedTime_ = -1;
};

}  // namespace engine
