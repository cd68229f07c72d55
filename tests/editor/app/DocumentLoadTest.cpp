// A large file in its document window: the first screen shows and the status bar tells how
// far the reading is while the window answers; keys typed meanwhile act once the text is
// whole, a save waits for it, and Escape or closing the window binds nothing.
#include "editor/app/DocumentLoad.h"
#include "tests/editor/app/MainFormFixture.h"

#include <QElapsedTimer>
#include <QScrollBar>

#include <set>

namespace zyn::test {
namespace {

class DocumentLoadTest : public MainFormTest {
protected:
  // Lines "line 1" .. of a file larger than a window reads at once; wide ones run on past
  // any wrap column.
  std::string WriteLargeFile(bool wide = false) {
    std::string bytes;
    std::string words;
    for (int k = 0; wide && k < 6; ++k) words += " of words that go on and on";
    for (int i = 1; bytes.size() <= TDocumentLoad::AtOnceBytes * 3 / 2; ++i)
      bytes += "line " + std::to_string(i) + words + "\n";
    const std::string path = dir / "large.txt";
    WriteFile(path, bytes);
    return path;
  }
  // Lets the window run until the document's load has ended (or it has gone); the texts
  // of the status bar's state panel on the way are noted.
  void RunLoad(std::set<std::string>* states = nullptr) {
    QElapsedTimer clock;
    clock.start();
    while (!form->Documents().empty() && Active().LoadPercent() && clock.elapsed() < 120000) {
      if (states) {
        states->insert(Panel(spChanged));
        bars.insert(Active().Editor1().verticalScrollBar()->maximum());
      }
      QCoreApplication::processEvents();
    }
    Settle();
  }
  // The vertical scroll bar's maximum at each turn of RunLoad that noted states.
  std::set<int> bars;
};

TEST_F(DocumentLoadTest, TheFirstScreenAndProgressShowAndTypedKeysActOnTheWholeText) {
  Make();
  const std::string path = WriteLargeFile();
  const std::string bytes = ReadFile(path);
  form->OpenOrShowFiles({path});
  TChildWindow& d = Active();
  TQtTextFileEditor& e = d.Editor1();
  ASSERT_TRUE(d.LoadPercent()) << "the file is still being read";
  EXPECT_FALSE(e.FileEditor().IsOpen());
  EXPECT_GT(e.Editor().LineCount(), e.Editor().VisibleRows()) << "the first screen is read";
  EXPECT_EQ(Panel(spChanged).rfind("Reading ", 0), 0u) << Panel(spChanged);
  EXPECT_EQ(Panel(spDecoding), "...");
  e.setFocus();
  QTest::keyClick(&e, Qt::Key_Right);
  QTest::keyClicks(&e, "typed ");
  EXPECT_EQ(e.Editor().GetPara(1), "line 1") << "nothing acts on a text read in part";
  std::set<std::string> states;
  RunLoad(&states);
  EXPECT_GT(states.size(), 1u) << "the progress moved on";
  EXPECT_GT(bars.size(), 1u) << "the scroll bar followed the text as it grew";
  EXPECT_TRUE(e.FileEditor().IsOpen());
  EXPECT_EQ(e.Editor().GetPara(1), "ltyped ine 1");
  EXPECT_EQ(e.Editor().ByteCount() - (e.Editor().ParaCount() - 1),
            static_cast<std::int32_t>(bytes.size() + 6));
  EXPECT_EQ(Panel(spChanged), "Changed");
  // The decoding of a large text is looked for while the program is idle.
  QElapsedTimer clock;
  clock.start();
  while (Panel(spDecoding) == "..." && clock.elapsed() < 60000) QCoreApplication::processEvents();
  EXPECT_EQ(Panel(spDecoding), "UTF-8");
  EXPECT_TRUE(errors.empty());
  EXPECT_TRUE(dialogs.empty());
}

TEST_F(DocumentLoadTest, TheRestIsWrappedAfterTheLoadAndTypingMeanwhileActsAtOnce) {
  Make();
  ASSERT_TRUE(form->WordWrapChecked());
  const std::string path = WriteLargeFile(true);
  form->OpenOrShowFiles({path});
  TQtTextFileEditor& e = Active().Editor1();
  QElapsedTimer clock;
  clock.start();
  while (Active().LoadPercent() && clock.elapsed() < 120000) QCoreApplication::processEvents();
  TParaList& text = e.Editor().Text();
  ASSERT_TRUE(text.WrapPending()) << "the lines past the first screens wait to be wrapped";
  EXPECT_GT(e.Editor().LineCount(), e.Editor().ParaCount() - text.WrapPendingFrom() + 1);
  e.setFocus();
  QTest::keyClicks(&e, "ab");
  EXPECT_EQ(e.Editor().GetPara(1).substr(0, 8), "abline 1");
  EXPECT_TRUE(text.WrapPending()) << "an edit of the first lines leaves the rest to the steps";
  while (text.WrapPending() && clock.elapsed() < 120000) QCoreApplication::processEvents();
  const std::int32_t lines = e.Editor().LineCount();
  EXPECT_GT(lines, e.Editor().ParaCount() + 1000) << "the long lines were wrapped";
  text.RewrapAll();
  EXPECT_EQ(e.Editor().LineCount(), lines) << "the steps wrapped as a whole wrap does";
  EXPECT_EQ(text.Check(), "");
  EXPECT_TRUE(errors.empty());
}

TEST_F(DocumentLoadTest, AFileChangedWhileItIsReadIsAskedAboutOnceItHasBeenRead) {
  Make();
  const std::string path = WriteLargeFile();
  form->OpenOrShowFiles({path});
  TChildWindow& d = Active();
  ASSERT_TRUE(d.LoadPercent());
  d.Editor1().setFocus();
  QTest::keyClicks(&d.Editor1(), "kept ");
  WriteFile(path, "another program's text\n");
  d.CheckFileOnDisk();
  EXPECT_TRUE(dialogs.empty()) << "nothing is asked while the file is read";
  ASSERT_TRUE(d.LoadPercent()) << "the load goes on";
  RunLoad();
  EXPECT_EQ(d.Editor1().Editor().GetPara(1), "kept line 1") << "the keys typed acted";
  answer = Answer(QMessageBox::No);
  d.CheckFileOnDisk();
  ASSERT_EQ(dialogs.size(), 1u);
  EXPECT_NE(dialogs[0].text.find("changed by another program"), std::string::npos);
  EXPECT_EQ(d.Editor1().Editor().GetPara(1), "kept line 1");
}

TEST_F(DocumentLoadTest, ASaveDuringTheLoadWaitsAndWritesTheWholeText) {
  Make();
  const std::string path = WriteLargeFile();
  const std::string bytes = ReadFile(path);
  form->OpenOrShowFiles({path});
  TQtTextFileEditor& e = Active().Editor1();
  ASSERT_TRUE(Active().LoadPercent());
  e.setFocus();
  QTest::keyClicks(&e, "new ");
  QTest::keyClick(&e, Qt::Key_S, Qt::ControlModifier);
  EXPECT_FALSE(Active().LoadPercent()) << "the save read the rest first";
  EXPECT_EQ(ReadFile(path), "new " + bytes);
  EXPECT_FALSE(e.Editor().Modified());
  EXPECT_TRUE(errors.empty());
}

TEST_F(DocumentLoadTest, EscapeOrClosingTheWindowStopsTheLoadAndBindsNothing) {
  struct Case {
    const char* name;
    bool escape;
  };
  const Case cases[] = {{"Escape", true}, {"closing the window", false}};
  Make();
  const std::string path = WriteLargeFile();
  const std::string bytes = ReadFile(path);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    form->OpenOrShowFiles({path});
    TQtTextFileEditor& e = Active().Editor1();
    ASSERT_TRUE(Active().LoadPercent());
    e.setFocus();
    QTest::keyClicks(&e, "lost");
    if (c.escape)
      QTest::keyClick(&e, Qt::Key_Escape);
    else
      form->FrameOf(Active())->close();
    Settle();
    EXPECT_TRUE(form->Documents().empty());
    // Choosing Save now has no document to write.
    form->FileSave();
    EXPECT_EQ(ReadFile(path), bytes);
    EXPECT_TRUE(dialogs.empty());
    EXPECT_TRUE(errors.empty());
  }
  // The file opens again as any other.
  form->OpenOrShowFiles({path});
  RunLoad();
  EXPECT_TRUE(Active().Editor1().FileEditor().IsOpen());
}

TEST_F(DocumentLoadTest, TheProgramEndsDuringALoadWithoutAskingOrWriting) {
  Make();
  const std::string path = WriteLargeFile();
  const std::string bytes = ReadFile(path);
  form->OpenOrShowFiles({path});
  ASSERT_TRUE(Active().LoadPercent());
  QTest::keyClicks(&Active().Editor1(), "typed");
  EXPECT_TRUE(form->close());
  EXPECT_TRUE(dialogs.empty()) << "nothing typed has acted, so nothing is asked";
  // The windows go with the program, their load still under way.
  form.reset();
  Settle();
  EXPECT_EQ(ReadFile(path), bytes);
}

}  // namespace
}  // namespace zyn::test
