// TilePool: chunks of kSlabsPerChunk slabs reserved with one mapping each, slabs taken from a
// chunk in order as needed. The pool's records of a slab (its free list of block numbers among
// them) live apart from the slab's pages, so free blocks hold nothing the pool needs, a slab's
// pages can be dropped whole, and a sanitizer build can poison free blocks.
// A batch is taken from free blocks first (their pages exist), then from the thread's own slab,
// whose blocks never handed out are taken in address order. Only the owner takes those, so each
// thread makes its new pages under a page-table lock of its own. A slab whose last block comes
// back is idle: it keeps its pages for reuse (taken before any slab without pages) until Trim
// finds it idle twice; then the pages are dropped outside the lock and it is listed as empty.
#include "engine/render/TilePool.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#if defined(__SANITIZE_ADDRESS__)
#define TILEPOOL_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TILEPOOL_ASAN 1
#endif
#endif
#if defined(TILEPOOL_ASAN)
#include <sanitizer/asan_interface.h>
#define TILEPOOL_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define TILEPOOL_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define TILEPOOL_POISON(p, n) ((void)(p), (void)(n))
#define TILEPOOL_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace engine {

namespace {

constexpr int kMaxPools = 8;
constexpr uint16_t kNoLink = 0xffff;
constexpr size_t kPage = 4096;

std::mutex g_idMutex;
bool g_idUsed[kMaxPools] = {};

[[noreturn]] void OutOfMemory() {
  std::fputs("TilePool: out of address space\n", stderr);
  std::abort();
}

}  // namespace

struct TilePool::Slab {
  enum class In { None, Fresh, Idle, Empty };
  char* base = nullptr;         // its first block
  int used = 0;                 // blocks handed out (thread caches included)
  int untouched = 0;            // blocks from here on were never handed out since it was free
  bool clean = true;            // the untouched blocks read as zero (their pages not made yet)
  int freeHead = -1;            // first free block, -1 none
  std::vector<uint16_t> links;  // the next free block after each free one
  Cache* owner = nullptr;       // the thread cache whose own slab it is
  bool inOpen = false;          // listed as having free blocks
  In in = In::None;             // in the fresh, idle or empty list
  int idleTrims = 0;            // Trim calls it has been idle through
  Slab* openPrev = nullptr;
  Slab* openNext = nullptr;
  Slab* prev = nullptr;  // in the fresh, idle or empty list
  Slab* next = nullptr;
};

struct TilePool::Chunk {
  char* base = nullptr;
  size_t made = 0;  // slabs taken from it so far
  Slab slabs[kSlabsPerChunk];
};

struct TilePool::Cache {
  TilePool* owner = nullptr;
  Slab* own = nullptr;  // the slab this thread takes new blocks from; set under the lock
  int count = 0;
  void* blocks[kBatch] = {};
  uint8_t fresh[kBatch] = {};  // 1: the block's pages are not made yet (it reads as zero)
  ~Cache() {                   // a thread that ends gives its blocks and its slab back
    if (owner) owner->FlushCache(*this);
  }
};

TilePool::TilePool(size_t blockBytes) {
  stride_ = (std::max<size_t>(blockBytes, 1) + kAlign - 1) / kAlign * kAlign;
  capacity_ = static_cast<int>(std::min<size_t>(kSlabBytes / stride_, kNoLink));
  if (capacity_ < 1) OutOfMemory();
  std::lock_guard<std::mutex> lock(g_idMutex);
  id_ = -1;
  for (int i = 0; i < kMaxPools && id_ < 0; ++i)
    if (!g_idUsed[i]) id_ = i;
  if (id_ < 0) {
    std::fputs("TilePool: too many pools\n", stderr);
    std::abort();
  }
  g_idUsed[id_] = true;
}

TilePool::~TilePool() {
  // This thread's cache forgets the pool; other threads' caches of it must be empty by now.
  Cache& mine = ThreadCache();
  mine.owner = nullptr;
  mine.own = nullptr;
  mine.count = 0;
  for (const auto& c : chunks_) {
    TILEPOOL_UNPOISON(c->base, kSlabBytes * kSlabsPerChunk);
    munmap(c->base, kSlabBytes * kSlabsPerChunk);
  }
  std::lock_guard<std::mutex> lock(g_idMutex);
  g_idUsed[id_] = false;
}

TilePool::Cache& TilePool::ThreadCache() {
  static thread_local Cache caches[kMaxPools];  // this thread's, one per live pool id
  Cache& c = caches[id_];
  if (c.owner != this) {
    // A pool that had this id before is gone, and with it anything this thread held of it.
    c.owner = this;
    c.own = nullptr;
    c.count = 0;
  }
  return c;
}

