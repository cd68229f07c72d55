// The document window driven offscreen: the split view and its bar, the panes sharing one
// text, the current editor, Tab in each pane and the resize proportion.
#include "tests/editor/app/MainFormFixture.h"

#include <QApplication>
#include <QMenu>
#include <QStatusBar>
#include <QToolButton>

using namespace zyn;
using namespace zyn::test;

namespace {

class ChildWindowTest : public MainFormTest {
protected:
  // A new document in a normal (not maximized) window whose client area is h pixels high.
  TChildWindow& Document(int h) {
    Make();
    form->resize(900, 900);
    form->FileNew();
    TChildWindow& d = Active();
    QMdiSubWindow* frame = form->FrameOf(d);
    frame->showNormal();
    SetClientHeight(d, h);
    return d;
  }
  void SetClientHeight(TChildWindow& d, int h) {
    QMdiSubWindow* frame = form->FrameOf(d);
    frame->resize(400, frame->height() + h - d.height());
    Settle();
    ASSERT_EQ(d.height(), h);
  }
  static int Top(const QWidget* w) { return w->geometry().top(); }
  // A file of these bytes opened in its document window; its first editor.
  TQtTextFileEditor& OpenFile(const std::string& name, const std::string& bytes) {
    WriteFile(dir / name, bytes);
    Make();
    form->OpenOrShow({QString::fromStdString(dir / name)});
    Settle();
    return Active().Editor1();
  }
};

TEST_F(ChildWindowTest, SplittingGivesTheLowerPaneHalfThenTheBarThenTheRest) {
  TChildWindow& d = Document(300);
  form->MenuAction("Split Active Window")->trigger();
  ASSERT_TRUE(d.IsSplit());
  EXPECT_TRUE(form->MenuAction("Split Active Window")->isChecked());
  EXPECT_EQ(d.Editor1().geometry(), QRect(0, 150, d.width(), 150));
  EXPECT_EQ(d.SplitterBar()->geometry(), QRect(0, 145, d.width(), 5));
  EXPECT_EQ(d.SecondEditor()->geometry(), QRect(0, 0, d.width(), 145));
  EXPECT_EQ(d.SplitterBar()->cursor().shape(), Qt::SplitVCursor);
  // The upper pane gets only what a split sets: it does not take Tab for itself.
  EXPECT_TRUE(d.Editor1().Editor().WantTab());
  EXPECT_FALSE(d.SecondEditor()->Editor().WantTab());
  EXPECT_FALSE(d.SecondEditor()->Editor().HideSelection());
  // The button does it too, both ways.
  QTest::mouseClick(form->SpeedButton(sbSplit), Qt::LeftButton);
  EXPECT_FALSE(d.IsSplit());
  EXPECT_FALSE(form->MenuAction("Split Active Window")->isChecked());
  EXPECT_EQ(d.Editor1().geometry(), QRect(0, 0, d.width(), 300));
  EXPECT_EQ(d.SecondEditor(), nullptr);
}

TEST_F(ChildWindowTest, TypingInOnePaneShowsInTheOtherAndThePositionIsThePanesOwn) {
  TChildWindow& d = Document(300);
  d.ToggleSplit();
  TQtTextFileEditor& upper = *d.SecondEditor();
  TQtTextFileEditor& lower = d.Editor1();
  upper.setFocus();
  QTest::keyClicks(&upper, "one");
  QTest::keyClick(&upper, Qt::Key_Return);
  QTest::keyClicks(&upper, "two");
  Settle();
  EXPECT_EQ(&d.CurrentEditor(), &upper);
  EXPECT_EQ(TextOf(lower), "one\ntwo");
  EXPECT_EQ(lower.Editor().LineCount(), 2);
  EXPECT_TRUE(lower.Editor().Modified());
  EXPECT_EQ(Panel(spPosition), "Pos: 2:4");
  EXPECT_EQ(Panel(spChanged), "Changed");
  EXPECT_EQ(Panel(spLines), "Lines: 2");
  // The lower pane's caret is its own (the text typed at it pushed it along).
  lower.setFocus();
  QTest::keyClick(&lower, Qt::Key_Home);
  Settle();
  EXPECT_EQ(&d.CurrentEditor(), &lower);
  EXPECT_EQ(Panel(spPosition), "Pos: 2:1");
  EXPECT_EQ(Panel(spLines), "Lines: 2");
  upper.setFocus();
  Settle();
  EXPECT_EQ(Panel(spPosition), "Pos: 2:4");
  EXPECT_EQ(upper.FileEditor().FileName(), "NONAME1") << "the upper pane took over the name";
}

// The new pane shows the text in the document's font, not the editor control's smaller
// default, before and after a font is chosen.
TEST_F(ChildWindowTest, TheNewPaneUsesTheDocumentsFont) {
  TChildWindow& d = Document(300);
  const TZynFont documentFont = d.Editor1().Editor().FixedFont().Font();
  ASSERT_EQ(documentFont.Size, 10);
  QTest::mouseClick(form->SpeedButton(sbSplit), Qt::LeftButton);
  ASSERT_TRUE(d.IsSplit());
  EXPECT_EQ(d.SecondEditor()->Editor().FixedFont().Font(), documentFont);
  EXPECT_EQ(d.SecondEditor()->Editor().ScrollState().LineHeight,
            d.Editor1().Editor().ScrollState().LineHeight)
      << "both panes measure one font";
  QTest::mouseClick(form->SpeedButton(sbSplit), Qt::LeftButton);
  ASSERT_FALSE(d.IsSplit());

  form->ChosenFont().Assign(TZynFont(documentFont.Name, 14));
  form->FontChosen = true;
  form->ApplyOptionsToAll();
  QTest::mouseClick(form->SpeedButton(sbSplit), Qt::LeftButton);
  ASSERT_TRUE(d.IsSplit());
  EXPECT_EQ(d.SecondEditor()->Editor().FixedFont().Size(), 14);
  EXPECT_EQ(d.Editor1().Editor().FixedFont().Size(), 14);
}

TEST_F(ChildWindowTest, SplitOffWithTheUpperPaneFocusedMakesEditor1Current) {
  TChildWindow& d = Document(300);
  d.ToggleSplit();
  d.SecondEditor()->setFocus();
  Settle();
  ASSERT_EQ(&d.CurrentEditor(), d.SecondEditor());
  d.ToggleSplit();
  Settle();
  EXPECT_EQ(&d.CurrentEditor(), &d.Editor1());
  EXPECT_TRUE(d.Editor1().hasFocus());
  QTest::keyClicks(&d.Editor1(), "x");
  EXPECT_EQ(TextOf(d.Editor1()), "x");
}

TEST_F(ChildWindowTest, TheBarIsDraggedButNotToWithinThreePixelsOfAnEdge) {
  TChildWindow& d = Document(300);
  d.ToggleSplit();
  TSplitterBar* bar = d.SplitterBar();
  struct Case {
    const char* name;
    std::vector<int> moves;  // pointer heights in the window, in order
    int lineAt;              // where the drag line is before the release (-1: none drawn)
    int lowerPane;           // Editor1's height after the release
  };
  const Case cases[] = {
      {"released without moving", {}, -1, 150},
      {"up by 47", {100}, 100, 197},
      {"up, then to 3 pixels from the top", {100, 3}, 100, 197},
      {"to 2 pixels from the bottom", {200, 298}, 200, 97},
      {"at 4 pixels from the top", {4}, 4, 293},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts again from an even split.
    if (d.IsSplit()) d.ToggleSplit();
    d.ToggleSplit();
    bar = d.SplitterBar();
    const int grabY = 2;  // the pointer at height 147 of the window
    QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(20, grabY));
    for (int y : c.moves) QTest::mouseMove(bar, QPoint(20, y - Top(bar)));
    EXPECT_EQ(d.DragLineShown(), c.lineAt >= 0);
    if (c.lineAt >= 0) {
      EXPECT_EQ(d.DragLineY(), c.lineAt);
    }
    QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(20, c.moves.empty() ? grabY : 0));
    EXPECT_FALSE(d.DragLineShown());
    EXPECT_EQ(d.Editor1().height(), c.lowerPane);
    EXPECT_EQ(Top(d.SplitterBar()) + 5, Top(&d.Editor1())) << "the bar sits on the lower pane";
  }
}

