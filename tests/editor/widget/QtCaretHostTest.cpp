// The drawn caret: where it appears, that it inverts what lies beneath, that it blinks
// with the shared blink time, and that a shape's own blink time lasts only while linked.
#include "editor/widget/QtCaretHost.h"

#include "tests/editor/widget/QtApplication.h"

#include <gtest/gtest.h>
#include <QPainter>
#include <QTest>
#include <QWidget>

using namespace zyn;
using namespace zyn::test;

namespace {

// A widget with a plain white ground under the caret, so that an inverted pixel shows as black.
// The host is a member and is destroyed before the QWidget base it refers to.
class White : public QWidget {
public:
  White() {
    resize(200, 100);
    host = std::make_unique<TQtCaretHost>(*this);
  }
  std::unique_ptr<TQtCaretHost> host;

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    // Painted after the ground, since the caret inverts the pixels it finds there.
    host->Paint(painter);
  }
};

// Sets up a visible caret at (16, 32) in an 8 x 16 cell but leaves it unlinked; a test links it
// when its other settings are in place.
class QtCaretHostTest : public ::testing::Test {
protected:
  QtCaretHostTest() { TestApplication(); }
  void SetUp() override {
    widget = std::make_unique<White>();
    pair = std::make_unique<TZynCaretPair>(*widget->host);
    pair->SetCellWidth(8);
    pair->SetCellHeight(16);
    pair->SetPosition(16, 32);
    pair->SetVisible(true);
  }
  void TearDown() override {
    // The pair holds a reference to the widget's host and has to go first.
    pair.reset();
    widget.reset();
  }
  QImage Shot() { return widget->grab().toImage(); }

  std::unique_ptr<White> widget;
  std::unique_ptr<TZynCaretPair> pair;
};

TEST_F(QtCaretHostTest, DrawsTheCaretOfTheModeWhereTheEngineSays) {
  EXPECT_FALSE(widget->host->Exists());
  pair->SetLinked(true);
  EXPECT_TRUE(widget->host->IsDrawn());
  // The insert caret is 2 pixels wide and covers x 16 and 17, so 18 is the first white column; y
  // starts at 32, so row 31 is white as well.
  EXPECT_EQ(widget->host->CaretRect(), QRect(16, 32, 2, 16));
  QImage shot = Shot();
  EXPECT_EQ(shot.pixelColor(17, 40), QColor(Qt::black));
  EXPECT_EQ(shot.pixelColor(18, 40), QColor(Qt::white));
  EXPECT_EQ(shot.pixelColor(16, 31), QColor(Qt::white));

  // The overwrite caret fills the cell, x 16 to 23 and y 32 to 47. The pixels checked are its last
  // corner and the one to the right of that.
  pair->SetInsertMode(false);
  EXPECT_EQ(widget->host->CaretRect(), QRect(16, 32, 8, 16));
  shot = Shot();
  EXPECT_EQ(shot.pixelColor(23, 47), QColor(Qt::black));
  EXPECT_EQ(shot.pixelColor(24, 47), QColor(Qt::white));

  pair->SetVisible(false);
  EXPECT_FALSE(widget->host->IsDrawn());
  EXPECT_EQ(Shot().pixelColor(20, 40), QColor(Qt::white));
  pair->SetVisible(true);
  // Off the window the caret is not drawn but still exists; unlinking is what removes it.
  pair->SetPosition(caretOffWindow, 0);
  EXPECT_FALSE(widget->host->IsDrawn());
  pair->SetLinked(false);
  EXPECT_FALSE(widget->host->Exists());
}

