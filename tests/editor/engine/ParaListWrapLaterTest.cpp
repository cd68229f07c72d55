// A text loaded with its wrapping left for later: the first screens are wrapped at once, the
// rest step by step, and every edit made meanwhile gives the same text and, once all is
// wrapped, the same lines as on a text that was wrapped whole from the start.
#include "editor/engine/ParaList.h"

#include "tests/editor/engine/RandomRunSettings.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

using namespace zyn;
using namespace zyn::test;

// Takes the notifications; counts the rewraps it hears of.
class TCountingView : public TParaListView {
public:
  int rewraps = 0;
  void CharsInserted(std::int32_t, std::int32_t, std::int32_t) override {}
  void CharsDeleted(std::int32_t, std::int32_t, std::int32_t) override {}
  void ParaSplit(std::int32_t, std::int32_t, std::int32_t) override {}
  void ParasJoined(std::int32_t, std::int32_t) override {}
  void ParaDeleted(std::int32_t) override {}
  void TextRewrapped() override { ++rewraps; }
  TParaListView* NextView() override { return this; }
};

constexpr std::int32_t WrapColumn = 20;

// A text of count paragraphs of words, most of them longer than the wrap column.
std::vector<std::string> Words(std::mt19937& rnd, int count) {
  static const char* const words[] = {"alpha",
                                      "be",
                                      "gamma\tdelta",
                                      "epsilon",
                                      "z",
                                      "\xC3\xA9t\xC3\xA9",
                                      "longerwordthanthecolumn"};
  std::vector<std::string> paras;
  for (int p = 0; p < count; ++p) {
    std::string text;
    for (int w = static_cast<int>(rnd() % 14); w > 0; --w) {
      if (!text.empty()) text += ' ';
      text += words[rnd() % std::size(words)];
    }
    paras.push_back(text);
  }
  return paras;
}

// A word-wrapped list loaded with paras, its wrapping left for later beyond atOnceLines
// lines when that is above 0.
std::unique_ptr<TParaList> Loaded(TParaListView& view, const std::vector<std::string>& paras,
                                  std::int32_t atOnceLines) {
  auto list = std::make_unique<TParaList>(&view, 65535, true);
  list->SetWrapColumn(WrapColumn);
  if (atOnceLines > 0) list->SetWrapLater(true, atOnceLines);
  for (const std::string& p : paras)
    EXPECT_EQ(list->AppendParagraph(p.data(), static_cast<std::int32_t>(p.size()), false), oeOk);
  list->SetWrapLater(false);
  return list;
}

// The same paragraphs in a list wrapped whole and in one that leaves its wrapping for later
// beyond atOnceLines lines.
struct TTwoLists {
  TTwoLists(const std::vector<std::string>& paras, std::int32_t atOnceLines)
      : whole(Loaded(wholeView, paras, 0)), stepped(Loaded(steppedView, paras, atOnceLines)) {}
  TCountingView wholeView;
  TCountingView steppedView;
  std::unique_ptr<TParaList> whole;
  std::unique_ptr<TParaList> stepped;
};

std::string TextOf(TParaList& list) {
  std::string out;
  for (std::int32_t p = 1; p <= list.ParaCount(); ++p) {
    if (p > 1) out += '\n';
    out += list.GetPara(p)->Text();
  }
  return out;
}

// The line starts of paragraphs 1 .. last, one paragraph a group.
std::string LinesOf(TParaList& list, std::int32_t last) {
  std::string out;
  for (std::int32_t p = 1; p <= last; ++p) {
    const TParaNode* node = list.GetPara(p);
    out += '[';
    for (std::int32_t k = 0; k < node->LineCount(); ++k)
      out += std::to_string(node->LineStart(k)) + ' ';
    out += ']';
  }
  return out;
}

