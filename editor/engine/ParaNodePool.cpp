// Slab allocation of paragraph records and buffers.
#include "editor/engine/ParaNodePool.h"

#include <cassert>
#include <cstdlib>

namespace zyn {

namespace {

constexpr std::size_t SlabSize = 256 * 1024;
constexpr std::size_t ClassCount = TParaHeap::MaxPooledSize / 8 + 1;
constexpr std::uintptr_t CacheLine = 64;

void* PopFree(std::vector<void*>& lists, std::size_t size) noexcept {
  void*& head = lists[size / 8];
  void* block = head;
  if (block) head = *static_cast<void**>(block);
  return block;
}

// The link to the next free block overwrites the block's first bytes, so a freed block's contents
// are lost.
void PushFree(std::vector<void*>& lists, void* block, std::size_t size) noexcept {
  void*& head = lists[size / 8];
  *static_cast<void**>(block) = head;
  head = block;
}

}  // namespace

TParaHeap::TParaHeap() : freeLists_(ClassCount, nullptr), nodeFree_(ClassCount, nullptr) {}

TParaHeap::~TParaHeap() {
  // Blocks above MaxPooledSize are not recorded here, so they must be freed before the heap goes.
  for (void* slab : slabs_) std::free(slab);
}

void* TParaHeap::Carve(TRegion& region, std::size_t size) noexcept {
  if (static_cast<std::size_t>(region.end - region.next) < size) {
    if (heldBytes_ + SlabSize > budget_) return nullptr;
    // The rest of the old slab is too small for this block; it stays unused.
    char* slab = static_cast<char*>(std::malloc(SlabSize));
    if (!slab) return nullptr;
    try {
      slabs_.push_back(slab);
    } catch (...) {
      std::free(slab);
      return nullptr;
    }
    heldBytes_ += SlabSize;
    // Blocks are carved from a cache-line boundary on: a 32-byte paragraph record then never
    // straddles two lines, which a walk along the chain would pay for on every other record.
    region.next =
        slab + (CacheLine - reinterpret_cast<std::uintptr_t>(slab) % CacheLine) % CacheLine;
    region.end = slab + SlabSize;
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
  // Reuse needs no budget check, since the block's slab is already counted.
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
  // heldBytes_ stays unchanged because the slab is kept.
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
