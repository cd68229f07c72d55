// Caret geometry in its character cell, shape rules, reference counts, and the order of
// caret calls on the host when linking, switching modes and changing the blink time.
#include "editor/engine/Caret.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace zyn;

namespace {

// Records every caret call as a line of text and keeps a blink time like the desktop's.
class FakeCaretHost : public IZynCaretHost {
public:
  bool HasWindow() const override { return hasWindow; }
  void CreateCaret(const TZynCaretImage& image) override {
    log.push_back("create " + std::to_string(image.Width) + "x" + std::to_string(image.Height) +
                  (image.IsGray ? " gray" : "") + (image.Bitmap != nullptr ? " bitmap" : ""));
  }
  void DestroyCaret() override { log.push_back("destroy"); }
  void ShowCaret() override { log.push_back("show"); }
  void HideCaret() override { log.push_back("hide"); }
  void SetCaretPos(int x, int y) override {
    log.push_back("move " + std::to_string(x) + "," + std::to_string(y));
  }
  std::uint16_t CaretBlinkTime() const override { return blinkTime; }
  void SetCaretBlinkTime(std::uint16_t ms) override {
    if (ms != blinkTime) log.push_back("blink " + std::to_string(ms));
    blinkTime = ms;
  }
  std::vector<std::string> TakeLog() { return std::exchange(log, {}); }

