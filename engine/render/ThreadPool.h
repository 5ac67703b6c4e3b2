// ThreadPool: a fixed set of worker threads (hardware_concurrency - 1, plus the caller) that
// run the numbered parts of one job at a time, for the rasteriser's row bands. The caller
// waits for the whole job; parts must touch disjoint memory, so results never depend on which
// thread ran which part. Not a general task system: no queues, futures or nesting.
#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class ThreadPool {
 public:
  static ThreadPool& Shared();
  explicit ThreadPool(int threads);
  ~ThreadPool();
  int ThreadCount() const { return static_cast<int>(workers_.size()) + 1; }
  // Runs part(0) .. part(parts - 1) across the threads and returns when all are done.
  void Run(int parts, const std::function<void(int)>& part);

 private:
  void WorkerLoop();
  void RunParts();
  std::vector<std::thread> workers_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable done_;
  const std::function<void(int)>* job_ = nullptr;
  int parts_ = 0;
  int next_ = 0;
  int finished_ = 0;
  uint64_t generation_ = 0;
  bool stopping_ = false;
};

}  // namespace engine
