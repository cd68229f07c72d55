// Slab allocation of paragraph records and buffers.
#include "editor/engine/ParaNodePool.h"

#include <cassert>
#include <cstdint>
#include <cstdlib>

#include <sys/mman.h>

namespace zyn {

namespace {

constexpr std::size_t SlabSize = 256 * 1024;
// Slabs of huge-page size, for heaps that already hold this much.
constexpr std::size_t HugeSlabSize = 2 * 1024 * 1024;
constexpr std::size_t HugeFrom = 32 * 1024 * 1024;
constexpr std::size_t ClassCount = TParaHeap::MaxPooledSize / 8 + 1;

void* PopFree(std::vector<void*>& lists, std::size_t size) noexcept {
  void*& head = lists[size / 8];
  void* block = head;
  if (block) head = *static_cast<void**>(block);
  return block;
}

void PushFree(std::vector<void*>& lists, void* block, std::size_t size) noexcept {
  void*& head = lists[size / 8];
  *static_cast<void**>(block) = head;
  head = block;
}

}  // namespace

TParaHeap::TParaHeap() : freeLists_(ClassCount, nullptr), nodeFree_(ClassCount, nullptr) {}

TParaHeap::~TParaHeap() {
  for (const TSlab& slab : slabs_) {
    if (slab.Mapped)
      munmap(slab.Start, HugeSlabSize);
    else
      std::free(slab.Start);
  }
}

// A slab from the general heap, or a huge-page slab once the heap is large; size comes back
// as the slab's size. Start is nullptr when memory is out.
TParaHeap::TSlab TParaHeap::NewSlab(bool huge, std::size_t& size) noexcept {
  if (huge) {
    // Twice the size is mapped so that an aligned slab lies inside; the rest goes back.
    void* area =
        mmap(nullptr, 2 * HugeSlabSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (area != MAP_FAILED) {
      const auto at = reinterpret_cast<std::uintptr_t>(area);
      const std::uintptr_t aligned = (at + HugeSlabSize - 1) & ~(HugeSlabSize - 1);
      if (aligned > at) munmap(area, aligned - at);
      if (const std::size_t tail = at + HugeSlabSize - aligned; tail > 0)
        munmap(reinterpret_cast<void*>(aligned + HugeSlabSize), tail);
      void* slab = reinterpret_cast<void*>(aligned);
      // Only a wish: where huge pages are off, the slab works with ordinary pages.
      (void)madvise(slab, HugeSlabSize, MADV_HUGEPAGE);
      size = HugeSlabSize;
      return TSlab{slab, true};
    }
  }
  size = SlabSize;
  return TSlab{std::malloc(SlabSize), false};
}

void* TParaHeap::Carve(TRegion& region, std::size_t size) noexcept {
  if (static_cast<std::size_t>(region.end - region.next) < size) {
    const bool huge = heldBytes_ >= HugeFrom;
    const std::size_t wanted = huge ? HugeSlabSize : SlabSize;
    if (heldBytes_ + wanted > budget_) return nullptr;
    // The rest of the old slab is too small for this block; it stays unused.
    std::size_t slabSize = 0;
    const TSlab slab = NewSlab(huge, slabSize);
    if (!slab.Start) return nullptr;
    try {
      slabs_.push_back(slab);
    } catch (...) {
      if (slab.Mapped)
        munmap(slab.Start, slabSize);
      else
        std::free(slab.Start);
      return nullptr;
    }
    heldBytes_ += slabSize;
    if (slab.Mapped) mappedBytes_ += slabSize;
    region.next = static_cast<char*>(slab.Start);
    region.end = region.next + slabSize;
  }
  void* block = region.next;
  region.next += size;
  return block;
}

void* TParaHeap::Allocate(std::size_t size) noexcept {
  assert(size > 0 && size % 8 == 0 && "blocks come in multiples of 8 bytes");
  if (size > MaxPooledSize) {
    if (heldBytes_ + size > budget_) return nullptr;
    void* block = std::malloc(size);
    if (block) heldBytes_ += size;
    return block;
  }
  if (void* block = PopFree(freeLists_, size)) return block;
  return Carve(blocks_, size);
}

void TParaHeap::Free(void* block, std::size_t size) noexcept {
  if (!block) return;
  if (size > MaxPooledSize) {
    heldBytes_ -= size;
    std::free(block);
    return;
  }
  PushFree(freeLists_, block, size);
}

void* TParaHeap::AllocateNode(std::size_t size) noexcept {
  assert(size > 0 && size % 8 == 0 && size <= MaxPooledSize && "node records are small");
  if (void* block = PopFree(nodeFree_, size)) return block;
  return Carve(nodes_, size);
}

void TParaHeap::FreeNode(void* block, std::size_t size) noexcept {
  if (block) PushFree(nodeFree_, block, size);
}

}  // namespace zyn
