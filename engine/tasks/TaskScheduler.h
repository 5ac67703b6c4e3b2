// Runs the frame tasks of all components; owned by the Engine, driven by its frame loop.
// See Task.h for the waiting rules. Walks a snapshot, so tasks may start and stop tasks.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/tasks/Task.h"

namespace engine {

class Component;

class TaskScheduler {
 public:
  ~TaskScheduler();
  TaskHandle Start(Component* owner, Task task, const std::string& name, double now, uint64_t frame);
  void Stop(TaskHandle handle);
  void Stop(const Component* owner, const std::string& name);
  void StopAll(const Component* owner);
  // Stops every task whose owner lives on one of the given nodes' subtrees (by predicate).
  template <typename Pred>
  void StopWhere(Pred pred) {
    for (Entry& e : entries_)
      if (!e.stopped && pred(e)) MarkStopped(e);
    Collect();
  }
  // After the every-frame pass: resumes next-frame, seconds and condition waits.
  void RunAfterUpdate(double now, uint64_t frame);
  // After rendering: resumes end-of-frame waits.
  void RunEndOfFrame(double now, uint64_t frame);
  bool IsRunning(TaskHandle handle) const;
  size_t Count() const;
  void Clear();

  // For a loop that sleeps while nothing happens. True when a live task waits for the next
  // frame, the end of a frame or a condition (conditions are checked every frame, so they count
  // too): the next frame has work for it.
  bool HasFrameWaits() const;
  // App time at which the earliest live wait for seconds is due; infinity when there is none.
  double NextDeadline() const;
  // The last frame in which a task resumed after rendering; what it changed shows only in the
  // frame after. 0 when none has.
  uint64_t LastEndOfFrameResume() const { return lastEndOfFrameResume_; }

  struct Entry {
    uint64_t id = 0;
    Task::Handle coroutine;
    Ref<Component> owner;
    const Component* ownerAddress = nullptr;  // for matching only, never dereferenced
    std::string name;
    double resumeAt = 0.0;    // app time, for Seconds
    uint64_t waitFrame = 0;   // frame in which the wait began
    bool stopped = false;
    bool running = false;
  };

 private:
  void Resume(Entry& e, double now, uint64_t frame);
  void MarkStopped(Entry& e);
  void Collect();
  // A live entry: not stopped, not running, still owned (an ownerless one is about to stop).
  static bool IsWaiting(const Entry& e);
  std::vector<Entry> entries_;
  uint64_t nextId_ = 1;
  uint64_t lastEndOfFrameResume_ = 0;
};

}  // namespace engine
