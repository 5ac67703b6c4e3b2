// TilePool: an allocator of equal blocks (the rasteriser's coverage tiles) carved from slabs of
// address space reserved from the system in large chunks, so drawing threads neither contend on
// the C library's heaps nor change the process's mappings while they draw (which serialises
// their page faults). Freed blocks are reused first; new blocks come from a slab the thread has
// to itself, a page table of its own, so threads making pages do not wait on each other. A slab
// whose blocks are all free keeps its pages until the second Trim after (a drawing that frees
// and makes its coverage again in the next frame makes no new pages), then gives them back to
// the system. Each thread takes blocks in small batches into a cache of its own and hands back
// what it did not use with FlushThread, so a drawing thread locks once per batch.
// Not a general allocator: one block size per pool, at most a few pools, and a pool outlives
// every block and thread cache of it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace engine {

class TilePool {
 public:
  static constexpr size_t kSlabBytes = size_t{2} << 20;  // one page table's reach
  static constexpr size_t kSlabsPerChunk = 128;          // a chunk reserves 256 MiB
  static constexpr int kBatch = 16;                      // blocks a thread takes at a time
  static constexpr size_t kAlign = 64;                   // blocks start on cache lines

  explicit TilePool(size_t blockBytes);
  TilePool(const TilePool&) = delete;
  TilePool& operator=(const TilePool&) = delete;
  ~TilePool();

  // A block of BlockBytes(), zeroed when zeroed is true on return (pages just made); otherwise
  // its bytes are whatever they were. Never null (aborts when the system has no more address
  // space).
  void* Allocate(bool& zeroed);
  // Returns blocks of this pool, from any thread, under one lock.
  void Free(void* const* blocks, size_t count);
  // Gives this thread's cached blocks back to their slabs.
  void FlushThread();
  // Gives back to the system the pages of the slabs that were wholly free at the last call
  // already and still are; all: of every wholly free slab. Meant to be called once a frame.
  void Trim(bool all = false);

  size_t BlockBytes() const { return stride_; }
  int BlocksPerSlab() const { return capacity_; }
  // Slabs holding blocks now (handed out or cached).
  size_t SlabsInUse() const;
  // Slabs whose pages the process may hold: those in use and those wholly free not yet trimmed.
  size_t SlabsWithPages() const;
  // Blocks handed out and not freed, thread caches included.
  size_t BlocksOut() const;

 private:
  struct Slab;
  struct Chunk;
  struct Cache;
  Cache& ThreadCache();
  void FlushCache(Cache& cache);
  void Refill(Cache& cache);
  // With mutex_ held: takes up to want blocks into the cache; fewer when every slab of every
  // chunk is in use.
  int TakeLocked(Cache& cache);
  Slab* NewSlabLocked();  // a slab with no blocks out, null when the chunks are all in use
  Slab* SlabOf(const void* block, char*& base);
  void Drain(Slab* s);  // with mutex_ held: a slab whose last block came back
  // With mutex_ held: the list of slabs with free blocks, and the other lists.
  void OpenPush(Slab* s);
  void OpenErase(Slab* s);
  static void Push(Slab*& list, Slab* s);
  static void Erase(Slab*& list, Slab* s);

  size_t stride_ = 0;
  int capacity_ = 0;  // blocks per slab
  int id_ = 0;        // index of this pool's cache in each thread's cache table
  mutable std::mutex mutex_;
  std::vector<std::unique_ptr<Chunk>> chunks_;
  Slab* open_ = nullptr;   // slabs with free blocks (their pages made)
  Slab* fresh_ = nullptr;  // slabs in use, no thread's own, with blocks never handed out
  Slab* idle_ = nullptr;   // slabs wholly free that keep their pages until trimmed
  Slab* empty_ = nullptr;  // slabs whose pages were given back
  size_t inUse_ = 0;
  size_t idleCount_ = 0;
  size_t out_ = 0;
};

}  // namespace engine
