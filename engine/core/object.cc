#include "engine/core/object.h"

#include "engine/core/component_type.h"

namespace engine {

namespace {
int nextInstanceId = 1;
}

// Never destroyed: objects held by other statics (resource stores, singletons) unregister during exit, in
// whatever order the statics go.
std::vector<ObjectTable::Slot>& ObjectTable::Slots() {
  static auto* slots = new std::vector<Slot>;
  return *slots;
}

std::vector<uint32_t>& ObjectTable::FreeSlots() {
  static auto* free = new std::vector<uint32_t>;
  return *free;
}

ObjectKey ObjectTable::Register(Object* object) {
  auto& slots = Slots();
  auto& free = FreeSlots();
  uint32_t index;
  if (!free.empty()) {
    index = free.back();
    free.pop_back();
  } else {
    index = static_cast<uint32_t>(slots.size());
    slots.push_back({});
  }
  Slot& slot = slots[index];
  slot.object = object;
  if (++slot.generation == 0) slot.generation = 1;
  return {index, slot.generation};
}

void ObjectTable::Unregister(ObjectKey key) {
  auto& slots = Slots();
  if (!key || key.index >= slots.size()) return;
  Slot& slot = slots[key.index];
  if (slot.generation != key.generation || slot.object == nullptr) return;
  slot.object = nullptr;
  FreeSlots().push_back(key.index);
}

Object* ObjectTable::Resolve(ObjectKey key) {
  const auto& slots = Slots();
  if (!key || key.index >= slots.size()) return nullptr;
  const Slot& slot = slots[key.index];
  return slot.generation == key.generation ? slot.object : nullptr;
}

size_t ObjectTable::LiveCount() {
  return Slots().size() - FreeSlots().size();
}

Object::Object() : instanceId_(nextInstanceId++), key_(ObjectTable::Register(this)) {}

Object::Object(const Object& other)
    : name_(other.name_), instanceId_(nextInstanceId++), key_(ObjectTable::Register(this)) {}

Object::~Object() {
  ObjectTable::Unregister(key_);
}

std::string Object::ToString() const {
  return name_ + " (" + ShortTypeName(typeid(*this)) + ")";
}

void Object::InvalidateHandles() {
  ObjectTable::Unregister(key_);
  key_ = {};
}

}  // namespace engine
