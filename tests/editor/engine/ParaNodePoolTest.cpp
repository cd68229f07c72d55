// Tests of the slab heap that holds a text's paragraphs.
#include "editor/engine/ParaNodePool.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>

using namespace zyn;

namespace {

// Watches the heap from outside, by the addresses it hands out and the bytes it says it holds:
// freed blocks come back for their own size, small blocks share slabs, and a budget stops growth.
// Each test builds its own heap, so free blocks and held bytes start afresh.
TEST(TParaHeap, FreedBlocksServeTheNextBlockOfTheirSize) {
  TParaHeap heap;
  void* a = heap.Allocate(24);
  void* b = heap.Allocate(24);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_NE(a, b);
  heap.Free(a, 24);
  // Asked for while the block at a is still free, so a heap that mixed sizes would hand it out
  // here and fail.
  EXPECT_NE(heap.Allocate(32), a) << "another size does not take it";
  EXPECT_EQ(heap.Allocate(24), a);
  void* node = heap.AllocateNode(40);
  heap.FreeNode(node, 40);
  EXPECT_EQ(heap.AllocateNode(40), node);
}

TEST(TParaHeap, SmallBlocksShareSlabsAndLargeOnesAreCountedApart) {
  TParaHeap heap;
  std::set<void*> blocks;
  for (int k = 0; k < 1000; ++k) blocks.insert(heap.Allocate(72));
  EXPECT_EQ(blocks.size(), 1000u);
  const std::size_t slabs = heap.HeldBytes();
  EXPECT_LE(slabs, 2u * 256 * 1024) << "72 000 bytes fit in one or two slabs";
  void* big = heap.Allocate(4096);
  ASSERT_NE(big, nullptr);
  EXPECT_EQ(heap.HeldBytes(), slabs + 4096);
  heap.Free(big, 4096);
  EXPECT_EQ(heap.HeldBytes(), slabs);
}

TEST(TParaHeap, TheBudgetRefusesMemoryBeyondIt) {
  TParaHeap heap;
  ASSERT_NE(heap.Allocate(8), nullptr);
  heap.SetBudget(heap.HeldBytes());
  EXPECT_EQ(heap.Allocate(4096), nullptr);
  std::size_t carved = 0;
  while (heap.Allocate(2048) != nullptr) ++carved;
  EXPECT_GT(carved, 0u) << "the slab already held still serves";
  EXPECT_EQ(heap.AllocateNode(40), nullptr) << "node records need a slab of their own";
}

TEST(TParaHeap, RecordsOfThirtyTwoBytesNeverStraddleACacheLine) {
  TParaHeap heap;
  // More records than one slab holds, so that the second slab's start is checked as well.
  for (int k = 0; k < 20'000; ++k) {
    const auto at = reinterpret_cast<std::uintptr_t>(heap.AllocateNode(32));
    ASSERT_NE(at, 0u);
    // An offset of 32 gives 64 and passes, while 40 gives 72 and would cross into the next 64-byte
    // line.
    ASSERT_LE(at % 64 + 32, 64u) << "record " << k;
  }
}

}  // namespace
