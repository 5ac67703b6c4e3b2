// TilePool: freed blocks are handed out again, a slab whose blocks all came back gives its pages
// to the system at the second trim (and its blocks then read as zero), blocks a thread cached
// come back when it flushes or ends, and many threads taking, writing and freeing blocks at
// once each keep their own bytes. StrokeCoverage gives its tiles back when reset or dropped.
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <thread>
#include <vector>

#include "engine/render/StrokeRaster.h"
#include "engine/render/TilePool.h"

namespace engine {
namespace {

constexpr size_t kBlock = 4104;  // a coverage tile's size

// Pages of [p, p + bytes) the process holds.
size_t ResidentPages(const void* p, size_t bytes) {
  const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
  const uintptr_t start = reinterpret_cast<uintptr_t>(p) & ~(page - 1);
  const size_t pages = (reinterpret_cast<uintptr_t>(p) + bytes - start + page - 1) / page;
  std::vector<unsigned char> in(pages);
  if (mincore(reinterpret_cast<void*>(start), pages * page, in.data()) != 0) return 0;
  return static_cast<size_t>(
      std::count_if(in.begin(), in.end(), [](unsigned char c) { return c & 1; }));
}

std::vector<void*> Take(TilePool& pool, size_t n, size_t* zeroed = nullptr) {
  std::vector<void*> out;
  for (size_t i = 0; i < n; ++i) {
    bool z = false;
    out.push_back(pool.Allocate(z));
    if (zeroed && z) ++*zeroed;
  }
  return out;
}

TEST(TilePoolTest, FreedBlocksAreHandedOutAgainDirty) {
  TilePool pool(kBlock);
  EXPECT_EQ(pool.BlockBytes() % TilePool::kAlign, 0u);
  size_t zeroed = 0;
  std::vector<void*> first = Take(pool, 100, &zeroed);
  EXPECT_EQ(zeroed, 100u);  // new pages read as zero
  for (void* p : first) {
    EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % TilePool::kAlign, 0u);
    EXPECT_EQ(static_cast<unsigned char*>(p)[0], 0);
    EXPECT_EQ(static_cast<unsigned char*>(p)[kBlock - 1], 0);
    std::memset(p, 0xab, kBlock);
  }
  EXPECT_EQ(std::set<void*>(first.begin(), first.end()).size(), first.size());
  const size_t slabs = pool.SlabsInUse();
  pool.Free(first.data(), 50);
  pool.FlushThread();  // with the rest of the last batch taken
  zeroed = 0;
  std::vector<void*> again = Take(pool, 40, &zeroed);  // in batches, from the 62 free
  EXPECT_EQ(zeroed, 0u);                               // freed ones, with their old bytes
  const std::set<void*> given(first.begin(), first.end());
  for (void* p : again) {
    EXPECT_TRUE(given.count(p) > 0 || static_cast<unsigned char*>(p)[0] == 0);
    EXPECT_TRUE(std::find(first.begin() + 50, first.end(), p) == first.end());  // not one in use
  }
  EXPECT_EQ(pool.SlabsInUse(), slabs);
  pool.Free(again.data(), again.size());
  pool.Free(first.data() + 50, 50);
  pool.FlushThread();
  EXPECT_EQ(pool.BlocksOut(), 0u);
}

TEST(TilePoolTest, AWhollyFreeSlabGivesItsPagesBackAtTheSecondTrim) {
  TilePool pool(kBlock);
  const size_t n = static_cast<size_t>(pool.BlocksPerSlab()) * 3;
  std::vector<void*> blocks = Take(pool, n);
  for (void* p : blocks) std::memset(p, 0x5a, kBlock);
  pool.FlushThread();                // the rest of the last batch back
  EXPECT_GE(pool.SlabsInUse(), 3u);  // the last batch may have begun a fourth
  EXPECT_LE(pool.SlabsInUse(), 4u);
  const size_t withPages = pool.SlabsWithPages();
  size_t resident = 0;
  for (void* p : blocks) resident += ResidentPages(p, kBlock) > 0 ? 1 : 0;
  EXPECT_EQ(resident, n);
  // All but one block back: that slab stays; the others are wholly free.
  void* kept = blocks.back();
  blocks.pop_back();
  pool.Free(blocks.data(), blocks.size());
  pool.FlushThread();
  EXPECT_EQ(pool.SlabsInUse(), 1u);
  EXPECT_EQ(pool.SlabsWithPages(), withPages);  // kept for a frame, in case they are wanted again
  pool.Trim();
  EXPECT_EQ(pool.SlabsWithPages(), withPages);
  pool.Trim();
  EXPECT_EQ(pool.SlabsWithPages(), 1u);
  // The pages of the trimmed slabs are gone; the slab in use keeps its own.
  const auto slabOf = [](const void* p) {
    return reinterpret_cast<uintptr_t>(p) & ~(uintptr_t{TilePool::kSlabBytes} - 1);
  };
  size_t trimmedPages = 0, keptPages = 0;
  for (void* p : blocks)
    (slabOf(p) == slabOf(kept) ? keptPages : trimmedPages) += ResidentPages(p, kBlock);
  EXPECT_EQ(trimmedPages, 0u);
  EXPECT_GT(keptPages, 0u);
  // Blocks of a trimmed slab are new again.
  size_t zeroed = 0;
  std::vector<void*> fresh = Take(pool, static_cast<size_t>(pool.BlocksPerSlab()) * 2, &zeroed);
  EXPECT_EQ(pool.SlabsInUse(), 3u);
  EXPECT_GE(zeroed, fresh.size() - static_cast<size_t>(pool.BlocksPerSlab()));
  pool.Free(fresh.data(), fresh.size());
  pool.Free(&kept, 1);
  pool.FlushThread();
  pool.Trim(true);
  EXPECT_EQ(pool.SlabsWithPages(), 0u);
  EXPECT_EQ(pool.BlocksOut(), 0u);
}

TEST(TilePoolTest, CachedBlocksComeBackWhenTheThreadEnds) {
  TilePool pool(kBlock);
  std::thread([&] {
    bool z = false;
    void* p = pool.Allocate(z);
    pool.Free(&p, 1);  // the rest of its batch stays in this thread's cache until it ends
    EXPECT_GT(pool.BlocksOut(), 0u);
  }).join();
  EXPECT_EQ(pool.BlocksOut(), 0u);
  EXPECT_EQ(pool.SlabsInUse(), 0u);
  pool.Trim(true);
}

TEST(TilePoolTest, ManyThreadsKeepTheirOwnBytes) {
  TilePool pool(kBlock);
  constexpr int kThreads = 8, kRounds = 40, kPerRound = 150;
  std::vector<std::thread> threads;
  std::vector<int> bad(kThreads, 0);
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      std::vector<void*> mine;
      for (int round = 0; round < kRounds; ++round) {
        const unsigned char mark = static_cast<unsigned char>(t * kRounds + round + 1);
        for (void* q : mine) std::memset(q, mark, kBlock);
        for (int i = 0; i < kPerRound; ++i) {
          bool zeroed = false;
          auto* p = static_cast<unsigned char*>(pool.Allocate(zeroed));
          if (zeroed && (p[0] != 0 || p[kBlock - 1] != 0)) ++bad[static_cast<size_t>(t)];
          std::memset(p, mark, kBlock);
          mine.push_back(p);
        }
        for (void* q : mine) {
          const auto* p = static_cast<const unsigned char*>(q);
          if (p[0] != mark || p[kBlock / 2] != mark || p[kBlock - 1] != mark)
            ++bad[static_cast<size_t>(t)];
        }
        // Half back at once, the rest a round later; some rounds flush the cache.
        pool.Free(mine.data(), mine.size() / 2);
        mine.erase(mine.begin(), mine.begin() + static_cast<std::ptrdiff_t>(mine.size() / 2));
        if (round % 3 == 0) pool.FlushThread();
      }
      pool.Free(mine.data(), mine.size());
      pool.FlushThread();
    });
  }
  for (std::thread& th : threads) th.join();
  for (int t = 0; t < kThreads; ++t) EXPECT_EQ(bad[static_cast<size_t>(t)], 0) << "thread " << t;
  EXPECT_EQ(pool.BlocksOut(), 0u);
  EXPECT_EQ(pool.SlabsInUse(), 0u);
  pool.Trim(true);
  EXPECT_EQ(pool.SlabsWithPages(), 0u);
}