void TilePool::OpenPush(Slab* s) {
  s->openPrev = nullptr;
  s->openNext = open_;
  if (open_) open_->openPrev = s;
  open_ = s;
  s->inOpen = true;
}

void TilePool::OpenErase(Slab* s) {
  if (s->openPrev)
    s->openPrev->openNext = s->openNext;
  else
    open_ = s->openNext;
  if (s->openNext) s->openNext->openPrev = s->openPrev;
  s->openPrev = s->openNext = nullptr;
  s->inOpen = false;
}

void TilePool::Push(Slab*& list, Slab* s) {
  s->prev = nullptr;
  s->next = list;
  if (list) list->prev = s;
  list = s;
}

void TilePool::Erase(Slab*& list, Slab* s) {
  if (s->prev)
    s->prev->next = s->next;
  else
    list = s->next;
  if (s->next) s->next->prev = s->prev;
  s->prev = s->next = nullptr;
}

TilePool::Slab* TilePool::SlabOf(const void* block, char*& base) {
  const char* p = static_cast<const char*>(block);
  for (const auto& c : chunks_) {
    if (p < c->base || p >= c->base + kSlabBytes * kSlabsPerChunk) continue;
    const size_t i = static_cast<size_t>(p - c->base) / kSlabBytes;
    base = c->base + i * kSlabBytes;
    return &c->slabs[i];
  }
  return nullptr;
}

TilePool::Slab* TilePool::NewSlabLocked() {
  Slab* s = nullptr;
  if (fresh_) {
    s = fresh_;
    Erase(fresh_, s);
  } else if (idle_) {
    s = idle_;
    Erase(idle_, s);
    --idleCount_;
    ++inUse_;
  } else if (empty_) {
    s = empty_;
    Erase(empty_, s);
    ++inUse_;
  } else {
    Chunk* chunk = chunks_.empty() ? nullptr : chunks_.back().get();
    if (!chunk || chunk->made == kSlabsPerChunk) return nullptr;
    s = &chunk->slabs[chunk->made];
    s->base = chunk->base + chunk->made * kSlabBytes;
    s->links.assign(static_cast<size_t>(capacity_), kNoLink);
    ++chunk->made;
    ++inUse_;
  }
  s->in = Slab::In::None;
  return s;
}

int TilePool::TakeLocked(Cache& cache) {
  int got = 0;
  // Free blocks first: their pages are made already.
  while (got < kBatch && open_) {
    Slab* s = open_;
    while (got < kBatch && s->freeHead >= 0) {
      const int i = s->freeHead;
      const uint16_t next = s->links[static_cast<size_t>(i)];
      s->freeHead = next == kNoLink ? -1 : next;
      cache.fresh[got] = 0;
      cache.blocks[got++] = s->base + static_cast<size_t>(i) * stride_;
      ++s->used;
    }
    if (s->freeHead < 0) OpenErase(s);
  }
  // Then new ones, from the thread's own slab.
  while (got < kBatch) {
    Slab* s = cache.own;
    if (!s) {
      s = NewSlabLocked();
      if (!s) break;
      s->owner = &cache;
      cache.own = s;
    }
    while (got < kBatch && s->untouched < capacity_) {
      cache.fresh[got] = s->clean ? 1 : 0;
      cache.blocks[got++] = s->base + static_cast<size_t>(s->untouched++) * stride_;
      ++s->used;
    }
    if (s->untouched >= capacity_) {
      s->owner = nullptr;
      cache.own = nullptr;
    }
  }
  out_ += static_cast<size_t>(got);
  return got;
}

void TilePool::Refill(Cache& cache) {
  for (;;) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      cache.count = TakeLocked(cache);
    }
    if (cache.count > 0) return;
    // Every slab is in use: reserve another chunk. Its pages are made as they are first
    // written, by whichever thread writes them.
    const size_t bytes = kSlabBytes * kSlabsPerChunk;
    void* raw = mmap(nullptr, bytes + kSlabBytes, PROT_READ | PROT_WRITE,
                     MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (raw == MAP_FAILED) OutOfMemory();
    // Slabs aligned to their size, so that each has a page table of its own.
    const uintptr_t start = reinterpret_cast<uintptr_t>(raw);
    const uintptr_t aligned = (start + kSlabBytes - 1) & ~(uintptr_t{kSlabBytes} - 1);
    if (aligned > start) munmap(raw, aligned - start);
    munmap(reinterpret_cast<void*>(aligned + bytes), start + kSlabBytes - aligned);
#if defined(MADV_NOHUGEPAGE)
    // Pages are made as blocks are taken and given back a slab at a time, never as one huge
    // page for a thread that takes a few blocks.
    madvise(reinterpret_cast<void*>(aligned), bytes, MADV_NOHUGEPAGE);
#endif
    auto chunk = std::make_unique<Chunk>();
    chunk->base = reinterpret_cast<char*>(aligned);
    TILEPOOL_POISON(chunk->base, bytes);
    std::lock_guard<std::mutex> lock(mutex_);
    chunks_.push_back(std::move(chunk));
  }
}

