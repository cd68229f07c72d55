// The editor widget driven with real key and mouse events: a key's way to the text and
// the status notice, drag selection with its auto-scroll, margin and double clicks,
// paging, the insert mode across two editors, dead keys and input methods, the paste
// limits, the scroll bars and what a paint shows.
#include "editor/widget/QtEditorWidget.h"

#include "editor/engine/CommandCodes.h"
#include "tests/editor/widget/QtApplication.h"

#include <gtest/gtest.h>
#include <QClipboard>
#include <QHBoxLayout>
#include <QInputMethodEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTest>

#include <string>
#include <vector>

using namespace zyn;
using namespace zyn::test;

namespace {

std::string Lines(int count) {
  std::string text;
  for (int i = 1; i <= count; ++i) text += "line " + std::to_string(i) + (i < count ? "\n" : "");
  return text;
}

// Reads the paragraphs back by their 1-based numbers and joins them with a single '\n'. With no
// break at the end, the result compares directly with the text given to Make.
std::string TextOf(const TZynCustomEditor& e) {
  std::string out;
  for (std::int32_t p = 1; p <= e.ParaCount(); ++p) {
    if (p > 1) out += '\n';
    out += e.GetPara(p);
  }
  return out;
}

// The caret as "line:col" and a selection as "para:pos-para:pos".
std::string CaretOf(const TZynCustomEditor& e) {
  // CaretCol counts characters, not display columns: behind a leading tab it is 2 where the status
  // notice says 9.
  const TEditorViewState& v = e.View();
  std::string out = std::to_string(v.CaretLine) + ":" + std::to_string(v.CaretCol);
  if (e.HasSelection())
    out += " sel " + std::to_string(v.SelStart.Para) + ":" + std::to_string(v.SelStart.Pos) + "-" +
           std::to_string(v.SelEnd.Para) + ":" + std::to_string(v.SelEnd.Pos);
  return out;
}

// One or two editors in a shown, active window, bound to one controller.
class QtEditorWidgetTest : public ::testing::Test {
protected:
  // Qt needs its application object before the first QWidget exists, and Make creates that widget
  // only after this constructor has run.
  QtEditorWidgetTest() { TestApplication(); }

  // Gives back the first editor, shown and with the focus; the others are reached through editors.
  // Call it once per test: a second call would destroy the first window together with its editors
  // while their pointers stay in the vector.
  TQtEditorWidget& Make(const std::string& text, int count = 1) {
    window = std::make_unique<QWidget>();
    auto* layout = new QHBoxLayout(window.get());
    for (int i = 0; i < count; ++i) {
      // The window is the parent and deletes the widget, so the pointer kept in editors doesn't
      // own it.
      auto* w = new TQtEditorWidget(window.get());
      layout->addWidget(w);
      w->Editor().SetController(&controller);
      editors.push_back(w);
      Load(*w, text);
    }
    window->resize(420 * count, 300);
    window->show();
    // Focus, pixel grabs and row counts depend on a window that is really on screen with its
    // layout done.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    window->activateWindow();
    editors[0]->setFocus();
    // Handles what showing and focusing have left in the queue, so that a handler a test installs
    // afterwards starts from a quiet editor.
    QCoreApplication::processEvents();
    return *editors[0];
  }
  // Inserts at the caret and doesn't replace, so an editor that already holds text must be cleared
  // first. Empty text skips the insert; otherwise a result of 0 means that it succeeded.
  static void Load(TQtEditorWidget& w, const std::string& text) {
    TZynCustomEditor& e = w.Editor();
    if (!text.empty()) {
      EXPECT_EQ(e.InsertTextAtCaret(text), 0);
    }
    e.SetUndoBufferSize(8192);
    e.SetModified(false);
    // Puts the caret back to the start with no selection, so the positions a test expects don't
    // depend on how long the loaded text was.
    e.MoveCaretTo(1, 1, smCollapse);
  }
  // The middle of a text cell's left half, in viewport pixels.
  static QPoint Cell(const TQtEditorWidget& w, std::int32_t col, std::int32_t row) {
    // Row and column count from the top left of the view, not of the text, so a scrolled view has
    // other text there. With a left margin of 20 and cells of 8 by 16, column 3 of row 2 gives x =
    // 20 + 16 + 1 = 37 and y = 16 + 8 = 24. Being left of the cell's middle, a click there puts
    // the caret before the character.
    const TEditorScrollState& s = w.Editor().ScrollState();
    return {w.Editor().LeftMargin() + (col - 1) * s.CharWidth + 1,
            (row - 1) * s.LineHeight + s.LineHeight / 2};
  }
  // Three pixels from the edge is inside the left margin; the height comes from Cell, so both
  // helpers mean the same row.
  static QPoint Margin(const TQtEditorWidget& w, std::int32_t row) {
    return {3, Cell(w, 1, row).y()};
  }
  // A key as a keyboard without an input method sends it: dead keys carry no text.
  static void Key(QWidget* w, int key, const QString& text = {}) {
    // The event is built by hand so that it carries exactly the text given, which is none for a
    // dead key.
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &release);
  }
  static void Move(QWidget* view, QPoint pos, Qt::MouseButtons buttons) {
    // Sent straight to the view with the held buttons stated, so a drag doesn't depend on the real
    // pointer. The button argument is NoButton because a move isn't caused by any button.
    QMouseEvent move(QEvent::MouseMove, QPointF(pos), view->mapToGlobal(QPointF(pos)), Qt::NoButton,
                     buttons, Qt::NoModifier);
    QApplication::sendEvent(view, &move);
  }

