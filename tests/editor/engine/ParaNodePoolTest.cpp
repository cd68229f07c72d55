// Tests of the slab heap that holds a text's paragraphs.
#include "editor/engine/ParaNodePool.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <vector>

using namespace zyn;

namespace {

TEST(TParaHeap, FreedBlocksServeTheNextBlockOfTheirSize) {
  TParaHeap heap;
  void* a = heap.Allocate(24);
  void* b = heap.Allocate(24);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_NE(a, b);
  heap.Free(a, 24);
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

// A large text's slabs are mapped apart, aligned for huge pages: every block of them stays
// usable and distinct, they are counted in HeldBytes and MappedBytes, and the budget binds.
TEST(TParaHeap, ALargeHeapMapsAlignedSlabsThatItCounts) {
  constexpr std::size_t Huge = 2 * 1024 * 1024;
  TParaHeap heap;
  std::vector<char*> blocks;
  int newSlabs = 0;
  while (heap.MappedBytes() < 3 * Huge) {
    const std::size_t mapped = heap.MappedBytes();
    auto* block = static_cast<char*>(heap.Allocate(2048));
    ASSERT_NE(block, nullptr);
    if (heap.MappedBytes() > mapped) {
      ++newSlabs;
      EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % Huge, 0u) << "a slab's first block";
    }
    std::memset(block, static_cast<int>(blocks.size() & 0x7f), 2048);
    blocks.push_back(block);
    ASSERT_LT(blocks.size(), 100'000u) << "large heaps map their slabs";
  }
  auto* node = static_cast<char*>(heap.AllocateNode(40));
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(heap.MappedBytes() % Huge, 0u);
  EXPECT_GE(heap.HeldBytes(), heap.MappedBytes() + 32u * 1024 * 1024);
  EXPECT_EQ(newSlabs, 3);
  for (std::size_t k = 0; k < blocks.size(); ++k)
    ASSERT_EQ(blocks[k][2047], static_cast<char>(k & 0x7f)) << "block " << k;
  std::set<char*> distinct(blocks.begin(), blocks.end());
  EXPECT_EQ(distinct.size(), blocks.size());
  heap.SetBudget(heap.HeldBytes());
  std::size_t carved = 0;
  while (heap.Allocate(2048) != nullptr) ++carved;
  EXPECT_LT(carved, Huge / 2048) << "no slab beyond the budget";
}

}  // namespace