TEST_F(ChildWindowTest, ResizingKeepsTheLowerPanesShare) {
  TChildWindow& d = Document(300);
  d.ToggleSplit();
  SetClientHeight(d, 600);
  EXPECT_EQ(d.Editor1().height(), 300);
  EXPECT_EQ(Top(d.SplitterBar()), 295);
  SetClientHeight(d, 301);
  EXPECT_EQ(d.Editor1().height(), 151) << "150.5 rounds to the nearest";
  // Minimized and back: nothing to scale from, so the panes start again from halves.
  form->FrameOf(d)->showMinimized();
  Settle();
  form->FrameOf(d)->showNormal();
  SetClientHeight(d, 400);
  EXPECT_GE(d.Editor1().height(), 0);
  EXPECT_LE(d.Editor1().height() + 5, d.height());
}

TEST_F(ChildWindowTest, TabInTheUpperPaneMovesTheFocusAndInTheLowerPaneInsertsATab) {
  TChildWindow& d = Document(300);
  d.ToggleSplit();
  d.SecondEditor()->setFocus();
  Settle();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  Settle();
  EXPECT_TRUE(d.Editor1().hasFocus());
  EXPECT_EQ(TextOf(d.Editor1()), "");
  QTest::keyClick(&d.Editor1(), Qt::Key_Tab);
  EXPECT_TRUE(d.Editor1().hasFocus());
  EXPECT_GT(d.Editor1().Editor().ByteCount(), 0) << "a tab went into the text";
}