  // Members are destroyed in reverse order, so the controller outlives the window and the editors
  // bound to it.
  TZynController controller;
  std::unique_ptr<QWidget> window;
  std::vector<TQtEditorWidget*> editors;
};

}  // namespace

TEST_F(QtEditorWidgetTest, AKeyGoesToTheTextAndTheStatusNoticeFollowsLater) {
  TQtEditorWidget& w = Make("one\ntwo");
  struct Status {
    std::int32_t line;
    int col;
  };
  std::vector<Status> statuses;
  w.Editor().OnShowStatus = [&](TZynCustomEditor&, std::int32_t line, int col) {
    statuses.push_back({line, col});
  };
  QTest::keyClick(&w, Qt::Key_Down);
  QTest::keyClicks(&w, "ab");
  EXPECT_EQ(TextOf(w.Editor()), "one\nabtwo");
  EXPECT_TRUE(statuses.empty()) << "the notice is posted, not raised at once";
  // Running the event loop delivers the posted notice. Only the last status is compared, as the
  // number of notices for the three keys is not what matters here.
  QCoreApplication::processEvents();
  ASSERT_FALSE(statuses.empty());
  EXPECT_EQ(statuses.back().line, 2);
  EXPECT_EQ(statuses.back().col, 3);

  // The status reports display columns: after a tab, column 9.
  QTest::keyClick(&w, Qt::Key_Home);
  // Without this, Tab would move the focus and leave the text alone.
  w.Editor().SetWantTab(true);
  QTest::keyClick(&w, Qt::Key_Tab);
  QCoreApplication::processEvents();
  // The tab typed at column 1 fills the cells up to 8, so the display column is 9, while the caret
  // has passed just one character and CaretCol is 2.
  EXPECT_EQ(TextOf(w.Editor()), "one\n\tabtwo");
  EXPECT_EQ(statuses.back().col, 9);
  EXPECT_EQ(w.Editor().View().CaretCol, 2);
}

TEST_F(QtEditorWidgetTest, TabMovesTheFocusOnUnlessTheEditorWantsIt) {
  // The second editor gives Tab somewhere to go; with one editor alone the focus change would not
  // show.
  Make("ab", 2);
  TQtEditorWidget& a = *editors[0];
  ASSERT_TRUE(a.hasFocus());
  QTest::keyClick(&a, Qt::Key_Tab);
  EXPECT_EQ(TextOf(a.Editor()), "ab");
  EXPECT_TRUE(editors[1]->hasFocus());
  a.setFocus();
  a.Editor().SetWantTab(true);
  QTest::keyClick(&a, Qt::Key_Tab);
  EXPECT_EQ(TextOf(a.Editor()), "\tab");
  EXPECT_TRUE(a.hasFocus());
}

