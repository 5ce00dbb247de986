/*
 * Maps object keys to live pointers through a table of generation-counted slots. Constructing an
 * Object takes a slot and destroying it frees the slot for reuse, both under the table's lock.
 * Resolve takes no lock; it follows the chunk pointer and compares generations, so a key from an
 * earlier occupant reads as null.
 */
#include "engine/core/object.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <vector>

#include "engine/core/component_type.h"

namespace engine {

namespace {

std::atomic<int> nextInstanceId{1};

struct Slot {
  std::atomic<Object*> object{nullptr};
  std::atomic<uint32_t> generation{0};
};

// The low 12 bits of an index pick the slot and the rest pick the chunk: index 5000 is slot 904 of
// chunk 1.
constexpr uint32_t kChunkBits = 12;
constexpr uint32_t kChunkSlots = uint32_t{1} << kChunkBits;
constexpr uint32_t kMaxChunks = uint32_t{1} << 12;  // 16 million objects at once

// Never destroyed: objects held by other statics (resource stores, singletons) unregister during exit,
// in whatever order the statics go.
struct Table {
  std::mutex lock;
  std::atomic<Slot*> chunks[kMaxChunks] = {};
  uint32_t used = 0;  // slots ever handed out
  std::vector<uint32_t> free;
};

Table& GetTable() {
  static auto* table = new Table;
  return *table;
}

Slot* Find(const Table& table, uint32_t index) {
  // Acquire pairs with the release store in Register, so a reader that sees the chunk also sees
  // its slots constructed.
  Slot* chunk = table.chunks[index >> kChunkBits].load(std::memory_order_acquire);
  return chunk ? &chunk[index & (kChunkSlots - 1)] : nullptr;
}

}  // namespace

ObjectKey ObjectTable::Register(Object* object) {
  Table& table = GetTable();
  const std::lock_guard held(table.lock);
  uint32_t index;
  if (!table.free.empty()) {
    index = table.free.back();
    table.free.pop_back();
  } else {
    if (table.used == kChunkSlots * kMaxChunks) {
      std::fputs("The object table is full\n", stderr);
      std::abort();
    }
    index = table.used++;
    // True for the first index of each chunk, which is when the chunk gets allocated.
    if ((index & (kChunkSlots - 1)) == 0)
      table.chunks[index >> kChunkBits].store(new Slot[kChunkSlots], std::memory_order_release);
  }
  Slot& slot = *Find(table, index);
  uint32_t generation = slot.generation.load(std::memory_order_relaxed) + 1;
  // After wrapping round, 0 is skipped because it marks the null key.
  if (generation == 0) generation = 1;
  slot.object.store(object, std::memory_order_relaxed);
  slot.generation.store(generation, std::memory_order_relaxed);
  return {index, generation};
}

void ObjectTable::Unregister(ObjectKey key) {
  if (!key || key.index >= kChunkSlots * kMaxChunks) return;
  Table& table = GetTable();
  const std::lock_guard held(table.lock);
  Slot* slot = Find(table, key.index);
  // A stale or repeated key stops here; otherwise the index could enter the free list twice and be
  // given to two objects.
  if (!slot || slot->generation.load(std::memory_order_relaxed) != key.generation ||
      slot->object.load(std::memory_order_relaxed) == nullptr)
    return;
  // The generation stays as it is until Register raises it on reuse. Until then old keys match but
  // find a null pointer.
  slot->object.store(nullptr, std::memory_order_relaxed);
  table.free.push_back(key.index);
}

Object* ObjectTable::Resolve(ObjectKey key) {
  if (!key || key.index >= kChunkSlots * kMaxChunks) return nullptr;
  const Slot* slot = Find(GetTable(), key.index);
  if (!slot || slot->generation.load(std::memory_order_relaxed) != key.generation) return nullptr;
  return slot->object.load(std::memory_order_relaxed);
}

size_t ObjectTable::LiveCount() {
  Table& table = GetTable();
  const std::lock_guard held(table.lock);
  return table.used - table.free.size();
}

Object::Object() : instanceId_(nextInstanceId++), key_(ObjectTable::Register(this)) {}

// Only the name is copied. The new object gets its own id and slot, so handles to the original do
// not reach it.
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
  // With a null key, the destructor's later Unregister does nothing.
  key_ = {};
}

}  // namespace engine