TEST_F(ChildWindowTest, TheSplitMarkFollowsTheActiveWindow) {
  TChildWindow& first = Document(300);
  first.ToggleSplit();
  form->FileNew();
  Settle();
  emit form->Menu("Window")->aboutToShow();
  EXPECT_FALSE(form->MenuAction("Split Active Window")->isChecked());
  form->OpenOrShow({QStringLiteral("NONAME1")});
  Settle();
  EXPECT_EQ(&Active(), &first);
  EXPECT_TRUE(form->MenuAction("Split Active Window")->isChecked());
}

// ---- The way back: every edit can be undone, or the user is asked first ----

// lines lines of width bytes each ("line 1 xxxx..."), each ended by a line feed.
std::string NumberedLines(int lines, std::size_t width) {
  std::string text;
  for (int k = 1; k <= lines; ++k) {
    std::string line = "line " + std::to_string(k) + " ";
    line.resize(width, 'x');
    text += line + "\n";
  }
  return text;
}

TEST_F(ChildWindowTest, AThousandCharactersTypedApartCanAllBeUndone) {
  TChildWindow& d = Document(300);
  TQtTextFileEditor& e = d.Editor1();
  e.setFocus();
  // Each character typed at the start of the line is a step of its own.
  for (int k = 0; k < 1000; ++k) {
    QTest::keyClick(&e, Qt::Key_Home);
    QTest::keyClick(&e, static_cast<char>('a' + k % 26));
  }
  ASSERT_EQ(e.Editor().GetPara(1).size(), 1000u);
  int undone = 0;
  while (e.Editor().CanUndo() && undone < 2000) {
    QTest::keyClick(&e, Qt::Key_Z, Qt::ControlModifier);
    ++undone;
  }
  EXPECT_EQ(undone, 1000);
  EXPECT_EQ(TextOf(e), "");
  EXPECT_FALSE(e.Editor().Modified());
  EXPECT_TRUE(dialogs.empty());
}

TEST_F(ChildWindowTest, SelectAllAndDeleteOnA600LineTextIsUndoneWhole) {
  TQtTextFileEditor& e = OpenFile("six hundred.txt", NumberedLines(600, 99));
  const std::string before = TextOf(e);
  ASSERT_TRUE(Choose("Select All"));
  QTest::keyClick(&e, Qt::Key_Delete);
  EXPECT_EQ(TextOf(e), "");
  EXPECT_TRUE(dialogs.empty()) << "the history holds it: no question";
  QTest::keyClick(&e, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(TextOf(e), before);
  EXPECT_FALSE(e.Editor().Modified());
}

TEST_F(ChildWindowTest, AnEditThatCannotBeUndoneIsAskedAboutFirst) {
  // 3,000 paragraphs: deleting them all takes more than the whole history.
  TQtTextFileEditor& e = OpenFile("three thousand.txt", NumberedLines(3000, 20));
  const std::string before = TextOf(e);
  answer = Answer(QMessageBox::No);
  ASSERT_TRUE(Choose("Select All"));
  QTest::keyClick(&e, Qt::Key_Delete);
  ASSERT_EQ(dialogs.size(), 1u);
  EXPECT_EQ(dialogs[0].text, "This cannot be undone. Go on?");
  EXPECT_EQ(TextOf(e), before) << "No leaves the text";
  EXPECT_FALSE(e.Editor().Modified());
  // Typing over the selection asks the same; Yes goes on.
  answer = Answer(QMessageBox::Yes);
  QTest::keyClicks(&e, "z");
  EXPECT_EQ(dialogs.size(), 2u);
  EXPECT_EQ(TextOf(e), "z");
}

TEST_F(ChildWindowTest, TheStatusBarSaysOnceThatTheOldestChangesWereDropped) {
  TQtTextFileEditor& e = OpenFile("six hundred.txt", NumberedLines(600, 99));
  const std::string before = TextOf(e);
  // Each cut and paste of the whole text records about 29 KB: the third fills the history.
  const auto cutAndPaste = [&] {
    ASSERT_TRUE(Choose("Select All"));
    QTest::keyClick(&e, Qt::Key_X, Qt::ControlModifier);
    QTest::keyClick(&e, Qt::Key_V, Qt::ControlModifier);
    Settle();
    ASSERT_EQ(TextOf(e), before);
  };
  cutAndPaste();
  cutAndPaste();
  EXPECT_EQ(form->statusBar()->currentMessage(), "");
  cutAndPaste();
  EXPECT_EQ(form->statusBar()->currentMessage().toStdString(), TChildWindow::HistoryDroppedNotice);
  // Once: dropping more old steps says nothing more.
  form->statusBar()->clearMessage();
  cutAndPaste();
  cutAndPaste();
  EXPECT_EQ(form->statusBar()->currentMessage(), "");
  EXPECT_TRUE(dialogs.empty());
}

}  // namespace

