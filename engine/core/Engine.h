// Engine: owns the root nodes, templates and assets of the run, the frame task scheduler and the
// scene manager, and runs one frame in a fixed order. One Engine is current at a time (tests make
// their own). The order of one frame, backed by EngineTest.FrameOrder:
//   1. app time advances by the frame time; the input snapshot is taken (Input::BeginFrame)
//   2. Start for every enabled component that has not started
//   3. Update for every enabled component active in the hierarchy (a snapshot: components
//      added during this pass wait for the next frame)
//   4. frame tasks waiting for the next frame, for seconds or for a condition resume
//   5. rendering: cameras in depth order, then the UI canvases, then composition; it reads the
//      tree and changes no state
//   6. frame tasks waiting for the end of the frame resume
//   7. the destruction queue is flushed (OnDisable, OnDestroy; handles to what went read as
//      empty from then on), repeatedly until empty; then a slice of the memory of destroyed
//      nodes is deleted (a large subtree goes over several frames, unseen)
//   8. a requested scene load happens
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/tasks/TaskScheduler.h"

namespace engine {

class Node;
class Component;

// The rendering step of a frame; set by the render system.
class FrameRenderer {
 public:
  virtual ~FrameRenderer() = default;
  virtual void RenderFrame() = 0;
};

class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  static Engine* Current();

  // One whole frame of deltaSeconds app time (see the order above).
  void Frame(double deltaSeconds);
  uint64_t FrameIndex() const { return frame_; }
  // A number unique to this engine for the whole process (engines made one after another may
  // share an address), so per-frame work can tell frames of different engines apart.
  uint64_t Serial() const { return serial_; }

  // Root nodes, in creation order; templates are not among them.
  const std::vector<std::unique_ptr<Node>>& Roots() const { return roots_; }
  // First node active in the hierarchy named NAME, or with a path "A/B" the first active node
  // named B below a node named A; depth first over the roots. Null when there is none.
  Node* FindActive(const std::string& nameOrPath) const;
  // First node with that name, active or not (templates excluded).
  Node* Find(const std::string& name) const;

  // While building (a scene load, a test fixture) components get no callbacks; EndBuild gives
  // Awake and OnEnable to every component of the tree active in the hierarchy, in tree order.
  void BeginBuild();
  void EndBuild();
  bool IsBuilding() const { return building_ > 0; }

  // Assets (textures, materials, sounds, fonts) owned by the engine until destroyed.
  template <typename T, typename... Args>
  T* CreateAsset(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = owned.get();
    assets_.emplace(raw, std::move(owned));
    return raw;
  }
  size_t AssetCount() const { return assets_.size(); }

  void QueueDestroy(Object* object);
  // Runs the destruction queue until it is empty; called from a callback of that run, it
  // returns at once (the run takes what the callback queued).
  void FlushDestroyed();

  TaskScheduler& Tasks() { return tasks_; }
  SceneManager& Scenes() { return scenes_; }
  const SceneManager& Scenes() const { return scenes_; }
  // Loads a scene at once, outside any frame: for the first scene, before the first frame.
  // During a frame use Scenes().LoadScene, which waits for the end of the frame.
  void LoadSceneNow(const std::string& name);
  void SetRenderer(FrameRenderer* renderer) { renderer_ = renderer; }
  // Tells every awake component that the app was paused or resumed.
  void SetPaused(bool paused);

  // The components registered for Update (enabled and active), for the frame loop.
  void RegisterActive(Component* c);
  void UnregisterActive(Component* c);

  // For a loop that sleeps while nothing happens (the window). True when the next frame has work
  // whatever the input does: tasks waiting for a frame or a condition, a task that resumed after
  // the last rendering, components waiting for their Start, nodes queued for destruction,
  // destroyed after the last rendering or still to be deleted, a scene load requested or just
  // done.
  bool NeedsNextFrame() const;
  // App time at which the earliest task waiting for seconds is due; infinity when none is.
  double NextTaskDeadline() const { return tasks_.NextDeadline(); }
  // App time that passed while no frame ran (the loop slept): added to Time::time before the
  // next frame, and not to that frame's delta time, so timed tasks stay on time without one
  // large step for everything that moves by delta time.
  void AdvanceIdleTime(double seconds);
  // Memory freed by a large deletion (a cleared canvas) is handed back to the system on a
  // thread of its own. That takes the allocator's locks for tens of milliseconds, so the loop
  // asks for it once the app is idle (it is about to sleep) rather than in the middle of the
  // frames that follow. True when a deletion has finished and its memory is still held.
  bool HasFreedMemoryToReturn() const { return trimPending_; }
  void ReturnFreedMemory();

 private:
  friend class Node;
  void LoadPendingScene();
  void RunStarts();
  void RunUpdates();
  void DestroyNodeNow(Node* node);
  void DestroyComponentNow(Component* component);
  // Deletes released objects, about `budget` nodes and components' worth, a node at a time.
  void DeleteReleased(size_t budget);

  std::vector<std::unique_ptr<Node>> roots_;
  std::vector<std::unique_ptr<Node>> templates_;
  std::unordered_map<const Object*, std::unique_ptr<Object>> assets_;
  enum class DestroyKind : uint8_t { Node, Component, Asset };
  struct QueuedDestroy {
    Ref<Object> object;
    DestroyKind kind;
  };
  std::vector<QueuedDestroy> destroyQueue_;
  std::vector<std::unique_ptr<Object>> released_;  // destroyed, handles given up, not yet deleted
  size_t deletedSinceTrim_ = 0;  // objects deleted since freed memory last went back
  bool trimPending_ = false;      // a large deletion finished; its memory not yet given back
  std::thread trimmer_;          // hands freed memory back to the system
  uint64_t treeRevision_ = 0;    // changes whenever a node or component joins or leaves a parent
  bool flushing_ = false;        // FlushDestroyed is running
  std::vector<Component*> active_;  // slots become null when unregistered; compacted per frame
  std::vector<Ref<Component>> pendingStart_;
  TaskScheduler tasks_;
  SceneManager scenes_;
  FrameRenderer* renderer_ = nullptr;
  Engine* previous_ = nullptr;
  uint64_t frame_ = 0;
  uint64_t serial_ = 0;
  uint64_t lateWorkFrame_ = 0;  // the last frame that destroyed nodes or loaded a scene
  int building_ = 0;
  bool tearingDown_ = false;
};

}  // namespace engine
