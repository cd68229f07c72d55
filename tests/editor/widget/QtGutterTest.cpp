// The line-number gutter of the editor widget, driven with real keys: the margin makes room
// for the numbers and grows with their digits, the current line's mark follows the caret,
// and turning the gutter off gives the bookmarks' margin back.
#include "editor/engine/LineNumberGutter.h"
#include "editor/widget/QtEditorWidget.h"

#include "tests/editor/widget/QtApplication.h"

#include <gtest/gtest.h>
#include <QImage>
#include <QPaintEvent>
#include <QTest>

namespace {

using namespace zyn;
using namespace zyn::test;

// Collects the regions the viewport paints.
class TPaintedRegion : public QObject {
public:
  QRegion region;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) region += static_cast<QPaintEvent*>(event)->region();
    return QObject::eventFilter(watched, event);
  }
};

class QtGutter : public ::testing::Test {
protected:
  QtGutter() {
    TestApplication();
    widget.Editor().SetController(&controller);
    widget.resize(400, 300);
    widget.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&widget));
    widget.setFocus();
    bookmarks = widget.Editor().LeftMargin();
  }

  [[nodiscard]] int Margin() const { return widget.Editor().LeftMargin(); }
  [[nodiscard]] int CharWidth() const { return widget.Editor().ScrollState().CharWidth; }

  // The colour of the gutter's left edge, beside the bookmark cells, on a row.
  [[nodiscard]] QColor GutterColor(int row) const {
    const QImage image = widget.viewport()->grab().toImage();
    const int lineHeight = widget.Editor().ScrollState().LineHeight;
    const qreal ratio = image.devicePixelRatio();
    return image.pixelColor(QPoint(static_cast<int>((bookmarks + 1) * ratio),
                                   static_cast<int>(((row - 1) * lineHeight + 2) * ratio)));
  }

  // The controller's key tables move the caret.
  TZynController controller;
  TQtEditorWidget widget;
  int bookmarks = 0;
};

TEST_F(QtGutter, TheMarginMakesRoomForTheDigitsAndGivesItBack) {
  QTest::keyClicks(&widget, "first");
  widget.SetShowLineNumbers(true);
  EXPECT_EQ(Margin(), bookmarks + 2 * CharWidth() + CharWidth());
  for (int n = 1; n < 100; ++n) QTest::keyClick(&widget, Qt::Key_Return);
  QTest::keyClicks(&widget, "last");
  QCoreApplication::processEvents();
  ASSERT_EQ(widget.Editor().TextLineCount(), 100);
  EXPECT_EQ(Margin(), bookmarks + 3 * CharWidth() + CharWidth());
  // The caret stays where it was typed, in the text area.
  EXPECT_EQ(widget.Editor().CaretParaPos(), (TParaPos{100, 5}));
  widget.SetShowLineNumbers(false);
  EXPECT_EQ(Margin(), bookmarks);
}

TEST_F(QtGutter, TheCurrentLinesMarkFollowsTheCaret) {
  QTest::keyClicks(&widget, "one");
  QTest::keyClick(&widget, Qt::Key_Return);
  QTest::keyClicks(&widget, "two");
  QTest::keyClick(&widget, Qt::Key_Return);
  QTest::keyClicks(&widget, "three");
  widget.SetShowLineNumbers(true);
  QTest::keyClick(&widget, Qt::Key_Up);
  QTest::keyClick(&widget, Qt::Key_Up);
  QCoreApplication::processEvents();
  ASSERT_EQ(widget.Editor().CaretParaPos().Para, 1);
  const QColor plain = GutterColor(3);
  EXPECT_NE(GutterColor(1), plain) << "the caret's line is marked";
  // What is painted after the caret moved holds the gutter of the line it left.
  TPaintedRegion painted;
  widget.viewport()->installEventFilter(&painted);
  QTest::keyClick(&widget, Qt::Key_Down);
  for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
  widget.viewport()->removeEventFilter(&painted);
  const int lineHeight = widget.Editor().ScrollState().LineHeight;
  EXPECT_TRUE(painted.region.contains(QPoint(bookmarks + 1, 2)));
  EXPECT_TRUE(painted.region.contains(QPoint(bookmarks + 1, lineHeight + 2)));
  EXPECT_EQ(GutterColor(1), plain) << "the mark left the line the caret left";
  EXPECT_NE(GutterColor(2), plain);
}

}  // namespace
