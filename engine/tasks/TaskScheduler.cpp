// Resuming and stopping frame tasks (see Task.h). Entries are found again by id after every
// resumption, since a task may start or stop tasks while it runs.
#include "engine/tasks/TaskScheduler.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "engine/core/Component.h"
#include "engine/core/Log.h"

namespace engine {

// Called while the exception is being handled, which is what makes the bare rethrow valid.
// Returning normally takes the coroutine to its final suspend, so Resume sees it as done and it is
// collected like a finished task.
void Task::promise_type::unhandled_exception() {
  // A task that throws ends; the app's failures end their current step silently.
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Error(std::string("frame task ended by an exception: ") + e.what());
  } catch (...) {
    Log::Error("frame task ended by an exception");
  }
}

TaskScheduler::~TaskScheduler() { Clear(); }

// Destroys coroutines without looking at running, so it must not be reached from inside a task:
// only a suspended coroutine may be destroyed.
void TaskScheduler::Clear() {
  for (Entry& e : entries_)
    if (e.coroutine) e.coroutine.destroy();
  entries_.clear();
}

TaskHandle TaskScheduler::Start(Component* owner, Task task, const std::string& name, double now,
                                uint64_t frame) {
  Entry e;
  e.id = nextId_++;
  // Takes the coroutine out of task, whose destructor would otherwise destroy it at the end of
  // this call.
  e.coroutine = task.Release();
  e.owner = owner;
  e.ownerAddress = owner;
  e.name = name;
  // An empty Task gives the invalid handle, id 0; the number drawn for it is simply skipped.
  if (!e.coroutine) return {};
  const uint64_t id = e.id;
  entries_.push_back(std::move(e));
  // Run to the first wait now. The vector may grow inside, so find the entry again after.
  Resume(entries_.back(), now, frame);
  Collect();
  // The task may already have finished in its first run; the handle is still valid then, but
  // IsRunning says false.
  return {id};
}

void TaskScheduler::Resume(Entry& entry, double now, uint64_t frame) {
  const uint64_t id = entry.id;
  Task::Handle h = entry.coroutine;
  // While this is set, a Stop from inside the task only marks the entry, and Collect leaves the
  // executing coroutine alone.
  entry.running = true;
  h.promise().wait = WaitKind::None;
  h.resume();
  // Resuming may have started tasks (reallocating entries_); look the entry up by id.
  auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& x) { return x.id == id; });
  if (it == entries_.end()) return;
  it->running = false;
  // The final suspend keeps the finished coroutine in place, so done can be asked. It is only
  // marked here; the caller's Collect destroys it.
  if (h.done()) {
    it->stopped = true;
    return;
  }
  // A wait begun in frame 10 is not taken up by RunAfterUpdate before frame 11, even a wait of 0
  // seconds.
  it->waitFrame = frame;
  // Counted from this resumption: 0.5 seconds begun at 2.0 is due at 2.5. Repeated waits therefore
  // add up each frame's lateness.
  if (h.promise().wait == WaitKind::Seconds) it->resumeAt = now + h.promise().seconds;
}

void TaskScheduler::MarkStopped(Entry& e) { e.stopped = true; }

// Shifts or removes entries, so references and iterators into entries_ do not survive it. A
// stopped task that is still running stays until a Collect after its next wait.
void TaskScheduler::Collect() {
  for (Entry& e : entries_)
    if (e.stopped && !e.running && e.coroutine) {
      e.coroutine.destroy();
      e.coroutine = {};
    }
  std::erase_if(entries_, [](const Entry& e) { return !e.coroutine && !e.running; });
}

// Ids start at 1, so an invalid handle matches nothing, and neither does that of a task already
// collected.
void TaskScheduler::Stop(TaskHandle handle) {
  for (Entry& e : entries_)
    if (e.id == handle.id) MarkStopped(e);
  Collect();
}