TEST_F(QtEditorWidgetTest, DraggingSelectsAndScrollsWhileThePointerIsBelow) {
  TQtEditorWidget& w = Make(Lines(200));
  QWidget* view = w.viewport();
  const std::int32_t rows = w.Editor().VisibleRows();
  ASSERT_GT(rows, 5);
  // The press sets the anchor at 2:3. Until the pointer moves there is no selection, so CaretOf
  // gives the bare position.
  QTest::mousePress(view, Qt::LeftButton, {}, Cell(w, 3, 2));
  EXPECT_EQ(CaretOf(w.Editor()), "2:3");
  Move(view, Cell(w, 5, 4), Qt::LeftButton);
  EXPECT_EQ(CaretOf(w.Editor()), "4:5 sel 2:3-4:5");
  // Held below the window, the view scrolls on by itself, a line per step.
  Move(view, QPoint(Cell(w, 1, 1).x(), view->height() + 10), Qt::LeftButton);
  // No further mouse event is sent: the wait only runs the event loop, so whatever scrolls during
  // it does so by itself.
  QTest::qWait(400);
  const std::int32_t top = w.Editor().TopLine();
  EXPECT_GT(top, 3);
  EXPECT_EQ(w.Editor().View().CaretLine, top + rows - 1) << "the caret stays on the last row";
  QTest::mouseRelease(view, Qt::LeftButton, {}, QPoint(Cell(w, 1, 1).x(), view->height() + 10));
  // Waits again after the release, since scrolling that went on would show only once the event
  // loop runs.
  QTest::qWait(100);
  EXPECT_EQ(w.Editor().TopLine(), top) << "the release ends the scrolling";
  // The anchor stays at the pressed position although its line has long been scrolled out of view.
  EXPECT_EQ(w.Editor().View().SelStart, (TParaPos{2, 3}));
  EXPECT_EQ(w.Editor().Check(), "");
}

// A drag offers its selection as the desktop's primary selection, and a middle click in
// another editor pastes it there, as between any two X programs; the clipboard stays as it
// was.
TEST_F(QtEditorWidgetTest, AMiddleClickPastesWhatWasSelected) {
  Make(Lines(3), 2);
  TQtEditorWidget& a = *editors[0];
  TQtEditorWidget& b = *editors[1];
  QClipboard* clipboard = QGuiApplication::clipboard();
  // Known text in the clipboard shows later whether selecting or pasting has touched it.
  clipboard->setText(QStringLiteral("kept"));
  QTest::mousePress(a.viewport(), Qt::LeftButton, {}, Cell(a, 1, 1));
  Move(a.viewport(), Cell(a, 5, 1), Qt::LeftButton);
  QTest::mouseRelease(a.viewport(), Qt::LeftButton, {}, Cell(a, 5, 1));
  ASSERT_EQ(CaretOf(a.Editor()), "1:5 sel 1:1-1:5");
  // Not every platform has a primary selection. The desktop's copy is checked only where there is
  // one, while PrimarySelectionText must give the text in either case.
  if (clipboard->supportsSelection()) {
    EXPECT_EQ(clipboard->text(QClipboard::Selection), "line");
  }
  EXPECT_EQ(b.PrimarySelectionText(), "line");
  EXPECT_EQ(clipboard->text(), "kept");

  QTest::mouseClick(b.viewport(), Qt::MiddleButton, {}, Cell(b, 1, 2));
  EXPECT_TRUE(b.hasFocus());
  EXPECT_EQ(TextOf(b.Editor()), "line 1\nlineline 2\nline 3");
  EXPECT_EQ(CaretOf(b.Editor()), "2:5");
  EXPECT_EQ(TextOf(a.Editor()), Lines(3).c_str()) << "the selection stays where it was";
  EXPECT_EQ(CaretOf(a.Editor()), "1:5 sel 1:1-1:5");
  EXPECT_EQ(clipboard->text(), "kept");
  EXPECT_EQ(b.Editor().Check(), "");
}