void* TilePool::Allocate(bool& zeroed) {
  Cache& c = ThreadCache();
  if (c.count == 0) Refill(c);
  --c.count;
  char* p = static_cast<char*>(c.blocks[c.count]);
  zeroed = c.fresh[c.count] != 0;
  TILEPOOL_UNPOISON(p, stride_);
  if (zeroed) {
    // The pages are made by a write, so that the caller's first read does not map the shared
    // zero page only for its first write to fault again.
    const uintptr_t end = reinterpret_cast<uintptr_t>(p) + stride_;
    for (uintptr_t q = reinterpret_cast<uintptr_t>(p); q < end; q = (q | (kPage - 1)) + 1)
      *reinterpret_cast<volatile char*>(q) = 0;
  }
  return p;
}

void TilePool::Drain(Slab* s) {
  if (s->inOpen) OpenErase(s);
  if (s->in == Slab::In::Fresh) Erase(fresh_, s);
  if (s->owner) {
    s->owner->own = nullptr;
    s->owner = nullptr;
  }
  // Every block is free now and none needs its old bytes: all are untouched again, and dirty.
  s->freeHead = -1;
  s->clean = s->clean && s->untouched == 0;
  s->untouched = 0;
  s->idleTrims = 0;
  s->in = Slab::In::Idle;
  Push(idle_, s);
  ++idleCount_;
  --inUse_;
}

void TilePool::Free(void* const* blocks, size_t count) {
  if (count == 0) return;
  std::lock_guard<std::mutex> lock(mutex_);
  for (size_t k = 0; k < count; ++k) {
    char* base = nullptr;
    Slab* s = SlabOf(blocks[k], base);
    if (!s) std::abort();  // not a block of this pool
    const size_t i = static_cast<size_t>(static_cast<char*>(blocks[k]) - base) / stride_;
    TILEPOOL_POISON(blocks[k], stride_);
    s->links[i] = s->freeHead < 0 ? kNoLink : static_cast<uint16_t>(s->freeHead);
    s->freeHead = static_cast<int>(i);
    if (--s->used == 0)
      Drain(s);
    else if (!s->inOpen)
      OpenPush(s);
  }
  out_ -= count;
}

void TilePool::Trim(bool all) {
  Slab* drop = nullptr;  // slabs whose pages go, after the lock
  {
    std::lock_guard<std::mutex> lock(mutex_);
    for (Slab* s = idle_; s;) {
      Slab* next = s->next;
      if (all || ++s->idleTrims >= 2) {
        Erase(idle_, s);
        --idleCount_;
        s->in = Slab::In::None;
        s->next = drop;
        drop = s;
      }
      s = next;
    }
  }
  if (!drop) return;
  for (Slab* s = drop; s; s = s->next) madvise(s->base, kSlabBytes, MADV_DONTNEED);
  std::lock_guard<std::mutex> lock(mutex_);
  while (drop) {
    Slab* s = drop;
    drop = s->next;
    s->clean = true;
    s->in = Slab::In::Empty;
    Push(empty_, s);
  }
}

void TilePool::FlushCache(Cache& cache) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (Slab* s = cache.own) {
      // Its blocks never handed out are anyone's now.
      s->owner = nullptr;
      cache.own = nullptr;
      if (s->untouched < capacity_) {
        s->in = Slab::In::Fresh;
        Push(fresh_, s);
      }
    }
  }
  const int n = cache.count;
  cache.count = 0;
  Free(cache.blocks, static_cast<size_t>(n));
}

void TilePool::FlushThread() { FlushCache(ThreadCache()); }

size_t TilePool::SlabsInUse() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return inUse_;
}

size_t TilePool::SlabsWithPages() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return inUse_ + idleCount_;
}

size_t TilePool::BlocksOut() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return out_;
}

}  // namespace engine