TEST(TParaListWrapLater, TheFirstScreensAreWrappedAtOnceAndStepsWrapTheRest) {
  std::mt19937 rnd(3);
  TTwoLists lists(Words(rnd, 300), 40);
  const auto& whole = lists.whole;
  const auto& stepped = lists.stepped;
  ASSERT_TRUE(stepped->WrapPending());
  const std::int32_t from = stepped->WrapPendingFrom();
  EXPECT_GT(from, 1);
  EXPECT_LT(stepped->LineCount(), whole->LineCount());
  EXPECT_EQ(LinesOf(*stepped, from - 1), LinesOf(*whole, from - 1));
  EXPECT_GE(stepped->LineCount() - (stepped->ParaCount() - from + 1), 40)
      << "the paragraphs before the first unwrapped one hold the first screens";
  EXPECT_EQ(stepped->Check(), "");
  int steps = 0;
  while (!stepped->WrapPendingStep(25)) {
    ++steps;
    EXPECT_EQ(stepped->Check(), "");
    EXPECT_EQ(LinesOf(*stepped, stepped->WrapPendingFrom() - 1),
              LinesOf(*whole, stepped->WrapPendingFrom() - 1));
  }
  EXPECT_GT(steps, 5);
  EXPECT_GT(lists.steppedView.rewraps, 5) << "the views hear of the lines that moved";
  EXPECT_FALSE(stepped->WrapPending());
  EXPECT_EQ(stepped->LineCount(), whole->LineCount());
  EXPECT_EQ(LinesOf(*stepped, stepped->ParaCount()), LinesOf(*whole, whole->ParaCount()));
  EXPECT_EQ(stepped->Check(), "");
  // A list without anything pending takes further steps as done.
  EXPECT_TRUE(stepped->WrapPendingStep(1));
}

TEST(TParaListWrapLater, AChangeOfTheWrapSettingsWrapsEverything) {
  std::mt19937 rnd(5);
  TTwoLists lists(Words(rnd, 200), 30);
  const auto& whole = lists.whole;
  const auto& stepped = lists.stepped;
  ASSERT_TRUE(stepped->WrapPending());
  stepped->SetWrapColumn(WrapColumn + 7);
  EXPECT_FALSE(stepped->WrapPending());
  whole->SetWrapColumn(WrapColumn + 7);
  EXPECT_EQ(LinesOf(*stepped, stepped->ParaCount()), LinesOf(*whole, whole->ParaCount()));
  EXPECT_EQ(stepped->Check(), "");
}

TEST(TParaListWrapLater, WithoutMemoryTheWrappingStopsAndTheTextStaysSound) {
  // Paragraphs of a hundred lines, whose line tables need more than what is left of the
  // heap's last slab.
  std::vector<std::string> paras;
  for (int p = 0; p < 2000; ++p) {
    std::string text;
    for (int w = 0; w < 400; ++w) text += "word ";
    paras.push_back(text);
  }
  TTwoLists lists(paras, 30);
  const auto& stepped = lists.stepped;
  ASSERT_TRUE(stepped->WrapPending());
  stepped->Heap().SetBudget(stepped->HeldBytes());
  const std::int32_t from = stepped->WrapPendingFrom();
  EXPECT_FALSE(stepped->WrapPendingStep(1000));
  EXPECT_TRUE(stepped->WrapPending());
  EXPECT_EQ(stepped->Check(), "");
  stepped->Heap().SetBudget(static_cast<std::size_t>(-1));
  while (!stepped->WrapPendingStep(1000)) {}
  EXPECT_LT(from, stepped->ParaCount());
  EXPECT_EQ(LinesOf(*stepped, stepped->ParaCount()),
            LinesOf(*lists.whole, lists.whole->ParaCount()));
  EXPECT_EQ(stepped->Check(), "");
}

