// The session through the main window: documents with their carets, selections, top rows,
// bookmarks, split and wrap kept at the end of a run and brought back by the next start
// without files; gone files left out with a note; the File menu's recent files.
#include "tests/editor/app/MainFormFixture.h"

#include <QAction>

#include <filesystem>
#include <sstream>

namespace zyn::test {
namespace {

namespace fs = std::filesystem;

std::string Dump(const TZynCustomEditor& e) {
  std::ostringstream out;
  const TEditorViewState& v = e.View();
  out << "caret " << e.CaretParaPos().Para << ":" << e.CaretParaPos().Pos << " sel "
      << v.SelStart.Para << ":" << v.SelStart.Pos << "-" << v.SelEnd.Para << ":" << v.SelEnd.Pos
      << " top " << e.TopLine() << (e.WordWrap() ? " wrap" : " nowrap");
  return out.str();
}

class SessionWindow : public MainFormTest {
protected:
  [[nodiscard]] std::string Folder() const { return dir / "state/zyn"; }

  void Start(std::vector<std::string> arguments = {}) {
    Make(std::move(arguments));
    form->UseStateFolder(Folder());
    Settle();
  }

  void Exit() {
    answer = Answer(QMessageBox::No);
    ASSERT_TRUE(form->close());
    form.reset();
  }

  std::string WriteText(const std::string& leaf, int lines) {
    std::string text;
    for (int n = 1; n <= lines; ++n)
      text += leaf + " line " + std::to_string(n) + " with some words to wrap at times\n";
    WriteFile(dir / leaf, text);
    return dir / leaf;
  }

  // The state the user sees, read from the windows themselves.
  [[nodiscard]] std::string State() const {
    std::ostringstream out;
    for (TChildWindow* d : form->Documents()) {
      const TZynCustomEditor& e = d->Editor1().Editor();
      out << d->Caption().toStdString() << (d == form->ActiveDocument() ? " (active)" : "") << ": "
          << Dump(e) << " marks";
      for (int m = 0; m < 10; ++m)
        if (const TParaPos p = e.Text().Marker(m); p.Para > 0)
          out << " " << m << "@" << p.Para << ":" << p.Pos;
      if (d->IsSplit())
        out << " split " << d->Editor1Height() << " upper " << Dump(d->SecondEditor()->Editor());
      out << "\n";
    }
    return out.str();
  }

  void BringToFrontForTest(TChildWindow& document) {
    form->MdiArea()->setActiveSubWindow(form->FrameOf(document));
    document.Editor1().setFocus();
    Settle();
  }

