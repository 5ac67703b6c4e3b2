// Object: the base of everything the engine hands out by handle (nodes, components, assets),
// and Ref<T>, the handle. A Ref is an index and a generation into one slot table; once its target
// is deleted the slot's generation moves on and every Ref to it reads as empty.
// Objects are not reference counted: a parent owns its children, the asset cache owns assets.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

namespace engine {

class Object {
 public:
  Object();
  Object(const Object&);  // a copy is a new object with a new handle
  Object& operator=(const Object&) { return *this; }
  virtual ~Object();

  uint32_t GetSlot() const { return slot_; }
  uint32_t GetGeneration() const { return generation_; }
  // A number unique to this object for the whole run.
  uint64_t GetInstanceId() const { return (static_cast<uint64_t>(generation_) << 32) | slot_; }

  // Looks up a live object by handle; null when it has been deleted.
  static Object* Lookup(uint32_t slot, uint32_t generation);
  // Queues the destruction of a node, component or asset; it takes effect at the end of the
  // frame (see Engine::FlushDestroyed). Destroying something already queued does nothing.
  static void Destroy(Object* object);
  // Number of live objects, for leak checks in tests.
  static size_t LiveCount();

 private:
  friend class Engine;
  // Gives the handle up before the object is deleted: every Ref to it reads as empty from now
  // on and it no longer counts as live; the deletion later leaves the slot alone. The engine
  // does this to destroyed nodes, whose memory it deletes a slice per frame.
  void ReleaseHandle();

  uint32_t slot_ = 0;
  uint32_t generation_ = 0;  // 0 once the handle is given up
};

// A handle that reads as empty once its target is deleted. Never hold raw pointers across frames.
template <typename T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) {  // NOLINT: implicit by design, like a pointer
    if (target) {
      slot_ = target->GetSlot();
      generation_ = target->GetGeneration();
    }
  }
  template <typename U>
    requires std::is_base_of_v<T, U>
  Ref(const Ref<U>& other) : Ref(other.Get()) {}
  template <typename U>
    requires std::is_base_of_v<T, U>
  Ref(const std::unique_ptr<U>& owner) : Ref(owner.get()) {}

  T* Get() const {
    if (generation_ == 0) return nullptr;
    return static_cast<T*>(Object::Lookup(slot_, generation_));
  }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool IsEmpty() const { return Get() == nullptr; }
  bool operator==(const Ref& o) const { return Get() == o.Get(); }
  bool operator==(const T* p) const { return Get() == p; }
  void Reset() { slot_ = 0; generation_ = 0; }

 private:
  uint32_t slot_ = 0;
  uint32_t generation_ = 0;  // 0 never names a live object
};

}  // namespace engine
