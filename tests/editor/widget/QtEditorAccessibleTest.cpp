// The editor widget through Qt's accessibility layer, as a screen reader's bridge asks it:
// the interface the widget gets, its lines and caret after real keys, a typed character as
// a text event, the edit calls, where a character stands, and a palette of high contrast
// followed by the text, its background and its selection.
#include "editor/widget/QtEditorAccessible.h"

#include "editor/widget/QtEditorWidget.h"
#include "editor/widget/QtFontColor.h"
#include "tests/editor/widget/QtApplication.h"

#include <gtest/gtest.h>
#include <QAccessible>
#include <QHBoxLayout>
#include <QTest>

#include <memory>

using namespace zyn;
using namespace zyn::test;

namespace {

// What the accessibility layer was told, as "kind offset text" entries.
QStringList told;

void RecordEvent(QAccessibleEvent* event) {
  switch (event->type()) {
    case QAccessible::TextInserted: {
      const auto* e = static_cast<QAccessibleTextInsertEvent*>(event);
      told.push_back(
          QStringLiteral("inserted %1 %2").arg(e->changePosition()).arg(e->textInserted()));
      break;
    }
    case QAccessible::TextRemoved: {
      const auto* e = static_cast<QAccessibleTextRemoveEvent*>(event);
      told.push_back(
          QStringLiteral("removed %1 %2").arg(e->changePosition()).arg(e->textRemoved()));
      break;
    }
    case QAccessible::TextSelectionChanged: {
      const auto* e = static_cast<QAccessibleTextSelectionEvent*>(event);
      told.push_back(
          QStringLiteral("selection %1-%2").arg(e->selectionStart()).arg(e->selectionEnd()));
      break;
    }
    case QAccessible::TextCaretMoved: {
      const auto* e = static_cast<QAccessibleTextCursorEvent*>(event);
      told.push_back(QStringLiteral("caret %1").arg(e->cursorPosition()));
      break;
    }
    default: break;
  }
}

class QtEditorAccessibleTest : public ::testing::Test {
protected:
  QtEditorAccessibleTest() {
    TestApplication();
    // Offscreen there is no bridge to pass events on: the test takes them.
    TQtEditorAccessible::SetEventSender(RecordEvent);
    told.clear();
  }
  ~QtEditorAccessibleTest() override {
    window.reset();
    TQtEditorAccessible::SetEventSender(nullptr);
  }

  TQtEditorWidget& Make(const std::string& text) {
    window = std::make_unique<QWidget>();
    window->setWindowTitle(QStringLiteral("notes.txt"));
    auto* layout = new QHBoxLayout(window.get());
    editor = new TQtEditorWidget(window.get());
    layout->addWidget(editor);
    editor->Editor().SetController(&controller);
    EXPECT_EQ(editor->Editor().InsertTextAtCaret(text), 0);
    editor->Editor().MoveCaretTo(1, 1, smCollapse);
    window->resize(420, 300);
    window->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    window->activateWindow();
    editor->setFocus();
    QCoreApplication::processEvents();
    return *editor;
  }
  QAccessibleInterface* Accessible() const { return QAccessible::queryAccessibleInterface(editor); }

  TZynController controller;
  std::unique_ptr<QWidget> window;
  TQtEditorWidget* editor = nullptr;
};

TEST_F(QtEditorAccessibleTest, TheWidgetIsAnEditableTextNamedAfterItsWindow) {
  Make("one");
  QAccessibleInterface* a = Accessible();
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->role(), QAccessible::EditableText);
  EXPECT_EQ(a->text(QAccessible::Name), QStringLiteral("notes.txt"));
  EXPECT_TRUE(a->state().multiLine);
  EXPECT_TRUE(a->state().editable);
  EXPECT_TRUE(a->state().focused);
  ASSERT_NE(a->textInterface(), nullptr);
  ASSERT_NE(a->editableTextInterface(), nullptr);
  editor->Editor().SetReadOnly(true);
  EXPECT_FALSE(a->state().editable);
  EXPECT_TRUE(a->state().readOnly);
}

TEST_F(QtEditorAccessibleTest, LinesAndTheCaretFollowRealKeys) {
  Make("first line\nsecond line");
  QAccessibleTextInterface* t = Accessible()->textInterface();
  ASSERT_NE(t, nullptr);
  int start = -1;
  int end = -1;
  EXPECT_EQ(t->textAtOffset(0, QAccessible::LineBoundary, &start, &end),
            QStringLiteral("first line\n"));
  EXPECT_EQ(start, 0);
  EXPECT_EQ(end, 11);
  EXPECT_EQ(t->characterCount(), 22);
  QTest::keyClick(editor, Qt::Key_Down);
  QTest::keyClick(editor, Qt::Key_Right);
  EXPECT_EQ(t->cursorPosition(), 12);
  EXPECT_EQ(t->textAtOffset(t->cursorPosition(), QAccessible::LineBoundary, &start, &end),
            QStringLiteral("second line"));
  EXPECT_EQ(t->textAtOffset(t->cursorPosition(), QAccessible::WordBoundary, &start, &end),
            QStringLiteral("second "));
  // The caret is placed once the window has painted.
  QCoreApplication::processEvents();
  ASSERT_FALSE(told.empty());
  EXPECT_EQ(told.back(), QStringLiteral("caret 12"));
  // The text has no attributes; the run they hold for is never empty, since a screen reader
  // speaks a line by such runs.
  EXPECT_EQ(t->attributes(13, &start, &end), QString());
  EXPECT_EQ(start, 11);
  EXPECT_EQ(end, 22);
}