void TaskScheduler::Stop(const Component* owner, const std::string& name) {
  // The live handle is compared as well as the address, since a new component may occupy the
  // address of a destroyed one.
  for (Entry& e : entries_)
    if (e.ownerAddress == owner && e.name == name && e.owner.Get() == owner) MarkStopped(e);
  Collect();
}

void TaskScheduler::StopAll(const Component* owner) {
  for (Entry& e : entries_)
    if (e.ownerAddress == owner) MarkStopped(e);
  Collect();
}

void TaskScheduler::RunAfterUpdate(double now, uint64_t frame) {
  std::vector<uint64_t> due;
  for (const Entry& e : entries_) {
    if (e.stopped || e.running || !e.coroutine) continue;
    if (e.owner.IsEmpty()) continue;
    const auto& p = e.coroutine.promise();
    switch (p.wait) {
      case WaitKind::NextFrame:
      case WaitKind::Until:
        if (e.waitFrame < frame) due.push_back(e.id);
        break;
      case WaitKind::Seconds:
        // The small tolerance absorbs rounding: a wait due at 2.5 resumes at 2.4999999999 rather
        // than a frame late.
        if (now + 1e-9 >= e.resumeAt && e.waitFrame < frame) due.push_back(e.id);
        break;
      default:
        break;
    }
  }
  for (uint64_t id : due) {
    auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& x) { return x.id == id; });
    if (it == entries_.end() || it->stopped || it->owner.IsEmpty()) continue;
    if (it->coroutine.promise().wait == WaitKind::Until) {
      // Copied because the condition may itself start or stop tasks, which can destroy the promise
      // holding the original. The entry is looked up again afterwards for the same reason.
      auto condition = it->coroutine.promise().condition;
      // An empty condition never comes true, so such a task waits until it is stopped.
      if (!condition || !condition()) continue;
      it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& x) { return x.id == id; });
      if (it == entries_.end() || it->stopped) continue;
    }
    Resume(*it, now, frame);
  }
  for (Entry& e : entries_)
    if (e.owner.IsEmpty()) MarkStopped(e);
  Collect();
}

// There is no waitFrame test, so a wait begun during this frame's update ends in this frame. A
// task that waits for the end of frame again is not in the list and resumes next frame.
void TaskScheduler::RunEndOfFrame(double now, uint64_t frame) {
  std::vector<uint64_t> due;
  for (const Entry& e : entries_)
    if (!e.stopped && !e.running && e.coroutine && !e.owner.IsEmpty() &&
        e.coroutine.promise().wait == WaitKind::EndOfFrame)
      due.push_back(e.id);
  for (uint64_t id : due) {
    auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& x) { return x.id == id; });
    if (it == entries_.end() || it->stopped) continue;
    lastEndOfFrameResume_ = frame;
    Resume(*it, now, frame);
  }
  Collect();
}

// True for waiting tasks as well; false as soon as a task is marked stopped, even while it still
// executes.
bool TaskScheduler::IsRunning(TaskHandle handle) const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [&](const Entry& e) { return e.id == handle.id && !e.stopped; });
}

bool TaskScheduler::IsWaiting(const Entry& e) {
  return !e.stopped && !e.running && e.coroutine && !e.owner.IsEmpty();
}

bool TaskScheduler::HasFrameWaits() const {
  return std::any_of(entries_.begin(), entries_.end(), [](const Entry& e) {
    if (!IsWaiting(e)) return false;
    const WaitKind wait = e.coroutine.promise().wait;
    return wait == WaitKind::NextFrame || wait == WaitKind::EndOfFrame || wait == WaitKind::Until;
  });
}

double TaskScheduler::NextDeadline() const {
  double earliest = std::numeric_limits<double>::infinity();
  for (const Entry& e : entries_)
    if (IsWaiting(e) && e.coroutine.promise().wait == WaitKind::Seconds)
      earliest = std::min(earliest, e.resumeAt);
  return earliest;
}

size_t TaskScheduler::Count() const {
  return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.stopped; }));
}

}  // namespace engine