namespace {

// Answers the close question as a user pressing Enter does: with its default button. The
// question "This cannot be undone" is answered Yes.
int PressEnterInTheCloseQuestion(QDialog& dialog) {
  auto* box = qobject_cast<QMessageBox*>(&dialog);
  if (box && box->text().contains(QStringLiteral("cannot be undone")))
    return static_cast<int>(QMessageBox::Yes);
  dialog.show();
  QTest::keyClick(&dialog, Qt::Key_Return);
  return dialog.result();
}

TEST_F(ChildWindowTest, EnterInTheCloseQuestionSavesOnlyWhileTheHistoryReachesTheFile) {
  using TChoose = std::function<bool(const char*)>;
  struct Case {
    const char* name;
    const char* leave;  // the menu item that asks the question
    std::string file;
    // Edits the text with real keys.
    std::function<void(TQtTextFileEditor&, const TChoose&)> edit;
    bool saved;  // Enter saved; else Cancel kept the file, the window and the text
  };
  const auto typeOne = [](TQtTextFileEditor& e, const TChoose&) { QTest::keyClicks(&e, "x"); };
  // Each cut and paste of the whole text records about 29 KB: the third gives up old steps.
  const auto cutAndPaste = [](TQtTextFileEditor& e, const TChoose& choose) {
    for (int k = 0; k < 3; ++k) {
      choose("Select All");
      QTest::keyClick(&e, Qt::Key_X, Qt::ControlModifier);
      QTest::keyClick(&e, Qt::Key_V, Qt::ControlModifier);
    }
    QTest::keyClicks(&e, "x");
  };
  // Typing over the whole of a large text, once the user agreed that it cannot be undone.
  const auto typeOverAll = [](TQtTextFileEditor& e, const TChoose& choose) {
    choose("Select All");
    QTest::keyClicks(&e, "x");
  };
  const std::string small = NumberedLines(600, 99);
  const std::string large = NumberedLines(3000, 20);
  const Case cases[] = {
      {"a small edit, Close", "Close", small, typeOne, true},
      {"a small edit, Exit", "Exit", small, typeOne, true},
      {"old steps given up, Close", "Close", small, cutAndPaste, false},
      {"old steps given up, Exit", "Exit", small, cutAndPaste, false},
      {"an edit that could not be recorded, Close", "Close", large, typeOverAll, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TQtTextFileEditor& e = OpenFile("lines.txt", c.file);
    answer = PressEnterInTheCloseQuestion;
    c.edit(e, [this](const char* item) { return Choose(item); });
    Settle();
    ASSERT_TRUE(e.Editor().Modified());
    const std::string edited = TextOf(e);
    dialogs.clear();
    EXPECT_TRUE(Choose(c.leave));
    Settle();
    ASSERT_FALSE(dialogs.empty());
    EXPECT_EQ(dialogs.back().text, dir / "lines.txt" + " has changed, do you wish to save?");
    if (c.saved) {
      EXPECT_EQ(ReadFile(dir / "lines.txt"), edited);
    } else {
      EXPECT_EQ(ReadFile(dir / "lines.txt"), c.file) << "Enter wrote nothing";
      ASSERT_EQ(form->Documents().size(), 1u);
      EXPECT_TRUE(form->isVisible());
      EXPECT_EQ(TextOf(form->Documents()[0]->Editor1()), edited);
    }
    form.reset();
  }
}

}  // namespace