  bool hasWindow = true;
  std::uint16_t blinkTime = 530;
  std::vector<std::string> log;
};

using Log = std::vector<std::string>;

struct Geometry {
  int width, height, xOffset, yOffset;
  bool operator==(const Geometry&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Geometry& g) {
  return out << g.width << "x" << g.height << " at (" << g.xOffset << "," << g.yOffset << ")";
}

Geometry GeometryOf(const TZynSingleCaret& caret) {
  return {caret.Shape()->CaretWidth(), caret.Shape()->CaretHeight(), caret.XOffset(),
          caret.YOffset()};
}

TEST(TZynSingleCaret, FitsEachShapeToAnEightBySixteenCell) {
  struct Case {
    const char* name;
    TZynCaretShape shape;
    TZynCaretAlign align;  // set after the shape, which sets its own first
    int width, height;     // set for csCustom only
    Geometry expected;
  };
  const Case cases[] = {
      {"vertical line (default)", csVertLine, caLeft, 0, 0, {2, 16, 0, 0}},
      {"block", csBlock, caLeft, 0, 0, {8, 16, 0, 0}},
      {"half block", csHalfBlock, caBottom, 0, 0, {8, 8, 0, 8}},
      {"horizontal line", csHorzLine, caBottom, 0, 0, {8, 2, 0, 14}},
      {"vertical line centred", csVertLine, caCenter, 0, 0, {2, 16, 3, 0}},
      {"vertical line right", csVertLine, caRight, 0, 0, {2, 16, 6, 0}},
      {"custom 3x5 left", csCustom, caLeft, 3, 5, {3, 5, 0, 5}},
      {"custom 3x5 top", csCustom, caTop, 3, 5, {3, 5, 2, 0}},
      {"custom 3x5 right", csCustom, caRight, 3, 5, {3, 5, 5, 5}},
      {"custom 3x5 bottom", csCustom, caBottom, 3, 5, {3, 5, 2, 11}},
      {"custom 3x5 centre", csCustom, caCenter, 3, 5, {3, 5, 2, 5}},
      // Larger than the cell: the offsets go negative, and division truncates towards zero.
      {"custom 11x19 centre", csCustom, caCenter, 11, 19, {11, 19, -1, -1}},
      {"empty bitmap", csBitmap, caLeft, 0, 0, {0, 0, 0, 8}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeCaretHost host;
    TZynSingleCaret caret(host);
    caret.SetCellWidth(8);
    caret.SetCellHeight(16);
    TZynCaret& shape = *caret.Shape();
    shape.SetShape(c.shape);
    shape.SetAlign(c.align);
    if (c.shape == csCustom) {
      shape.SetCaretWidth(c.width);
      shape.SetCaretHeight(c.height);
    }
    EXPECT_EQ(GeometryOf(caret), c.expected);
  }
}

TEST(TZynSingleCaret, BitmapHotSpotShiftsTheOffsets) {
  FakeCaretHost host;
  TZynSingleCaret caret(host);
  caret.SetCellWidth(8);
  caret.SetCellHeight(16);
  TZynCaret& shape = *caret.Shape();
  shape.SetBitmap({3, 5, std::vector<std::uint32_t>(15, 0xFF000000u)});
  shape.SetBitmapHotSpotX(1);
  shape.SetBitmapHotSpotY(2);
  shape.SetShape(csBitmap);
  // Left aligned: y (16 - 5) div 2 = 5, less the hot spot.
  EXPECT_EQ(GeometryOf(caret), (Geometry{3, 5, -1, 3}));
}

TEST(TZynCaretPair, InsertAndOverwriteShapesInAnEightBySixteenCell) {
  FakeCaretHost host;
  TZynCaretPair pair(host);
  pair.SetCellWidth(8);
  pair.SetCellHeight(16);
  EXPECT_EQ(pair.Shape(), pair.InsertShape());
  EXPECT_EQ(GeometryOf(pair), (Geometry{2, 16, 0, 0}));
  pair.SetInsertMode(false);
  EXPECT_EQ(pair.Shape(), pair.OverwriteShape());
  EXPECT_EQ(pair.Shape()->Shape(), csBlock);
  EXPECT_EQ(GeometryOf(pair), (Geometry{8, 16, 0, 0}));
  pair.OverwriteShape()->SetShape(csHalfBlock);
  EXPECT_EQ(GeometryOf(pair), (Geometry{8, 8, 0, 8}));
}

TEST(TZynCaret, ShapeSetsItsAlignmentAndSizes) {
  struct Case {
    TZynCaretShape from, to;
    TZynCaretAlign align;
    int width, height;
  };
  // Each starts from a 5x7 caret aligned caCenter in the shape "from".
  const Case cases[] = {
      {csCustom, csBlock, caLeft, 5, 7},    {csCustom, csHalfBlock, caBottom, 5, 7},
      {csCustom, csVertLine, caLeft, 2, 7}, {csCustom, csHorzLine, caBottom, 5, 2},
      {csBlock, csCustom, caCenter, 5, 7},  {csCustom, csBitmap, caCenter, 4, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to));
    TZynCaretRef caret = TZynCaret::Create();
    caret->SetBitmap({4, 3, std::vector<std::uint32_t>(12)});
    caret->SetShape(c.from);
    caret->SetCaretWidth(5);
    caret->SetCaretHeight(7);
    caret->SetAlign(caCenter);
    caret->SetShape(c.to);
    EXPECT_EQ(caret->Align(), c.align);
    EXPECT_EQ(caret->CaretWidth(), c.width);
    EXPECT_EQ(caret->CaretHeight(), c.height);
  }
  TZynCaretRef caret = TZynCaret::Create();
  EXPECT_EQ(caret->Shape(), csVertLine);
  EXPECT_EQ(caret->CaretHeight(), 10);
  EXPECT_EQ(caret->CaretWidth(), 2);
  for (int bad : {0, -3}) {
    caret->SetCaretHeight(bad);
    caret->SetCaretWidth(bad);
  }
  EXPECT_EQ(caret->CaretHeight(), 10);
  EXPECT_EQ(caret->CaretWidth(), 2);
  // A picture whose pixels do not match its size is refused.
  caret->SetBitmap({4, 4, std::vector<std::uint32_t>(3)});
  EXPECT_EQ(caret->Bitmap().Width, 0);
}

TEST(TZynSingleCaret, LinksShowsMovesAndUnlinksInOrder) {
  FakeCaretHost host;
  TZynSingleCaret caret(host);
  caret.SetCellWidth(8);
  caret.SetCellHeight(16);
  caret.Shape()->SetShape(csHorzLine);
  caret.SetPosition(40, 32);
  caret.SetVisible(true);
  EXPECT_EQ(host.TakeLog(), Log{});  // nothing reaches the host before linking

  caret.SetLinked(true);
  EXPECT_EQ(host.TakeLog(), (Log{"create 8x2", "show", "move 40,46"}));
  caret.SetLinked(true);
  caret.SetPosition(48, 32);
  caret.SetPosition(48, 32);
  caret.SetVisible(false);
  caret.SetVisible(true);
  EXPECT_EQ(host.TakeLog(), (Log{"move 48,46", "hide", "show"}));
  // Off the window the coordinate passes unchanged, without the offset.
  caret.SetPosition(caretOffWindow, 16);
  EXPECT_EQ(caret.X(), caretOffWindow);
  caret.SetPosition(48, caretOffWindow);
  EXPECT_EQ(host.TakeLog(), (Log{"move 2147483647,30", "move 48,2147483647"}));
  // A negative coordinate is a place on the window like any other (a caret cut off at the
  // left edge), not a second way of saying "off the window".
  caret.SetPosition(-1, 0);
  EXPECT_EQ(caret.X(), -1);
  EXPECT_EQ(host.TakeLog(), (Log{"move -1,14"}));
  caret.SetPosition(48, caretOffWindow);
  host.TakeLog();
  caret.SetLinked(false);
  EXPECT_EQ(host.TakeLog(), (Log{"destroy"}));

  // Linking off the window does not add the offset either.
  caret.SetLinked(true);
  EXPECT_EQ(host.TakeLog(), (Log{"create 8x2", "show", "move 48,2147483647"}));
}

TEST(TZynSingleCaret, LinkingWithoutAWindowDoesNothing) {
  FakeCaretHost host;
  host.hasWindow = false;
  TZynSingleCaret caret(host);
  caret.SetVisible(true);
  caret.SetLinked(true);
  EXPECT_FALSE(caret.Linked());
  EXPECT_EQ(host.TakeLog(), Log{});
}

TEST(TZynCaretPair, TogglingModeWhileFocusedRecreatesTheCaretInPlace) {
  FakeCaretHost host;
  TZynCaretPair pair(host);
  pair.SetCellWidth(8);
  pair.SetCellHeight(16);
  pair.SetPosition(16, 32);
  pair.SetVisible(true);
  pair.SetLinked(true);
  EXPECT_EQ(host.TakeLog(), (Log{"create 2x16", "show", "move 16,32"}));
  pair.SetInsertMode(false);
  EXPECT_EQ(host.TakeLog(), (Log{"destroy", "create 8x16", "show", "move 16,32"}));
  pair.SetInsertMode(false);
  EXPECT_EQ(host.TakeLog(), Log{});
  pair.SetInsertMode(true);
  EXPECT_EQ(host.TakeLog(), (Log{"destroy", "create 2x16", "show", "move 16,32"}));
}

TEST(TZynCaretPair, BlinkTimeHoldsOnlyWhileFocused) {
  FakeCaretHost host;
  host.blinkTime = 530;
  TZynCaretPair pair(host);
  pair.SetVisible(true);
  pair.SetLinked(true);
  host.TakeLog();
  pair.InsertShape()->SetBlinkTime(300);
  EXPECT_EQ(host.blinkTime, 300);
  EXPECT_EQ(host.TakeLog(),
            (Log{"destroy", "create 2x10", "show", "move 2147483647,2147483647", "blink 300"}));
  pair.SetLinked(false);
  EXPECT_EQ(host.blinkTime, 530);
  EXPECT_EQ(host.TakeLog(), (Log{"blink 530", "destroy"}));
  // Unfocused, a shape's blink time does not touch the shared one.
  pair.InsertShape()->SetBlinkTime(200);
  EXPECT_EQ(host.blinkTime, 530);
}

TEST(TZynCaret, HotSpotTellsOnlyABitmapCaret) {
  FakeCaretHost host;
  TZynSingleCaret caret(host);
  caret.SetLinked(true);
  host.TakeLog();
  caret.Shape()->SetBitmapHotSpotX(3);
  EXPECT_EQ(host.TakeLog(), Log{});
  caret.Shape()->SetBitmap({2, 2, std::vector<std::uint32_t>(4)});
  caret.Shape()->SetShape(csBitmap);
  host.TakeLog();
  caret.Shape()->SetBitmapHotSpotY(1);
  EXPECT_EQ(host.TakeLog(), (Log{"destroy", "create 2x2 bitmap", "move 2147483647,2147483647"}));
  caret.Shape()->SetIsGray(true);
  EXPECT_EQ(host.TakeLog(), (Log{"destroy", "create 2x2 bitmap", "move 2147483647,2147483647"}));
  caret.Shape()->SetShape(csBlock);
  EXPECT_EQ(host.TakeLog(), (Log{"destroy", "create 10x10 gray", "move 2147483647,2147483647"}));
}

TEST(TZynCaretPair, SharesTheShapesItIsGiven) {
  FakeCaretHost host;
  TZynCaretRef shared = TZynCaret::Create();
  EXPECT_EQ(shared->RefCount(), 1);
  {
    auto first = std::make_unique<TZynCaretPair>(host);
    auto second = std::make_unique<TZynCaretPair>(host);
    EXPECT_EQ(first->InsertShape()->RefCount(), 2);  // the pair and the caret in use
    EXPECT_EQ(first->OverwriteShape()->RefCount(), 1);
    first->SetInsertShape(shared.get());
    second->SetOverwriteShape(shared.get());
    EXPECT_EQ(first->Shape(), shared.get());
    EXPECT_NE(second->Shape(), shared.get());
    EXPECT_EQ(shared->RefCount(), 4);
    second->SetInsertMode(false);
    EXPECT_EQ(shared->RefCount(), 5);
    // The shape now tells the second pair; when that goes, the first must not be
    // called through it, nor the gone one.
    second.reset();
    EXPECT_EQ(shared->RefCount(), 3);
    shared->SetShape(csHorzLine);
    first->SetLinked(true);
    shared->SetAlign(caCenter);
    EXPECT_EQ(first->Shape()->Align(), caCenter);
    first->SetInsertShape(nullptr);
    EXPECT_EQ(first->InsertShape(), shared.get());
  }
  EXPECT_EQ(shared->RefCount(), 1);
}

}  // namespace