TEST_F(QtEditorWidgetTest, MarginClicksSelectLinesAndShiftExtends) {
  TQtEditorWidget& w = Make(Lines(10));
  QWidget* view = w.viewport();
  // The pointer is moved there first because the cursor's shape is checked below, and it follows
  // the pointer's position.
  QTest::mouseMove(view, Margin(w, 3));
  QTest::mouseClick(view, Qt::LeftButton, {}, Margin(w, 3));
  EXPECT_EQ(CaretOf(w.Editor()), "4:1 sel 3:1-4:1") << "the line with its break";
  EXPECT_EQ(view->cursor().shape(), Qt::BitmapCursor) << "the margin shows its own cursor";
  QTest::mouseClick(view, Qt::LeftButton, Qt::ShiftModifier, Margin(w, 6));
  EXPECT_EQ(CaretOf(w.Editor()), "7:1 sel 3:1-7:1");
  QTest::mouseMove(view, Cell(w, 2, 2));
  EXPECT_EQ(view->cursor().shape(), Qt::IBeamCursor);
}

TEST_F(QtEditorWidgetTest, DoubleClicksSelectAWordOrAParagraph) {
  TQtEditorWidget& w = Make("alpha beta gamma\nnext line");
  QWidget* view = w.viewport();
  // Column 8 is the "e" of "beta". The word takes positions 7 to 10 and its blank 11, so the
  // selection ends at 12.
  QTest::mouseMove(view, Cell(w, 8, 1));
  QTest::mouseDClick(view, Qt::LeftButton, {}, Cell(w, 8, 1));
  EXPECT_EQ(CaretOf(w.Editor()), "1:12 sel 1:7-1:12") << "the word with the blank after it";
  QTest::mouseMove(view, Margin(w, 1));
  QTest::mouseDClick(view, Qt::LeftButton, {}, Margin(w, 1));
  // The first paragraph has 16 characters, so its end is position 17; a single margin click would
  // have gone on to 2:1.
  EXPECT_EQ(CaretOf(w.Editor()), "1:17 sel 1:1-1:17") << "the paragraph without its break";
}

TEST_F(QtEditorWidgetTest, PageDownKeepsTheCaretInView) {
  TQtEditorWidget& w = Make(Lines(300));
  for (int i = 0; i < 3; ++i) QTest::keyClick(&w, Qt::Key_PageDown);
  TZynCustomEditor& e = w.Editor();
  EXPECT_EQ(e.View().CaretLine, 1 + 3 * (e.VisibleRows() - 1));
  EXPECT_TRUE(e.CaretVisible());
  EXPECT_GT(e.TopLine(), 1);
  const QRect caret = w.CaretHost().CaretRect();
  EXPECT_TRUE(w.viewport()->rect().contains(caret)) << "drawn where the caret line is";
  // The bar's value is the 1-based top line itself, without an offset.
  EXPECT_EQ(w.verticalScrollBar()->value(), e.TopLine());
}