  static void Press(QWidget& editor, Qt::Key key, int times, Qt::KeyboardModifiers mods = {}) {
    for (int i = 0; i < times; ++i) QTest::keyClick(&editor, key, mods);
  }
};

TEST_F(SessionWindow, ThreeDocumentsComeBackAsTheyWere) {
  const std::string a = WriteText("a.txt", 80);
  const std::string b = WriteText("b.txt", 120);
  const std::string c = WriteText("c.txt", 30);
  Start();
  form->OpenOrShowFiles({a, b, c});
  Settle();
  std::vector<TChildWindow*> docs = form->Documents();
  ASSERT_EQ(docs.size(), 3u);

  // a: a selection made with the keys, and two bookmarks.
  TQtTextFileEditor& ea = docs[0]->Editor1();
  BringToFrontForTest(*docs[0]);
  Press(ea, Qt::Key_Down, 50);
  Press(ea, Qt::Key_Right, 3);
  Press(ea, Qt::Key_Right, 6, Qt::ShiftModifier);
  ea.Editor().SetMarker(1);
  Press(ea, Qt::Key_Up, 20);
  ea.Editor().SetMarker(7);
  Press(ea, Qt::Key_Down, 20);
  Press(ea, Qt::Key_Right, 4, Qt::ShiftModifier);
  // b: split, each pane somewhere else, and its lower pane's text scrolled.
  BringToFrontForTest(*docs[1]);
  ASSERT_TRUE(Choose("Split Active Window"));
  Settle();
  ASSERT_TRUE(docs[1]->IsSplit());
  docs[1]->SetEditor1Height(90);
  TQtTextFileEditor& upper = *docs[1]->SecondEditor();
  upper.setFocus();
  Press(upper, Qt::Key_Down, 90);
  Press(upper, Qt::Key_End, 1);
  Press(upper, Qt::Key_Left, 7, Qt::ShiftModifier);
  docs[1]->Editor1().Editor().SetTopLine(40);
  docs[1]->Editor1().Editor().MoveCaretToPara(45, 5, smCollapse);
  // c: word wrap off, the caret on its last line.
  BringToFrontForTest(*docs[2]);
  docs[2]->Editor1().FileEditor().SetWordWrap(false);
  Press(docs[2]->Editor1(), Qt::Key_End, 1, Qt::ControlModifier);
  // b is the active one: a window behind the active one has no height of its own, and its
  // panes share it in halves again when it comes to the front.
  BringToFrontForTest(*docs[1]);
  docs[1]->SetEditor1Height(90);
  Settle();
  const std::string before = State();
  // What the state holds, so that a loss of any part shows.
  EXPECT_NE(before.find("sel 51:10-51:14 top"), std::string::npos) << before;
  EXPECT_NE(before.find("marks 1@51:10 7@31:10"), std::string::npos) << before;
  EXPECT_NE(before.find("split 90 upper caret 91:40 sel 91:40-91:47"), std::string::npos) << before;
  EXPECT_NE(before.find("nowrap"), std::string::npos) << before;

  Exit();
  Start();
  EXPECT_EQ(State(), before);
  EXPECT_TRUE(errors.empty());
  EXPECT_EQ(form->RecentFiles(), (std::vector<std::string>{c, b, a}));
}

TEST_F(SessionWindow, GoneFilesAreLeftOutWithANote) {
  const std::string a = WriteText("a.txt", 5);
  const std::string b = WriteText("b.txt", 5);
  Start();
  form->OpenOrShowFiles({a, b});
  Exit();
  fs::remove(a);
  Start();
  EXPECT_EQ(Captions(), (std::vector<std::string>{b}));
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("gone and were left out:\n" + a), std::string::npos) << errors[0];
}

TEST_F(SessionWindow, FilesNamedAtTheStartOrTheOptionOffKeepTheSessionClosed) {
  const std::string a = WriteText("a.txt", 5);
  const std::string b = WriteText("b.txt", 5);
  Start();
  form->OpenOrShowFiles({a});
  Exit();
  Start({b});
  EXPECT_EQ(Captions(), (std::vector<std::string>{b}));
  ASSERT_TRUE(Choose("Restore Last Session"));
  EXPECT_FALSE(form->SessionChecked());
  Exit();
  // The option lives in the settings; without a settings file it is set again here.
  Make();
  ASSERT_TRUE(Choose("Restore Last Session"));
  form->UseStateFolder(Folder());
  Settle();
  EXPECT_TRUE(Captions().empty());
}

TEST_F(SessionWindow, TheFileMenuListsTheRecentFilesAndOpensThem) {
  std::vector<std::string> names;
  for (int n = 1; n <= 11; ++n) names.push_back(WriteText("f" + std::to_string(n) + ".txt", 2));
  Start();
  for (const std::string& name : names) form->OpenOrShowFiles({name});
  Exit();
  Start();
  QMenu* file = form->Menu("File");
  ASSERT_NE(file, nullptr);
  std::vector<std::string> items;
  for (QAction* item : file->actions())
    if (!item->isSeparator() && item->text().contains(QStringLiteral("f")) &&
        item->text().contains(QStringLiteral(".txt")))
      items.push_back(item->text().toStdString());
  ASSERT_EQ(items.size(), 10u);
  EXPECT_EQ(items.front(), "&1 " + names[10]);
  EXPECT_EQ(items[8], "&9 " + names[2]);
  EXPECT_EQ(items.back(), "1&0 " + names[1]);
  for (TChildWindow* d : form->Documents()) form->FrameOf(*d)->close();
  Settle();
  QAction* third = nullptr;
  for (QAction* item : file->actions())
    if (item->text() == QString::fromStdString("&3 " + names[8])) third = item;
  ASSERT_NE(third, nullptr);
  third->trigger();
  EXPECT_EQ(Captions(), (std::vector<std::string>{names[8]}));
  EXPECT_EQ(form->RecentFiles().front(), names[8]);
}

}  // namespace
}  // namespace zyn::test