TEST_F(QtCaretHostTest, GreyAndBitmapCaretsInvertTheirPixels) {
  pair->InsertShape()->SetIsGray(true);
  pair->SetLinked(true);
  // A grey caret takes white from 255 to 127, halfway, where a solid one goes to 0.
  EXPECT_EQ(Shot().pixelColor(16, 40), QColor(127, 127, 127));
  // The pixels run row by row: white, black, then black, white. A white pixel inverts the ground
  // and a black one leaves it, so on white the picture comes out with its colours swapped.
  TZynCaretBitmap bitmap{2, 2, {0xFFFFFFFFu, 0xFF000000u, 0xFF000000u, 0xFFFFFFFFu}};
  pair->InsertShape()->SetBitmap(bitmap);
  pair->InsertShape()->SetShape(csBitmap);
  // A 2 x 2 picture in a 16 high cell sits (16 - 2) / 2 = 7 below the cell's top.
  EXPECT_EQ(widget->host->CaretRect(), QRect(16, 39, 2, 2));
  const QImage shot = Shot();
  EXPECT_EQ(shot.pixelColor(16, 39), QColor(Qt::black));
  EXPECT_EQ(shot.pixelColor(17, 39), QColor(Qt::white));
  EXPECT_EQ(shot.pixelColor(17, 40), QColor(Qt::black));
}

TEST_F(QtCaretHostTest, BlinksWithTheSharedTimeAndRestoresItOnUnlink) {
  const std::uint16_t desktop = QtCaretBlinkTime();
  pair->SetLinked(true);
  EXPECT_EQ(widget->host->BlinkInterval(), desktop);

  pair->InsertShape()->SetBlinkTime(30);
  EXPECT_EQ(QtCaretBlinkTime(), 30);
  EXPECT_EQ(widget->host->BlinkInterval(), 30);
  // QTRY_* only logs a failure to Qt Test; GoogleTest must see the wait's result.
  EXPECT_TRUE(QTest::qWaitFor([&] { return !widget->host->IsDrawn(); }, 2000)) << "blinks off";
  EXPECT_TRUE(QTest::qWaitFor([&] { return widget->host->IsDrawn(); }, 2000)) << "blinks on again";
  // A move shows the caret at once and starts its phase anew.
  EXPECT_TRUE(QTest::qWaitFor([&] { return !widget->host->IsDrawn(); }, 2000)) << "blinks off";
  // The wait before this saw the caret off, so finding it drawn here is the work of the move. No
  // events run in between that could blink it on.
  pair->SetPosition(24, 32);
  EXPECT_TRUE(widget->host->IsDrawn());

  pair->SetLinked(false);
  EXPECT_EQ(QtCaretBlinkTime(), desktop);
  EXPECT_EQ(widget->host->BlinkInterval(), 0);
}

TEST_F(QtCaretHostTest, AnotherCaretFollowsTheSharedBlinkTime) {
  White other;
  TZynSingleCaret second(*other.host);
  second.SetVisible(true);
  second.SetLinked(true);
  const std::uint16_t desktop = QtCaretBlinkTime();
  // Set before the pair is linked; once it is linked, the other widget's caret, linked earlier,
  // must blink at 70 too.
  pair->InsertShape()->SetBlinkTime(70);
  pair->SetLinked(true);
  EXPECT_EQ(other.host->BlinkInterval(), 70);
  pair->SetLinked(false);
  EXPECT_EQ(other.host->BlinkInterval(), desktop);
}

TEST(QtCaretBlinkTime, NoBlinkTimeKeepsTheCaretOn) {
  // This test has no fixture, so it asks for the application itself before making a widget.
  TestApplication();
  const std::uint16_t desktop = QtCaretBlinkTime();
  White widget;
  TZynSingleCaret caret(*widget.host);
  SetQtCaretBlinkTime(0);
  caret.SetPosition(0, 0);
  caret.SetVisible(true);
  caret.SetLinked(true);
  EXPECT_EQ(widget.host->BlinkInterval(), 0);
  EXPECT_TRUE(widget.host->IsDrawn());
  caret.SetLinked(false);
  // The blink time is shared by the whole program and would otherwise stay 0 for the tests that
  // run later.
  SetQtCaretBlinkTime(desktop);
}

}  // namespace