// Tiles, and the drawn copies of the tiles still listed, go back when a coverage is reset or
// dropped; a listed tile's drawn copy goes back when it is released after its blend.
TEST(TilePoolTest, CoverageGivesItsTilesBackWhenResetOrDropped) {
  TilePool& pool = StrokeCoverage::TilePoolShared();
  TilePool& drawn = StrokeCoverage::DrawnPoolShared();
  StrokeCoverage::FlushThreadCaches();
  const size_t before = pool.BlocksOut();
  const size_t drawnBefore = drawn.BlocksOut();
  std::vector<int> touched;
  StrokeCoverage cov;
  cov.Reset(640, 480);
  for (int i = 0; i < 120; ++i) cov.Touch(i, touched);
  EXPECT_GE(pool.BlocksOut() - before, 120u);
  EXPECT_GE(drawn.BlocksOut() - drawnBefore, 120u);
  EXPECT_GE(cov.MemoryBytes(), 120 * pool.BlockBytes());
  cov.Reset(640, 480);
  StrokeCoverage::FlushThreadCaches();
  EXPECT_EQ(pool.BlocksOut(), before);
  EXPECT_EQ(drawn.BlocksOut(), drawnBefore);
  touched.clear();
  for (int i = 0; i < 40; ++i) cov.Touch(i, touched);
  cov.ReleaseTouched(touched);
  StrokeCoverage::FlushThreadCaches();
  EXPECT_EQ(drawn.BlocksOut(), drawnBefore);
  for (int i = 0; i < 40; ++i) cov.Touch(i, touched);
  StrokeCoverage moved = std::move(cov);
  cov = StrokeCoverage{};
  moved = StrokeCoverage{};  // as a camera drops its scratch coverage
  StrokeCoverage::FlushThreadCaches();
  EXPECT_EQ(pool.BlocksOut(), before);
  EXPECT_EQ(drawn.BlocksOut(), drawnBefore);
}

}  // namespace
}  // namespace engine