// Every edit of the list, applied alike to a list wrapped whole and to one still wrapping,
// between steps of the wrapping.
TEST(TParaListWrapLater, EditsWhileWrappingAgreeWithAWhollyWrappedText) {
  const TRandomRun r = RandomRunFromEnvironment({1, 12, 300});
  for (unsigned seed = r.FirstSeed; seed != r.EndSeed(); ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rnd(seed);
    TTwoLists lists(Words(rnd, 250), 30);
    const auto& whole = lists.whole;
    const auto& stepped = lists.stepped;
    ASSERT_TRUE(stepped->WrapPending());
    const auto in = [&rnd](std::int32_t lo, std::int32_t hi) {
      return lo + static_cast<std::int32_t>(rnd() % static_cast<unsigned>(hi - lo + 1));
    };
    for (int step = 0; step < r.Steps; ++step) {
      const std::int32_t count = whole->ParaCount();
      // Most edits land near the first unwrapped paragraph, so that the wrapping goes on
      // through many of them.
      const std::int32_t near = stepped->WrapPendingFrom() + 3;
      const std::int32_t para =
          stepped->WrapPending() && in(0, 3) > 0 ? in(1, std::min(count, near)) : in(1, count);
      const std::int32_t len = whole->ParaLength(para);
      const std::int32_t pos = in(1, len + 1);
      const int op = in(0, 12);
      std::string name = "op " + std::to_string(op) + " at " + std::to_string(para) + ":" +
                         std::to_string(pos) + " step " + std::to_string(step);
      SCOPED_TRACE(name);
      // The same edit on both lists; their codes must agree too.
      const auto both = [&](auto&& edit) {
        const int a = edit(*whole, lists.wholeView);
        const int b = edit(*stepped, lists.steppedView);
        EXPECT_EQ(a, b);
      };
      switch (op) {
        case 0:
          both([&](TParaList& l, TParaListView& v) {
            return l.InsertChars(&v, para, pos, "wide words here ", 16);
          });
          break;
        case 1: {
          const std::int32_t n = in(1, 12);
          both([&](TParaList& l, TParaListView& v) {
            l.DeleteChars(&v, para, pos, n);
            return 0;
          });
          break;
        }
        case 2: {
          const std::int32_t old = std::min(len - pos + 1, 5);
          if (old <= 0) break;
          both([&](TParaList& l, TParaListView& v) {
            return l.ReplaceChars(&v, para, pos, old, "x y", 3);
          });
          break;
        }
        case 3:
          both([&](TParaList& l, TParaListView& v) {
            std::int32_t indent = 0;
            return l.SplitParagraph(&v, para, pos, false, indent, 0);
          });
          break;
        case 4:
          both([&](TParaList& l, TParaListView& v) {
            return l.JoinParagraphs(&v, para, l.ParaLength(para) + 1);
          });
          break;
        case 5:
          both([&](TParaList& l, TParaListView& v) {
            l.DeleteParagraph(&v, para);
            return 0;
          });
          break;
        case 6:
          both([&](TParaList& l, TParaListView& v) {
            return l.InsertParagraphAfter(&v, para, "a new paragraph that wraps", 26);
          });
          break;
        case 7: {
          const std::int32_t para2 = std::min(count, para + in(0, 40));
          const std::int32_t pos2 = in(1, whole->ParaLength(para2) + 1);
          if (para2 == para && pos2 < pos) break;
          both([&](TParaList& l, TParaListView& v) {
            l.DeleteBlock(&v, para, pos, para2, pos2);
            return 0;
          });
          break;
        }
        case 8:
          both([&](TParaList& l, TParaListView& v) {
            std::int32_t p = para;
            std::int32_t at = pos;
            return l.InsertText(&v, p, at, "one\ntwo three four five six\n");
          });
          break;
        case 9:
        case 10:
        case 11: {
          const bool undo = op < 11;
          const TUndoBuffer& history = whole->UndoBuffer();
          if ((undo ? history.UndoCount() : history.RedoCount()) == 0) break;
          both([&](TParaList& l, TParaListView& v) {
            std::int32_t p = 0;
            std::int32_t at = 0;
            if (undo)
              l.Undo(&v, p, at);
            else
              l.Redo(&v, p, at);
            return p * 100000 + at;
          });
          break;
        }
        default: (void)stepped->WrapPendingStep(in(1, 30)); break;
      }
      ASSERT_EQ(stepped->Check(), "");
      ASSERT_EQ(TextOf(*stepped), TextOf(*whole));
      const std::int32_t wrapped =
          stepped->WrapPending() ? stepped->WrapPendingFrom() - 1 : stepped->ParaCount();
      ASSERT_EQ(LinesOf(*stepped, wrapped), LinesOf(*whole, wrapped));
      ASSERT_EQ(stepped->Modified(), whole->Modified());
    }
    while (!stepped->WrapPendingStep(50)) {}
    EXPECT_EQ(stepped->LineCount(), whole->LineCount());
    EXPECT_EQ(LinesOf(*stepped, stepped->ParaCount()), LinesOf(*whole, whole->ParaCount()));
    EXPECT_EQ(stepped->Check(), "");
    EXPECT_EQ(whole->Check(), "");
    if (HasFatalFailure()) return;
  }
}

}  // namespace
