// The frame loop in its documented order, destruction at the end of the frame, scene loads and
// the lookup of nodes by name (see Engine.h). Tear-down deletes without callbacks.
#include "engine/core/Engine.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace engine {
namespace {
Engine* g_current = nullptr;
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
  // 8. scene load
  if (scenes_.HasPendingLoad()) LoadPendingScene();
}

void Engine::QueueDestroy(Object* object) {
  if (!object || tearingDown_) return;
  if (auto* n = dynamic_cast<Node*>(object)) {
    if (n->destroyQueued_) return;
    n->destroyQueued_ = true;
  } else if (auto* c = dynamic_cast<Component*>(object)) {
    if (c->destroyQueued_) return;
    c->destroyQueued_ = true;
  }
  destroyQueue_.push_back(Ref<Object>(object));
}

void Engine::FlushDestroyed() {
  // Destroy callbacks may queue more; keep going until the queue is empty.
  while (!destroyQueue_.empty()) {
    std::vector<Ref<Object>> batch;
    batch.swap(destroyQueue_);
    for (const Ref<Object>& ref : batch) {
      Object* o = ref.Get();
      if (!o) continue;
      if (auto* n = dynamic_cast<Node*>(o)) {
        DestroyNodeNow(n);
      } else if (auto* c = dynamic_cast<Component*>(o)) {
        DestroyComponentNow(c);
      } else {
        assets_.erase(o);
      }
    }
  }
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
  if (it != list.end()) list.erase(it);
}

void Engine::DestroyNodeNow(Node* node) {
  Ref<Node> ref(node);
  if (node->IsActiveInHierarchy()) node->PropagateActivation(false);
  if (!ref) return;
  // OnDestroy for every awake component of the subtree, children first.
  std::vector<Ref<Component>> awake;
  std::vector<Node*> stack{node};
  while (!stack.empty()) {
    Node* n = stack.back();
    stack.pop_back();
    for (auto& c : n->components_) awake.push_back(c.get());
    for (auto& k : n->children_) stack.push_back(k.get());
  }
  for (const Ref<Component>& r : awake) {
    Component* c = r.Get();
    if (!c) continue;
    tasks_.StopAll(c);
    UnregisterActive(c);
    if (c->awoken_) {
      c->awoken_ = false;
      c->OnDestroy();
    }
  }
  if (!ref) return;
  std::unique_ptr<Node> owned = node->Detach();
  owned.reset();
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
