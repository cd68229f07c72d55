// The counted B-tree over blocks of paragraphs: building, look-ups, the upkeep of its counts
// and its invariant check.
#include "editor/engine/ParaIndex.h"

#include "editor/engine/ParaNode.h"

#include <algorithm>
#include <cassert>
#include <new>
#include <vector>

namespace zyn {

namespace {

// The room of a tree node; SetShape may let nodes split earlier.
constexpr int Room = TParaIndex::MaxFanout;
// Far more levels than 2^31 paragraphs in blocks of one can fill: a root split adds a level
// only when the root is full.
constexpr int MaxDepth = 24;

}  // namespace

// A tree node: Count entries, each with the paragraphs and lines below it. The children of a
// leaf are the first paragraphs of its blocks, those of an inner node are nodes.
struct TParaIndex::TNode {
  bool Leaf = true;
  int Count = 0;
  std::int32_t Paras[Room] = {};
  std::int32_t Lines[Room] = {};
  void* Child[Room] = {};
  // Of a leaf: where the text of each block's first paragraph was when it was noted, only
  // ever prefetched (never read), so that a stale one costs nothing but a wasted request.
  const void* Hint[Room] = {};

  [[nodiscard]] TNode* Kid(int i) const noexcept { return static_cast<TNode*>(Child[i]); }
  [[nodiscard]] TParaNode* First(int i) const noexcept { return static_cast<TParaNode*>(Child[i]); }
  void Sums(std::int32_t& paras, std::int32_t& lines) const noexcept {
    paras = lines = 0;
    for (int i = 0; i < Count; ++i) {
      paras += Paras[i];
      lines += Lines[i];
    }
  }
};

// The nodes and entries passed on the way from the root to a block.
struct TParaIndex::TPath {
  TNode* Node[MaxDepth] = {};
  int Index[MaxDepth] = {};
  int Depth = 0;
};

TParaIndex::~TParaIndex() {
  Drop();
}

void TParaIndex::FreeTree(TNode* node) noexcept {
  if (!node) return;
  if (!node->Leaf)
    for (int i = 0; i < node->Count; ++i) FreeTree(node->Kid(i));
  delete node;
}

void TParaIndex::Drop() noexcept {
  FreeTree(root_);
  root_ = nullptr;
}

void TParaIndex::SetShape(std::int32_t blockSize, int fanout) noexcept {
  Drop();
  blockSize_ = std::max<std::int32_t>(blockSize, 1);
  fanout_ = std::clamp(fanout, 3, MaxFanout);
}

void TParaIndex::Build(TParaNode* head) {
  Drop();
  std::vector<TNode*> level;
  try {
    // The leaves: blocks of BlockSize paragraphs (the last one may be shorter).
    for (TParaNode* node = head; node;) {
      if (level.empty() || level.back()->Count == fanout_) {
        level.push_back(nullptr);
        level.back() = new TNode;
      }
      TNode* leaf = level.back();
      const int i = leaf->Count++;
      leaf->Child[i] = node;
      leaf->Hint[i] = node->Text();
      std::int32_t paras = 0;
      std::int32_t lines = 0;
      for (; node && paras < blockSize_; node = node->Next()) {
        ++paras;
        lines += node->LineCount();
      }
      leaf->Paras[i] = paras;
      leaf->Lines[i] = lines;
    }
    // The inner levels, until one node holds everything.
    while (level.size() > 1) {
      std::vector<TNode*> upper;
      const auto fanout = static_cast<std::size_t>(fanout_);
      for (std::size_t k = 0; k < level.size(); k += fanout) {
        upper.push_back(nullptr);
        upper.back() = new TNode;
        TNode* inner = upper.back();
        inner->Leaf = false;
        for (std::size_t j = k; j < std::min(level.size(), k + fanout); ++j) {
          const int i = inner->Count++;
          inner->Child[i] = level[j];
          level[j]->Sums(inner->Paras[i], inner->Lines[i]);
        }
      }
      level.swap(upper);
    }
  } catch (...) {
    for (TNode* node : level) FreeTree(node);
    throw;
  }
  root_ = level.empty() ? nullptr : level.front();
}

TParaIndex::TPlace TParaIndex::Find(std::int32_t target, bool byLine) const noexcept {
  assert(root_ && "the index is built before it is asked");
  const TNode* node = root_;
  TPlace place{};
  place.Para = place.FirstLine = 1;
  for (;;) {
    const std::int32_t* counts = byLine ? node->Lines : node->Paras;
    const std::int32_t base = byLine ? place.FirstLine : place.Para;
    std::int32_t passed = 0;
    int i = 0;
    while (i + 1 < node->Count && target - base - passed >= counts[i]) {
      passed += counts[i];
      (byLine ? place.Para : place.FirstLine) += (byLine ? node->Paras : node->Lines)[i];
      ++i;
    }
    (byLine ? place.FirstLine : place.Para) += passed;
    if (node->Leaf) {
      place.Node = node->First(i);
      place.TextHint = node->Hint[i];
      if (i + 1 < node->Count) {
        place.After = node->First(i + 1);
        place.AfterTextHint = node->Hint[i + 1];
      }
      place.Paras = node->Paras[i];
      place.Lines = node->Lines[i];
      return place;
    }
    node = node->Kid(i);
  }
}

void TParaIndex::Descend(std::int32_t para, TPath& path) const noexcept {
  TNode* node = root_;
  std::int32_t total = 0;
  std::int32_t lines = 0;
  node->Sums(total, lines);
  path.Depth = 0;
  for (;;) {
    int i = 0;
    if (para > total / 2) {
      // Nearer the end (where loading appends): counted from the right.
      i = node->Count - 1;
      std::int32_t through = total;  // the paragraphs up to and including entry i
      while (i > 0 && para <= through - node->Paras[i]) {
        through -= node->Paras[i];
        --i;
      }
      para -= through - node->Paras[i];
    } else {
      while (i + 1 < node->Count && para > node->Paras[i]) {
        para -= node->Paras[i];
        ++i;
      }
    }
    assert(path.Depth < MaxDepth && "the tree stays shallow");
    path.Node[path.Depth] = node;
    path.Index[path.Depth] = i;
    ++path.Depth;
    if (node->Leaf) return;
    total = node->Paras[i];
    node = node->Kid(i);
  }
}

void TParaIndex::Inserted(std::int32_t para, TParaNode* node) {
  if (!root_) return;
  // The new paragraph joins the block of the paragraph in front of it; a new head begins
  // the first block.
  TPath path;
  Descend(para == 1 ? 1 : para - 1, path);
  const std::int32_t lines = node->LineCount();
  for (int d = 0; d < path.Depth; ++d) {
    ++path.Node[d]->Paras[path.Index[d]];
    path.Node[d]->Lines[path.Index[d]] += lines;
  }
  TNode* leaf = path.Node[path.Depth - 1];
  const int i = path.Index[path.Depth - 1];
  if (para == 1) {
    leaf->Child[i] = node;
    leaf->Hint[i] = node->Text();
  }
  if (leaf->Paras[i] <= 2 * blockSize_) return;
  try {
    SplitBlock(path);
  } catch (const std::bad_alloc&) {
    // Without memory for the tree, look-ups walk the chain until it can be built again.
    Drop();
  }
}

void TParaIndex::SplitBlock(TPath& path) {
  if (path.Depth >= MaxDepth) {
    Drop();
    return;
  }
  TNode* leaf = path.Node[path.Depth - 1];
  const int i = path.Index[path.Depth - 1];
  TParaNode* node = leaf->First(i);
  std::int32_t lines = 0;
  for (std::int32_t k = 0; k < blockSize_; ++k) {
    lines += node->LineCount();
    node = node->Next();
  }
  const std::int32_t restParas = leaf->Paras[i] - blockSize_;
  const std::int32_t restLines = leaf->Lines[i] - lines;
  leaf->Paras[i] = blockSize_;
  leaf->Lines[i] = lines;
  InsertEntry(path, path.Depth - 1, i + 1, restParas, restLines, node, node->Text());
}

// Puts an entry at index at of the node at level of the path. The entry's counts were taken
// off its left neighbour, so the sums above stay as they are; a full node splits in two.
void TParaIndex::InsertEntry(TPath& path, int level, int at, std::int32_t paras, std::int32_t lines,
                             void* child, const void* hint) {
  TNode* node = path.Node[level];
  if (node->Count < fanout_) {
    for (int k = node->Count; k > at; --k) {
      node->Paras[k] = node->Paras[k - 1];
      node->Lines[k] = node->Lines[k - 1];
      node->Child[k] = node->Child[k - 1];
      node->Hint[k] = node->Hint[k - 1];
    }
    node->Paras[at] = paras;
    node->Lines[at] = lines;
    node->Child[at] = child;
    node->Hint[at] = hint;
    ++node->Count;
    return;
  }
  auto* sibling = new TNode;
  TNode* newRoot = nullptr;
  if (level == 0) {
    try {
      newRoot = new TNode;
    } catch (...) {
      delete sibling;
      throw;
    }
  }
  sibling->Leaf = node->Leaf;
  // The fanout + 1 entries in order, the lower half staying, the upper half moving.
  const int total = node->Count + 1;
  std::int32_t allParas[Room + 1];
  std::int32_t allLines[Room + 1];
  void* allChild[Room + 1];
  const void* allHint[Room + 1];
  for (int k = 0, j = 0; k < total; ++k) {
    if (k == at) {
      allParas[k] = paras;
      allLines[k] = lines;
      allChild[k] = child;
      allHint[k] = hint;
    } else {
      allParas[k] = node->Paras[j];
      allLines[k] = node->Lines[j];
      allChild[k] = node->Child[j];
      allHint[k] = node->Hint[j];
      ++j;
    }
  }
  // Halves, except for an entry added at the end, where texts grow while they load: then
  // the old node stays full, so that a loaded text's tree is dense.
  const int keep = at == total - 1 ? total - 1 : total / 2;
  node->Count = keep;
  sibling->Count = total - keep;
  for (int k = 0; k < total; ++k) {
    TNode* target = k < keep ? node : sibling;
    const int j = k < keep ? k : k - keep;
    target->Paras[j] = allParas[k];
    target->Lines[j] = allLines[k];
    target->Child[j] = allChild[k];
    target->Hint[j] = allHint[k];
  }
  for (int k = keep; k < Room; ++k) {
    node->Paras[k] = node->Lines[k] = 0;
    node->Child[k] = nullptr;
    node->Hint[k] = nullptr;
  }
  std::int32_t siblingParas = 0;
  std::int32_t siblingLines = 0;
  sibling->Sums(siblingParas, siblingLines);
  if (level == 0) {
    newRoot->Leaf = false;
    newRoot->Count = 2;
    node->Sums(newRoot->Paras[0], newRoot->Lines[0]);
    newRoot->Child[0] = node;
    newRoot->Paras[1] = siblingParas;
    newRoot->Lines[1] = siblingLines;
    newRoot->Child[1] = sibling;
    root_ = newRoot;
    return;
  }
  TNode* parent = path.Node[level - 1];
  const int pi = path.Index[level - 1];
  parent->Paras[pi] -= siblingParas;
  parent->Lines[pi] -= siblingLines;
  InsertEntry(path, level - 1, pi + 1, siblingParas, siblingLines, sibling, nullptr);
}

void TParaIndex::Removing(std::int32_t para, TParaNode* node) noexcept {
  if (!root_) return;
  TPath path;
  Descend(para, path);
  TNode* leaf = path.Node[path.Depth - 1];
  const int i = path.Index[path.Depth - 1];
  // A block that loses its first paragraph begins with the next one (when it keeps any).
  if (leaf->Child[i] == node) {
    leaf->Child[i] = node->Next();
    if (node->Next()) leaf->Hint[i] = node->Next()->Text();
  }
  const std::int32_t lines = node->LineCount();
  for (int d = 0; d < path.Depth; ++d) {
    --path.Node[d]->Paras[path.Index[d]];
    path.Node[d]->Lines[path.Index[d]] -= lines;
  }
  if (leaf->Paras[i] == 0) RemoveEntry(path, path.Depth - 1);
}

// Removes the emptied entry of the node at level, and the node itself when nothing is left
// in it; a root with one inner entry gives way to its child.
void TParaIndex::RemoveEntry(TPath& path, int level) noexcept {
  TNode* node = path.Node[level];
  const int at = path.Index[level];
  for (int k = at; k + 1 < node->Count; ++k) {
    node->Paras[k] = node->Paras[k + 1];
    node->Lines[k] = node->Lines[k + 1];
    node->Child[k] = node->Child[k + 1];
    node->Hint[k] = node->Hint[k + 1];
  }
  --node->Count;
  node->Paras[node->Count] = node->Lines[node->Count] = 0;
  node->Child[node->Count] = nullptr;
  node->Hint[node->Count] = nullptr;
  if (node->Count == 0 && level > 0) {
    delete node;
    RemoveEntry(path, level - 1);
    return;
  }
  while (!root_->Leaf && root_->Count == 1) {
    TNode* old = root_;
    root_ = old->Kid(0);
    delete old;
  }
}

void TParaIndex::LinesChanged(std::int32_t para, std::int32_t delta) noexcept {
  if (!root_ || delta == 0) return;
  TPath path;
  Descend(para, path);
  for (int d = 0; d < path.Depth; ++d) path.Node[d]->Lines[path.Index[d]] += delta;
}

std::string TParaIndex::CheckNode(const TNode* node, int depth, int& leafDepth,
                                  const TParaNode*& next, std::int64_t& paras,
                                  std::int64_t& lines) const {
  if (node->Count < 1 || node->Count > fanout_)
    return "an index node holds " + std::to_string(node->Count) + " entries";
  if (depth >= MaxDepth) return "the index is deeper than it can be";
  if (node->Leaf) {
    if (leafDepth < 0) leafDepth = depth;
    if (leafDepth != depth) return "the index's leaves lie at different depths";
  }
  for (int i = 0; i < node->Count; ++i) {
    const auto where = [first = paras + 1] {
      return "index entry for paragraph " + std::to_string(first);
    };
    if (node->Leaf) {
      if (node->Paras[i] < 1 || node->Paras[i] > 2 * blockSize_)
        return where() + ": a block of " + std::to_string(node->Paras[i]) + " paragraphs";
      if (node->First(i) != next) return where() + ": the block begins at another paragraph";
      std::int64_t blockLines = 0;
      for (std::int32_t k = 0; k < node->Paras[i]; ++k) {
        if (!next) return where() + ": the block runs past the end of the chain";
        blockLines += next->LineCount();
        next = next->Next();
      }
      if (blockLines != node->Lines[i])
        return where() + ": " + std::to_string(node->Lines[i]) + " lines where the block has " +
               std::to_string(blockLines);
      paras += node->Paras[i];
      lines += blockLines;
    } else {
      const std::int64_t parasBefore = paras;
      const std::int64_t linesBefore = lines;
      if (std::string fault = CheckNode(node->Kid(i), depth + 1, leafDepth, next, paras, lines);
          !fault.empty())
        return fault;
      if (paras - parasBefore != node->Paras[i] || lines - linesBefore != node->Lines[i])
        return where() + ": the sums differ from those below";
    }
  }
  return {};
}

std::string TParaIndex::Check(const TParaNode* head) const {
  if (!root_) return {};
  int leafDepth = -1;
  const TParaNode* next = head;
  std::int64_t paras = 0;
  std::int64_t lines = 0;
  if (std::string fault = CheckNode(root_, 0, leafDepth, next, paras, lines); !fault.empty())
    return fault;
  if (next) return "the index ends before the chain";
  return {};
}

}  // namespace zyn