TEST_F(QtEditorWidgetTest, InsertModeTravelsWithTheFocusFromEditorToEditor) {
  Make("one", 2);
  TQtEditorWidget& a = *editors[0];
  TQtEditorWidget& b = *editors[1];
  // Make has loaded "one" into both editors, and Load only inserts, so the second is emptied
  // before it gets its own text.
  b.Editor().Clear(true);
  Load(b, "two");
  QTest::keyClick(&a, Qt::Key_Insert);
  EXPECT_FALSE(a.Editor().InsertMode());
  // The key changes only the editor it goes to; the other takes over the mode when it gets the
  // focus, as the click below shows.
  EXPECT_TRUE(b.Editor().InsertMode());
  QTest::mouseClick(b.viewport(), Qt::LeftButton, {}, Cell(b, 1, 1));
  ASSERT_TRUE(b.hasFocus());
  EXPECT_FALSE(a.CaretHost().Exists()) << "the caret left with the focus";
  EXPECT_TRUE(b.CaretHost().Exists());
  EXPECT_FALSE(b.Editor().InsertMode());
  QTest::keyClicks(&b, "x");
  EXPECT_EQ(TextOf(b.Editor()), "xwo") << "overwrite came along";
  QTest::keyClick(&b, Qt::Key_Insert);
  a.setFocus();
  QCoreApplication::processEvents();
  EXPECT_TRUE(a.Editor().InsertMode());
  // Typed at the start, "z" gives "zone" in insert mode; overwriting would have given "zne".
  QTest::keyClicks(&a, "z");
  EXPECT_EQ(TextOf(a.Editor()), "zone");
}

TEST_F(QtEditorWidgetTest, DeadKeysAndInputMethodsType) {
  TQtEditorWidget& w = Make("");
  Key(&w, Qt::Key_Dead_Acute);
  EXPECT_EQ(TextOf(w.Editor()), "") << "a dead key types nothing yet";
  // The accent waits for the next key and joins with it: acute and "e" become the single character
  // é, two bytes in UTF-8.
  Key(&w, Qt::Key_E, QStringLiteral("e"));
  EXPECT_EQ(TextOf(w.Editor()), "\xC3\xA9");
  Key(&w, Qt::Key_Dead_Circumflex);
  // A space after a dead key gives the accent by itself, and the space is not typed.
  Key(&w, Qt::Key_Space, QStringLiteral(" "));
  Key(&w, Qt::Key_Dead_Diaeresis);
  Key(&w, Qt::Key_Q, QStringLiteral("q"));
  EXPECT_EQ(TextOf(w.Editor()), "\xC3\xA9^\xC2\xA8q") << "no composed form: accent and letter";
  QInputMethodEvent commit;
  // Two characters in one commit, one of them outside Latin-1: they take two and three bytes in
  // the UTF-8 text.
  commit.setCommitString(QStringLiteral("\u00FC\u4E2D"));
  QApplication::sendEvent(&w, &commit);
  EXPECT_EQ(TextOf(w.Editor()), "\xC3\xA9^\xC2\xA8q\xC3\xBC\xE4\xB8\xAD");
  // Qt asks these queries to learn whether the widget takes an input method and where the caret
  // is, so that the method's window can open beside it.
  EXPECT_TRUE(w.inputMethodQuery(Qt::ImEnabled).toBool());
  EXPECT_FALSE(w.inputMethodQuery(Qt::ImCursorRectangle).toRect().isEmpty());
}

