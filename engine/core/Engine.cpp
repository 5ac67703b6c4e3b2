// The frame loop in its documented order, destruction at the end of the frame, scene loads and
// the lookup of nodes by name (see Engine.h). Tear-down deletes without callbacks.
#include "engine/core/Engine.h"

#include <algorithm>
#include <typeinfo>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace engine {
namespace {
Engine* g_current = nullptr;

// Destroyed objects deleted per frame: a large subtree (a cleared canvas) goes over several
// frames instead of stalling one.
constexpr size_t kDeletedPerFrame = 4096;
// Deleted objects after which freed memory is handed back to the system, once the last of them
// is gone.
constexpr size_t kTrimAfterDeleted = 16384;

// Hands memory freed inside the allocator's heaps back to the system (glibc keeps it otherwise).
// Slow: the kernel takes the pages back one by one, so it runs on a thread of its own.
void TrimHeaps() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}
}

Engine::Engine() : previous_(g_current) {
  static uint64_t serials = 0;
  serial_ = ++serials;
  g_current = this;
  Time::time = 0.0;
  Time::deltaTime = 0.0f;
  Time::realtimeSinceStartup = 0.0;
  Time::frameCount = 0;
}

Engine::~Engine() {
  tearingDown_ = true;
  tasks_.Clear();
  // Tear-down deletes without callbacks: the run is over.
  roots_.clear();
  templates_.clear();
  assets_.clear();
  released_.clear();
  if (trimmer_.joinable()) trimmer_.join();
  g_current = previous_;
}

Engine* Engine::Current() { return g_current; }

void Engine::BeginBuild() { ++building_; }

void Engine::EndBuild() {
  if (--building_ > 0) return;
  std::vector<Ref<Node>> roots(roots_.begin(), roots_.end());
  for (const Ref<Node>& r : roots)
    if (Node* n = r.Get(); n && n->IsActiveInHierarchy()) n->PropagateActivation(true);
}

void Engine::RegisterActive(Component* c) {
  if (c->activeIndex_ >= 0) return;
  if (c->WantsUpdate()) {
    c->activeIndex_ = static_cast<int32_t>(active_.size());
    active_.push_back(c);
  }
  if (!c->started_) pendingStart_.push_back(c);
}

void Engine::UnregisterActive(Component* c) {
  if (c->activeIndex_ < 0) return;
  active_[static_cast<size_t>(c->activeIndex_)] = nullptr;
  c->activeIndex_ = -1;
}

void Engine::RunStarts() {
  // Start may enable further components; they start in the same pass.
  for (size_t i = 0; i < pendingStart_.size(); ++i) {
    Component* c = pendingStart_[i].Get();
    if (!c || c->started_ || !c->IsActiveAndEnabled() || c->destroyQueued_) continue;
    c->started_ = true;
    c->Start();
  }
  std::erase_if(pendingStart_, [](const Ref<Component>& r) {
    const Component* c = r.Get();
    return !c || c->started_;
  });
}

void Engine::RunUpdates() {
  // Compact the list (keeping order) before the pass.
  size_t w = 0;
  for (size_t r = 0; r < active_.size(); ++r)
    if (active_[r]) {
      active_[r]->activeIndex_ = static_cast<int32_t>(w);
      active_[w++] = active_[r];
    }
  active_.resize(w);
  const size_t count = active_.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = active_[i];
    if (!c || !c->started_ || c->destroyQueued_) continue;
    c->Update();
  }
}

void Engine::Frame(double deltaSeconds) {
  // 1. time and input
  ++frame_;
  Time::frameCount = frame_;
  Time::deltaTime = static_cast<float>(deltaSeconds);
  Time::time += deltaSeconds;
  Input::BeginFrame();
  // 2, 3. Start, then Update
  RunStarts();
  RunUpdates();
  // 4. tasks after update
  tasks_.RunAfterUpdate(Time::time, frame_);
  // 5. rendering
  if (renderer_) renderer_->RenderFrame();
  // 6. end-of-frame tasks
  tasks_.RunEndOfFrame(Time::time, frame_);
  // 7. destruction
  FlushDestroyed();
  DeleteReleased(kDeletedPerFrame);
  // 8. scene load
  if (scenes_.HasPendingLoad()) LoadPendingScene();
}

void Engine::QueueDestroy(Object* object) {
  if (!object || tearingDown_) return;
  // The kind is found once, here: a reset queues tens of thousands of nodes and materials.
  DestroyKind kind = DestroyKind::Asset;
  if (typeid(*object) == typeid(Node)) {
    auto* n = static_cast<Node*>(object);
    if (n->destroyQueued_) return;
    n->destroyQueued_ = true;
    kind = DestroyKind::Node;
  } else if (auto* c = dynamic_cast<Component*>(object)) {
    if (c->destroyQueued_) return;
    c->destroyQueued_ = true;
    kind = DestroyKind::Component;
  }
  destroyQueue_.push_back({Ref<Object>(object), kind});
}