TEST_F(QtEditorAccessibleTest, ATypedCharacterArrivesAsInsertedTextAndSelectingAsASelection) {
  Make("ab");
  // The bridge asks for the interface when the widget takes the focus.
  ASSERT_NE(Accessible(), nullptr);
  QTest::keyClick(editor, Qt::Key_Right);
  told.clear();
  // A key as a keyboard without an input method sends it.
  QKeyEvent press(QEvent::KeyPress, Qt::Key_Eacute, Qt::NoModifier, QStringLiteral("\u00E9"));
  QApplication::sendEvent(editor, &press);
  QKeyEvent release(QEvent::KeyRelease, Qt::Key_Eacute, Qt::NoModifier, QStringLiteral("\u00E9"));
  QApplication::sendEvent(editor, &release);
  QCoreApplication::processEvents();
  EXPECT_EQ(told.join(QLatin1String(", ")).toStdString(), "inserted 1 \u00E9, caret 2");
  told.clear();
  QTest::keyClick(editor, Qt::Key_Backspace);
  QCoreApplication::processEvents();
  // Backspace steps back over the character, then takes it away.
  EXPECT_EQ(told.join(QLatin1String(", ")).toStdString(), "caret 1, removed 1 \u00E9");
  told.clear();
  QTest::keyClick(editor, Qt::Key_Right, Qt::ShiftModifier);
  QCoreApplication::processEvents();
  EXPECT_EQ(told.join(QLatin1String(", ")).toStdString(), "caret 2, selection 1-2");
}

TEST_F(QtEditorAccessibleTest, TheEditCallsChangeTheText) {
  TQtEditorWidget& w = Make("one two");
  QAccessibleEditableTextInterface* e = Accessible()->editableTextInterface();
  e->replaceText(4, 7, QStringLiteral("2"));
  e->insertText(0, QStringLiteral("zero\n"));
  e->deleteText(5, 6);
  EXPECT_EQ(w.Editor().GetPara(1), "zero");
  EXPECT_EQ(w.Editor().GetPara(2), "ne 2");
  QAccessibleTextInterface* t = Accessible()->textInterface();
  t->setSelection(0, 1, 3);
  int start = 0;
  int end = 0;
  t->selection(0, &start, &end);
  EXPECT_EQ(t->selectionCount(), 1);
  EXPECT_EQ(start, 1);
  EXPECT_EQ(end, 3);
  EXPECT_EQ(t->text(start, end), QStringLiteral("er"));
}

TEST_F(QtEditorAccessibleTest, ACharacterStandsWhereItIsDrawn) {
  TQtEditorWidget& w = Make("abc\ndef");
  QAccessibleTextInterface* t = Accessible()->textInterface();
  const TEditorScrollState& s = w.Editor().ScrollState();
  const QRect rect = t->characterRect(5);  // "e"
  const QPoint inView = w.viewport()->mapFromGlobal(rect.topLeft());
  EXPECT_EQ(inView, QPoint(w.Editor().LeftMargin() + s.CharWidth, s.LineHeight));
  EXPECT_EQ(rect.size(), QSize(s.CharWidth, s.LineHeight));
  EXPECT_EQ(t->offsetAtPoint(rect.center()), 5);
}

TEST_F(QtEditorAccessibleTest, AWidgetGoesWithItsInterfaceWhileAReaderWatchesIt) {
  Make("one\ntwo");
  QAccessibleInterface* a = Accessible();
  ASSERT_NE(a, nullptr);
  ASSERT_EQ(a->textInterface()->characterCount(), 7);
  const QAccessible::Id id = QAccessible::uniqueId(a);
  // The model goes before the widget's QObject: the reader hears of it and lets go.
  delete editor;
  editor = nullptr;
  EXPECT_EQ(QAccessible::accessibleInterface(id), nullptr);
}

// Nothing of the text's drawing is a fixed colour: with a palette of high contrast the
// text, its background and the selection take the palette's colours.
TEST_F(QtEditorAccessibleTest, AHighContrastPaletteColoursTextBackgroundAndSelection) {
  TQtEditorWidget& w = Make("abc");
  QPalette contrast;
  contrast.setColor(QPalette::Base, Qt::black);
  contrast.setColor(QPalette::Window, Qt::black);
  contrast.setColor(QPalette::Text, Qt::white);
  contrast.setColor(QPalette::WindowText, Qt::white);
  contrast.setColor(QPalette::Highlight, Qt::yellow);
  contrast.setColor(QPalette::HighlightedText, Qt::black);
  w.setPalette(contrast);
  w.Editor().SetSelection(1, 1, 1, 2, ceAtEnd);
  QCoreApplication::processEvents();
  const QImage image = w.viewport()->grab().toImage();
  const TEditorScrollState& s = w.Editor().ScrollState();
  const int left = w.Editor().LeftMargin();
  // The background right of the text, and a selected cell's corner.
  EXPECT_EQ(QColor(image.pixel(left + 10 * s.CharWidth, s.LineHeight / 2)), QColor(Qt::black));
  EXPECT_EQ(QColor(image.pixel(left + 1, s.LineHeight - 2)), QColor(Qt::yellow));
  // Some pixel of "b" (unselected) is drawn in the palette's text colour.
  bool white = false;
  for (int x = left + s.CharWidth; x < left + 2 * s.CharWidth; ++x)
    for (int y = 0; y < s.LineHeight; ++y) white = white || QColor(image.pixel(x, y)) == Qt::white;
  EXPECT_TRUE(white);
}

}  // namespace
