// ThreadPool: workers sleep on a condition variable between jobs and take part numbers from a
// shared counter under the mutex (parts are coarse row bands, so the lock is not contended).
#include "engine/render/ThreadPool.h"

#include <algorithm>

namespace engine {

ThreadPool& ThreadPool::Shared() {
  static ThreadPool pool(static_cast<int>(std::max(1u, std::thread::hardware_concurrency())));
  return pool;
}

ThreadPool::ThreadPool(int threads) {
  for (int i = 1; i < threads; ++i) workers_.emplace_back([this] { WorkerLoop(); });
}

ThreadPool::~ThreadPool() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  for (std::thread& t : workers_) t.join();
}

void ThreadPool::RunParts() {
  std::unique_lock<std::mutex> lock(mutex_);
  while (job_ && next_ < parts_) {
    const int part = next_++;
    const std::function<void(int)>* job = job_;
    lock.unlock();
    (*job)(part);
    lock.lock();
    if (++finished_ == parts_) done_.notify_all();
  }
}

void ThreadPool::WorkerLoop() {
  uint64_t seen = 0;
  for (;;) {
    {
      std::unique_lock<std::mutex> lock(mutex_);
      wake_.wait(lock, [&] { return stopping_ || generation_ != seen; });
      if (stopping_) return;
      seen = generation_;
    }
    RunParts();
  }
}

void ThreadPool::Run(int parts, const std::function<void(int)>& part) {
  if (parts <= 0) return;
  if (parts == 1 || workers_.empty()) {
    for (int i = 0; i < parts; ++i) part(i);
    return;
  }
  {
    std::lock_guard<std::mutex> lock(mutex_);
    job_ = &part;
    parts_ = parts;
    next_ = 0;
    finished_ = 0;
    ++generation_;
  }
  wake_.notify_all();
  RunParts();
  std::unique_lock<std::mutex> lock(mutex_);
  done_.wait(lock, [&] { return finished_ == parts_; });
  job_ = nullptr;
}

}  // namespace engine