void Engine::FlushDestroyed() {
  if (flushing_) return;  // called from a callback: the running flush takes what it queued
  flushing_ = true;
  if (!destroyQueue_.empty()) lateWorkFrame_ = frame_;
  // Destroy callbacks may queue more; keep going until the queue is empty.
  while (!destroyQueue_.empty()) {
    std::vector<QueuedDestroy> batch;
    batch.swap(destroyQueue_);
    for (const QueuedDestroy& q : batch) {
      Object* o = q.object.Get();
      if (!o) continue;
      if (q.kind == DestroyKind::Node) {
        DestroyNodeNow(static_cast<Node*>(o));
      } else if (q.kind == DestroyKind::Component) {
        DestroyComponentNow(static_cast<Component*>(o));
      } else if (auto it = assets_.find(o); it != assets_.end()) {
        std::unique_ptr<Object> owned = std::move(it->second);
        assets_.erase(it);
        owned->ReleaseHandle();
        released_.push_back(std::move(owned));
      }
    }
  }
  flushing_ = false;
}

void Engine::DestroyComponentNow(Component* c) {
  Node* node = c->node_;
  tasks_.StopAll(c);
  if (c->enableCalled_) {
    c->enableCalled_ = false;
    UnregisterActive(c);
    c->OnDisable();
  }
  if (c->awoken_) c->OnDestroy();
  auto& list = node->components_;
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == c; });
  if (it != list.end()) {
    list.erase(it);
    ++treeRevision_;
  }
}

namespace {

// A subtree as lists: its nodes, and their components, a node's own before its children's.
// Nothing is deleted while a flush runs (a flush called from a callback returns at once), so
// the pointers stay good while callbacks run; a callback may move or add nodes, which the
// tree revision tells.
struct SubtreeLists {
  std::vector<Node*> nodes;
  std::vector<Component*> components;
};

void Collect(Node* root, SubtreeLists& out) {
  out.nodes.clear();
  out.components.clear();
  std::vector<Node*> stack{root};
  while (!stack.empty()) {
    Node* n = stack.back();
    stack.pop_back();
    out.nodes.push_back(n);
    for (const auto& c : n->Components()) out.components.push_back(c.get());
    for (size_t i = n->GetChildCount(); i-- > 0;) {
      Node* child = n->GetChild(i);
      // The walk is bound by memory latency (a cleared canvas is tens of thousands of nodes
      // made over a long time): ask for each child's fields while its siblings are pushed.
      __builtin_prefetch(child);
      __builtin_prefetch(reinterpret_cast<const char*>(child) + 64);
      stack.push_back(child);
    }
  }
}

}  // namespace

void Engine::DestroyNodeNow(Node* node) {
  Ref<Node> ref(node);
  // The subtree is walked once, and again only after a callback changed it; its tasks are
  // stopped in one pass of the scheduler, not one per node or component. Nodes that are going
  // are not deactivated one by one: their components get their callbacks, the handles of all
  // of it are given up, and its memory is deleted over the next frames.
  auto stopTasks = [&] {
    tasks_.StopWhere([&](const TaskScheduler::Entry& e) {
      const Component* c = e.owner.Get();
      return c && c->GetNode() && c->GetNode()->IsChildOf(node);
    });
  };
  SubtreeLists sub;
  Collect(node, sub);
  uint64_t collectedAt = treeRevision_;
  if (node->IsActiveInHierarchy()) {
    stopTasks();
    for (Component* c : sub.components) {
      if (!c->enableCalled_) continue;
      // A callback may have moved the component's node out of the subtree: it stays enabled.
      if (treeRevision_ != collectedAt && !c->node_->IsChildOf(node)) continue;
      c->enableCalled_ = false;
      UnregisterActive(c);
      c->OnDisable();
    }
    if (!ref) return;
  }
  // OnDestroy for every awake component of the subtree as it is now (an OnDisable may have
  // added to it), after any OnDisable it is still owed.
  if (treeRevision_ != collectedAt) {
    Collect(node, sub);
    collectedAt = treeRevision_;
  }
  for (Component* c : sub.components) {
    UnregisterActive(c);
    if (c->enableCalled_) {
      c->enableCalled_ = false;
      c->OnDisable();
    }
    if (c->awoken_) {
      c->awoken_ = false;
      c->OnDestroy();
    }
  }
  if (!ref) return;
  stopTasks();  // and any that a callback started
  if (treeRevision_ != collectedAt) Collect(node, sub);
  for (Node* n : sub.nodes) n->ReleaseHandle();
  for (Component* c : sub.components) c->ReleaseHandle();
  released_.push_back(node->Detach());
}

