// The paragraph index behind far look-ups: every paragraph and every line found through it
// is the one a walk from the head finds, for several shapes of the index, while paragraphs
// come and go in runs that split and empty its blocks and nodes.
#include "editor/engine/ParaList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace zyn;

namespace {

struct TShape {
  const char* name;
  std::int32_t blockSize;
  int fanout;
};

const TShape shapes[] = {
    {"block 1, fanout 3", 1, 3},
    {"block 2, fanout 4", 2, 4},
    {"block 5, fanout 3", 5, 3},
    {"default", TParaIndex::DefaultBlockSize, TParaIndex::MaxFanout},
};

// Paragraph k holds its number and, every third one, enough words to wrap at column 20.
std::string ParaText(int k) {
  std::string text = "p" + std::to_string(k);
  if (k % 3 == 0)
    for (int w = 0; w < k % 7; ++w) text += " words to wrap";
  return text;
}

// The node of paragraph para and the first line of every paragraph, by walking the chain.
struct TWalked {
  std::vector<const TParaNode*> nodes;
  std::vector<std::int32_t> firstLines;
};

TWalked Walk(const TParaList& list) {
  TWalked w;
  std::int32_t line = 1;
  for (const TParaNode* n = list.Head(); n; n = n->Next()) {
    w.nodes.push_back(n);
    w.firstLines.push_back(line);
    line += n->LineCount();
  }
  return w;
}

// Jumps between far places, so that the look-ups cannot walk from the cache.
void ExpectLookupsAgree(TParaList& list) {
  ASSERT_EQ(list.Check(), "");
  ASSERT_TRUE(list.IndexBuilt());
  const TWalked w = Walk(list);
  const auto count = static_cast<std::int32_t>(w.nodes.size());
  for (std::int32_t k = 0; k < count; ++k) {
    const std::int32_t para = k % 2 == 0 ? k / 2 + 1 : count - k / 2;
    ASSERT_EQ(list.GetPara(para), w.nodes[static_cast<std::size_t>(para - 1)])
        << "paragraph " << para;
    std::int32_t col = 0;
    ASSERT_EQ(list.ParaPosToLine(para, 1, col), w.firstLines[static_cast<std::size_t>(para - 1)])
        << "paragraph " << para;
  }
  for (std::int32_t line = 1; line <= list.LineCount(); line += 3) {
    const char* text = nullptr;
    std::int32_t length = 0;
    const TParaNode* node = list.GetLine(line, text, length);
    std::int32_t para = 1;
    while (para < count && w.firstLines[static_cast<std::size_t>(para)] <= line) ++para;
    ASSERT_EQ(node, w.nodes[static_cast<std::size_t>(para - 1)]) << "line " << line;
  }
  ASSERT_EQ(list.Check(), "");
}

TEST(TParaIndex, FindsWhatAWalkFindsWhileParagraphsComeAndGo) {
  for (const TShape& shape : shapes) {
    SCOPED_TRACE(shape.name);
    TParaList list(nullptr, 0, true);
    list.SetWrapColumn(20);
    list.SetIndexShape(shape.blockSize, shape.fanout);
    // Loading: every paragraph goes in front of the last one.
    for (int k = 1; k <= 300; ++k) {
      const std::string text = ParaText(k);
      ASSERT_EQ(list.AppendParagraph(text.data(), static_cast<std::int32_t>(text.size()), false),
                oeOk);
    }
    ExpectLookupsAgree(list);
    if (HasFatalFailure()) return;
    // A run inserted at one place splits the same block again and again.
    for (int k = 0; k < 200; ++k) {
      const std::string text = "new " + std::to_string(k) + " with a few words to wrap";
      ASSERT_EQ(list.InsertParagraphBefore(nullptr, 150, text.data(),
                                           static_cast<std::int32_t>(text.size())),
                oeOk);
    }
    ExpectLookupsAgree(list);
    if (HasFatalFailure()) return;
    // A new head, then lines growing and shrinking in paragraphs far apart.
    ASSERT_EQ(list.InsertParagraphBefore(nullptr, 1, "head", 4), oeOk);
    for (const std::int32_t para : {2, 251, list.ParaCount() - 1}) {
      const std::string more = " and more words that wrap";
      ASSERT_EQ(
          list.InsertChars(nullptr, para, 1, more.data(), static_cast<std::int32_t>(more.size())),
          oeOk);
      list.DeleteChars(nullptr, para + 1, 1, 20);
    }
    ExpectLookupsAgree(list);
    if (HasFatalFailure()) return;
    // Whole runs leave: blocks and nodes empty, the tree shrinks.
    list.DeleteBlock(nullptr, 100, 1, 400, 1);
    list.DeleteBlock(nullptr, 1, 1, 60, 1);
    ExpectLookupsAgree(list);
    if (HasFatalFailure()) return;
    // A new wrap column changes every paragraph's lines at once.
    list.SetWrapColumn(13);
    ExpectLookupsAgree(list);
    if (HasFatalFailure()) return;
    while (list.ParaCount() > 1) list.DeleteParagraph(nullptr, list.ParaCount() / 2 + 1);
    ExpectLookupsAgree(list);
    if (HasFatalFailure()) return;
  }
}

TEST(TParaIndex, UndoAndRedoKeepItRight) {
  TParaList list(nullptr, 65535, true);
  list.SetWrapColumn(20);
  list.SetIndexShape(1, 3);
  for (int k = 1; k <= 80; ++k) {
    const std::string text = ParaText(k);
    ASSERT_EQ(list.AppendParagraph(text.data(), static_cast<std::int32_t>(text.size()), false),
              oeOk);
  }
  list.DeleteBlock(nullptr, 10, 3, 70, 2);
  std::int32_t para = 5;
  std::int32_t pos = 1;
  ASSERT_EQ(list.InsertText(nullptr, para, pos, "one\ntwo words that wrap here\nthree\n"), oeOk);
  ExpectLookupsAgree(list);
  if (HasFatalFailure()) return;
  while (list.UndoBuffer().UndoCount() > 0) {
    list.Undo(nullptr, para, pos);
    ExpectLookupsAgree(list);
    if (HasFatalFailure()) return;
  }
  EXPECT_EQ(list.ParaCount(), 81);
  while (list.UndoBuffer().RedoCount() > 0) {
    list.Redo(nullptr, para, pos);
    ExpectLookupsAgree(list);
    if (HasFatalFailure()) return;
  }
  EXPECT_EQ(list.ParaCount(), 81 - 60 + 3);
}

}  // namespace