// Text an input method is still composing shows at the caret, underlined, without entering
// the text; what it commits is typed, and the cells it covered show the text again.
TEST_F(QtEditorWidgetTest, AnInputMethodsUnfinishedTextShowsAtTheCaret) {
  TQtEditorWidget& w = Make("ab");
  TZynCustomEditor& e = w.Editor();
  // Between "a" and "b", so that the three composed characters lie on columns 2 to 4 and cover the
  // "b".
  e.MoveCaretTo(1, 2, smCollapse);
  const TEditorScrollState& s = e.ScrollState();
  const QPalette& pal = w.palette();
  const QColor base = pal.color(QPalette::Base);
  // Whether any pixel of the cell (column, row 1) differs from the background, and the
  // colour of the cell's bottom pixel row in its middle.
  const auto inked = [&](const QImage& shot, int col) {
    // Leaves out the cell's border pixels, so neither a neighbour's glyph nor the underline in the
    // bottom row counts as ink.
    const int x0 = e.LeftMargin() + (col - 1) * s.CharWidth;
    for (int y = 1; y < s.LineHeight - 1; ++y)
      for (int x = x0 + 1; x < x0 + s.CharWidth - 1; ++x)
        if (shot.pixelColor(x, y) != base) return true;
    return false;
  };
  const auto bottom = [&](const QImage& shot, int col) {
    return shot.pixelColor(e.LeftMargin() + (col - 1) * s.CharWidth + s.CharWidth / 2,
                           s.LineHeight - 1);
  };
  const QImage before = w.viewport()->grab().toImage();
  ASSERT_FALSE(inked(before, 4)) << "nothing in column 4 yet";

  // The cursor attribute places the caret behind the third composed character; its length of 1
  // makes it visible, where 0 would hide it.
  const QList<QInputMethodEvent::Attribute> cursorAtEnd{
      {QInputMethodEvent::Cursor, 3, 1, QVariant()}};
  QInputMethodEvent compose(QStringLiteral("xyz"), cursorAtEnd);
  QApplication::sendEvent(&w, &compose);
  EXPECT_EQ(TextOf(e), "ab") << "unfinished text is not typed";
  const QImage composing = w.viewport()->grab().toImage();
  EXPECT_TRUE(inked(composing, 4)) << "the third composed character";
  EXPECT_NE(bottom(composing, 2), base) << "underlined from the caret";
  EXPECT_NE(bottom(composing, 4), base);
  EXPECT_EQ(bottom(composing, 5), base) << "and no further";
  EXPECT_EQ(bottom(before, 2), base);

  QInputMethodEvent commit;
  // The event has no composing text of its own, so it ends the composition and types its string in
  // one step.
  commit.setCommitString(QStringLiteral("é"));
  QApplication::sendEvent(&w, &commit);
  // The literal is split because "b" is a hex digit: written together, \xA9b would be read as one
  // escape.
  EXPECT_EQ(TextOf(e),
            "a\xC3\xA9"
            "b");
  QCoreApplication::processEvents();
  const QImage done = w.viewport()->grab().toImage();
  EXPECT_FALSE(inked(done, 4)) << "the composed text is gone";
  EXPECT_EQ(bottom(done, 2), base);
  // The text is now three characters long: "b" has moved to column 3, and column 4, where "z" was
  // shown, is background again.
  EXPECT_TRUE(inked(done, 3)) << "the text behind shows again";
}

// The frame follows BorderStyle: none gives the text the whole widget, single a panel.
TEST_F(QtEditorWidgetTest, TheFrameFollowsTheBorderStyle) {
  TQtEditorWidget& w = Make("text");
  TZynCustomEditor& e = w.Editor();
  EXPECT_EQ(w.frameShape(), QFrame::StyledPanel);
  const int framed = w.viewport()->width();
  const std::int32_t framedCols = e.VisibleColumns();
  e.SetBorderStyle(bsNone);
  // The new frame changes the viewport's size; the pending events are handled before widths and
  // columns are compared.
  QCoreApplication::processEvents();
  EXPECT_EQ(w.frameShape(), QFrame::NoFrame);
  EXPECT_GT(w.viewport()->width(), framed);
  // Only whole cells count: a width of 420 with margins of 20 and cells of 8 pixels gives 50
  // columns.
  EXPECT_EQ(e.ScrollState().VisibleCols,
            (w.viewport()->width() - e.LeftMargin() - e.RightMargin()) / e.ScrollState().CharWidth);
  e.SetBorderStyle(bsSingle);
  QCoreApplication::processEvents();
  EXPECT_EQ(w.frameShape(), QFrame::StyledPanel);
  EXPECT_EQ(w.viewport()->width(), framed);
  EXPECT_EQ(e.VisibleColumns(), framedCols);
}

