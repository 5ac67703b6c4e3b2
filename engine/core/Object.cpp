// The slot table behind Ref<T>. Single-threaded, like the rest of the app-facing engine.
#include "engine/core/Object.h"

#include <vector>

#include "engine/core/Engine.h"

namespace engine {
namespace {

struct Slot {
  Object* object = nullptr;
  uint32_t generation = 1;
};

struct SlotTable {
  std::vector<Slot> slots;
  std::vector<uint32_t> freeList;
  size_t live = 0;
};

SlotTable& Table() {
  // Built on first use, so even objects constructed during static initialization find a table.
  static SlotTable table;
  return table;
}

}  // namespace

Object::Object() {
  SlotTable& t = Table();
  if (t.freeList.empty()) {
    t.slots.push_back({});
    slot_ = static_cast<uint32_t>(t.slots.size() - 1);
  } else {
    slot_ = t.freeList.back();
    t.freeList.pop_back();
  }
  t.slots[slot_].object = this;
  generation_ = t.slots[slot_].generation;
  ++t.live;
}

Object::Object(const Object&) : Object() {}

Object::~Object() { ReleaseHandle(); }

void Object::ReleaseHandle() {
  // The destructor comes through here again after an early release; without this test the slot
  // would enter the free list twice and be shared by two objects.
  if (generation_ == 0) return;
  SlotTable& t = Table();
  Slot& s = t.slots[slot_];
  s.object = nullptr;
  // A Ref holding slot 5, generation 1 stops matching once the slot moves to 2, even after reuse.
  // Wrap-around skips 0, which marks an empty handle.
  if (++s.generation == 0) s.generation = 1;
  t.freeList.push_back(slot_);
  --t.live;
  generation_ = 0;
}

Object* Object::Lookup(uint32_t slot, uint32_t generation) {
  const SlotTable& t = Table();
  if (slot >= t.slots.size()) return nullptr;
  const Slot& s = t.slots[slot];
  return s.generation == generation ? s.object : nullptr;
}

void Object::Destroy(Object* object) {
  if (object && Engine::Current()) Engine::Current()->QueueDestroy(object);
}

size_t Object::LiveCount() { return Table().live; }

}  // namespace engine