void Engine::DeleteReleased(size_t budget) {
  if (released_.empty()) return;
  while (budget > 0 && !released_.empty()) {
    std::unique_ptr<Object> o = std::move(released_.back());
    released_.pop_back();
    size_t count = 1;
    if (typeid(*o) == typeid(Node)) {
      auto* n = static_cast<Node*>(o.get());
      // Its children wait for later slices; nothing reads a released node's parent.
      for (auto& k : n->children_) {
        k->parent_ = nullptr;
        released_.push_back(std::move(k));
      }
      n->children_.clear();
      count += n->components_.size();
    }
    o.reset();
    budget -= std::min(budget, count);
    deletedSinceTrim_ += count;
  }
  if (released_.empty()) {
    released_.shrink_to_fit();
    if (deletedSinceTrim_ >= kTrimAfterDeleted) {
      deletedSinceTrim_ = 0;
      trimPending_ = true;
    }
  }
}

void Engine::ReturnFreedMemory() {
  if (!trimPending_) return;
  trimPending_ = false;
  if (trimmer_.joinable()) trimmer_.join();
  trimmer_ = std::thread(TrimHeaps);
}

bool Engine::NeedsNextFrame() const {
  if (tasks_.HasFrameWaits() || tasks_.LastEndOfFrameResume() == frame_) return true;
  if (lateWorkFrame_ == frame_ || !destroyQueue_.empty() || scenes_.HasPendingLoad()) return true;
  if (!released_.empty()) return true;  // its deletion goes on over the next frames
  // Components enabled and then disabled before their Start stay listed; only those that would
  // start count.
  return std::any_of(pendingStart_.begin(), pendingStart_.end(), [](const Ref<Component>& r) {
    const Component* c = r.Get();
    return c && !c->started_ && !c->destroyQueued_ && c->IsActiveAndEnabled();
  });
}

void Engine::AdvanceIdleTime(double seconds) {
  if (seconds > 0.0) Time::time += seconds;
}

void Engine::SetPaused(bool paused) {
  std::vector<Ref<Component>> all;
  std::vector<Node*> stack;
  for (auto& r : roots_) stack.push_back(r.get());
  while (!stack.empty()) {
    Node* n = stack.back();
    stack.pop_back();
    for (auto& c : n->components_)
      if (c->awoken_) all.push_back(c.get());
    for (auto& k : n->children_) stack.push_back(k.get());
  }
  for (const Ref<Component>& r : all)
    if (Component* c = r.Get()) c->OnApplicationPause(paused);
}

void Engine::LoadSceneNow(const std::string& name) {
  if (!scenes_.HasScene(name)) {
    scenes_.LoadScene(name);  // logs the unknown name
    return;
  }
  scenes_.pending_ = name;
  LoadPendingScene();
}

void Engine::LoadPendingScene() {
  lateWorkFrame_ = frame_;
  const std::string name = scenes_.pending_;
  scenes_.pending_.clear();
  for (auto& r : roots_)
    if (!r->survivesLoads_) QueueDestroy(r.get());
  for (auto& t : templates_)
    if (!t->survivesLoads_) QueueDestroy(t.get());
  FlushDestroyed();
  scenes_.active_ = name;
  BeginBuild();
  scenes_.scenes_.at(name)(*this);
  EndBuild();
}

static Node* FindIn(Node* n, const std::string& name, bool activeOnly) {
  return n->FindInSubtree(name, activeOnly);
}

Node* Engine::FindActive(const std::string& nameOrPath) const {
  const size_t slash = nameOrPath.find('/');
  if (slash == std::string::npos) {
    for (const auto& r : roots_)
      if (Node* n = FindIn(r.get(), nameOrPath, true)) return n;
    return nullptr;
  }
  const std::string head = nameOrPath.substr(0, slash);
  const std::string tail = nameOrPath.substr(slash + 1);
  // Every node named head, in depth-first order, is a candidate ancestor.
  std::vector<Node*> stack;
  for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) stack.push_back(it->get());
  while (!stack.empty()) {
    Node* n = stack.back();
    stack.pop_back();
    if (!n->IsActiveSelf()) continue;
    if (n->GetName() == head) {
      for (size_t i = 0; i < n->GetChildCount(); ++i) {
        Node* found = nullptr;
        if (tail.find('/') == std::string::npos)
          found = FindIn(n->GetChild(i), tail, true);
        if (found) return found;
      }
    }
    for (size_t i = n->GetChildCount(); i-- > 0;) stack.push_back(n->GetChild(i));
  }
  return nullptr;
}

Node* Engine::Find(const std::string& name) const {
  for (const auto& r : roots_)
    if (Node* n = FindIn(r.get(), name, false)) return n;
  return nullptr;
}

}  // namespace engine