TEST_F(QtEditorWidgetTest, APastePastTheParagraphLimitIsRefusedWhole) {
  TQtEditorWidget& w = Make("one\ntwo");
  TZynCustomEditor& e = w.Editor();
  e.SetParaLimit(5);
  std::uint16_t reported = 0;
  // The code comes by reference; the handler copies it and leaves it unchanged.
  e.OnError = [&](TZynCustomEditor&, std::uint16_t& code) { reported = code; };
  // Six breaks would turn the two paragraphs into eight, over the limit of five. Nothing of it may
  // go in, not even the lines that would have fitted.
  QGuiApplication::clipboard()->setText(QStringLiteral("a\nb\nc\nd\ne\nf\n"));
  QTest::keyClick(&w, Qt::Key_End);
  QTest::keyClick(&w, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(reported, 265);
  EXPECT_EQ(TextOf(e), "one\ntwo");
  // One break makes three paragraphs, which is within the limit. The caret is still behind "one",
  // so the first pasted line joins it.
  QGuiApplication::clipboard()->setText(QStringLiteral("a\nb"));
  QTest::keyClick(&w, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(TextOf(e), "onea\nb\ntwo");
  // Copy gives the desktop's own line ends.
  e.SelectAll(ceAtEnd);
  QTest::keyClick(&w, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("onea\nb\ntwo"));
}

TEST_F(QtEditorWidgetTest, TheScrollBarsMoveTheViewAndFollowIt) {
  TQtEditorWidget& w = Make(Lines(500) + "\n" + std::string(300, 'x'));
  TZynCustomEditor& e = w.Editor();
  QScrollBar* v = w.verticalScrollBar();
  v->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  EXPECT_EQ(e.TopLine(), 2);
  v->triggerAction(QAbstractSlider::SliderPageStepAdd);
  // A page on the bar is the full number of rows, unlike the Page Down key, which keeps one line
  // in sight.
  EXPECT_EQ(e.TopLine(), 2 + e.VisibleRows());
  v->triggerAction(QAbstractSlider::SliderToMaximum);
  EXPECT_EQ(e.TopLine(), e.LineCount() - e.VisibleRows() + 1) << "the last page";
  EXPECT_EQ(v->value(), e.TopLine());
  v->setSliderPosition(100);
  EXPECT_EQ(e.TopLine(), 100) << "the view follows the dragged thumb";
  QScrollBar* h = w.horizontalScrollBar();
  // The range is not taken from the text, whose longest line has 300 characters.
  EXPECT_EQ(h->maximum(), 512);
  h->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  EXPECT_EQ(e.HorzOffset(), 1);
  // The wheel scrolls three lines a notch.
  const std::int32_t before = e.TopLine();
  // An angle delta of 120 is one notch of the wheel, and a negative one turns it towards the user,
  // which scrolls down.
  QWheelEvent wheel(QPointF(20, 20), w.viewport()->mapToGlobal(QPointF(20, 20)), QPoint(),
                    QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(w.viewport(), &wheel);
  EXPECT_EQ(e.TopLine(), before + 3);
}

TEST_F(QtEditorWidgetTest, APaintShowsTheSelectionAndTheBookmarks) {
  TQtEditorWidget& w = Make("hello world\nsecond");
  TZynCustomEditor& e = w.Editor();
  e.SetMarkerAt(2, 2, 1);
  // The end position is exclusive: 1 to 6 selects the five cells of "hello".
  e.SetSelection(1, 1, 1, 6, ceAtEnd);
  const QImage shot = w.viewport()->grab().toImage();
  const QPalette& pal = w.palette();
  const TEditorScrollState& s = e.ScrollState();
  const int left = e.LeftMargin();
  // The selection's background fills its cells; the cell after it keeps the window's.
  EXPECT_EQ(shot.pixelColor(left + 2 * s.CharWidth, s.LineHeight - 2),
            pal.color(QPalette::Highlight));
  // Both samples lie at the left edge of their cells, 3 and 8, and near the bottom of the row,
  // where no letter of "hello world" reaches down, so they hit background and not ink.
  EXPECT_EQ(shot.pixelColor(left + 7 * s.CharWidth, s.LineHeight - 2), pal.color(QPalette::Base));
  // Bookmark 2's raised grey cell in the margin of line 2, nothing in that of line 1.
  const int glyphTop = s.LineHeight >= 14 ? s.LineHeight + (s.LineHeight - 12) / 2 : s.LineHeight;
  EXPECT_EQ(shot.pixelColor(2, glyphTop), QColor(Qt::white)) << "the raised edge";
  EXPECT_EQ(shot.pixelColor(3, glyphTop + 10), QColor(192, 192, 192));
  EXPECT_EQ(shot.pixelColor(3, 5), pal.color(QPalette::Base));
  // Without the focus a hidden selection is painted away.
  e.SetHideSelection(true);
  w.clearFocus();
  // The loss of the focus has to be handled before the grab, since it decides whether the
  // selection is shown.
  QCoreApplication::processEvents();
  const QImage unfocused = w.viewport()->grab().toImage();
  EXPECT_EQ(unfocused.pixelColor(left + 2 * s.CharWidth, s.LineHeight - 2),
            pal.color(QPalette::Base));
}

TEST_F(QtEditorWidgetTest, ADrawLineHandlerDrawsItsRowAndGetsTheLine) {
  TQtEditorWidget& w = Make("a\tb\nsecond");
  TZynCustomEditor& e = w.Editor();
  std::vector<std::string> seen;
  std::int32_t seenLen = 0;
  e.OnDrawLine = [&](TZynCustomEditor&, const TZynDrawLineArgs& args, bool& wasDrawn) {
    // Returning with wasDrawn untouched leaves the other rows to the editor, which the last check
    // relies on.
    if (args.Line != 1) return;
    seen.emplace_back(args.S);
    seenLen = args.Len;
    EXPECT_EQ(args.Pos, e.HorzOffset());
    EXPECT_EQ(args.Count, e.VisibleColumns());
    auto& canvas = static_cast<TQtCanvas&>(args.Canvas);
    // The right and bottom of Rect are exclusive, while a QRect made from two points includes
    // both, hence the two subtractions.
    canvas.Painter.fillRect(QRect(QPoint(args.Rect.left, args.Rect.top),
                                  QPoint(args.Rect.right - 1, args.Rect.bottom - 1)),
                            Qt::red);
    wasDrawn = true;
  };
  const QImage shot = w.viewport()->grab().toImage();
  // Earlier paints may have called the handler as well, so the test asks for at least one call and
  // looks at the last.
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.back(), "a       b") << "the line with its tab expanded";
  // "a" is in column 1, the tab fills 2 to 8 and "b" stands in 9, so the length counts display
  // cells and not the three characters of the text.
  EXPECT_EQ(seenLen, 9);
  const TEditorScrollState& s = e.ScrollState();
  EXPECT_EQ(shot.pixelColor(e.LeftMargin() + 3, s.LineHeight / 2), QColor(Qt::red));
  EXPECT_NE(shot.pixelColor(e.LeftMargin() + 3, s.LineHeight + s.LineHeight / 2), QColor(Qt::red))
      << "rows the handler leaves are drawn by the editor";
}

TEST_F(QtEditorWidgetTest, AltBackspaceBelongsToTheEditorOtherAltKeysToTheMenus) {
  TQtEditorWidget& w = Make("abc");
  // Qt sends this event before it tries shortcuts; accepting it makes the key arrive as an
  // ordinary key press.
  QKeyEvent altBack(QEvent::ShortcutOverride, Qt::Key_Backspace, Qt::AltModifier);
  QApplication::sendEvent(&w, &altBack);
  EXPECT_TRUE(altBack.isAccepted()) << "no dialog mnemonic takes it";
  // The event carries the text "f", as a real Alt+F may, so the test also shows that this text is
  // not typed. Left unaccepted, a key press is passed on to the parent widget.
  QKeyEvent altF(QEvent::KeyPress, Qt::Key_F, Qt::AltModifier, QStringLiteral("f"));
  QApplication::sendEvent(&w, &altF);
  EXPECT_FALSE(altF.isAccepted()) << "an unbound Alt key goes on to the menu bar";
  EXPECT_EQ(TextOf(w.Editor()), "abc") << "and types nothing";
}
