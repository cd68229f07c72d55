// The text search window driven from the keyboard and the mouse: the phrase window, the
// phrases that must and must not match, the reset, the phrase shared by two windows, the
// rows shown while a slow search reads, and a key that stops a running search.
#include "ScriptListProbe.h"
#include "WindowTestFixture.h"

#include "tests/support/FileBytes.h"

#include "scripts/runtime/Globals.h"
#include "scripts/windows/GetText.h"
#include "scripts/windows/SearchForText.h"
#include "scripts/windows/UpdateScripts.h"

#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTabWidget>

#include <filesystem>

namespace zyn::test {

namespace {

class SearchForTextTest : public WindowTest {
protected:
  void Add(const char* name, const std::string& source) {
    TScriptsRecord rec;
    rec.Name = name;
    rec.Revision = 1000000;
    rec.Source = source;
    EXPECT_TRUE(Store().AddScript(rec).Ok());
  }
  TSearchForText* Open() {
    Choose("Search for Text in Scripts");
    auto* window = Active<TSearchForText>();
    EXPECT_NE(window, nullptr);
    if (window != nullptr) {
      EXPECT_TRUE(WaitForRows(window->Scripts()));
    }
    return window;
  }
  // "Enter Search &Text" from the keyboard, the phrase typed into GET_Text, then Enter.
  static void StartSearch(TSearchForText* window, const QString& phrase) {
    QTest::keyClick(window->List()->View(), Qt::Key_T, Qt::AltModifier);
    Settle();
    TGetText* ask = window->PhraseWindow();
    ASSERT_NE(ask, nullptr) << "Alt+T opens GET_Text";
    TypeText(ask->Entry(), phrase);
    QTest::keyClick(ask->Entry(), Qt::Key_Return);
    Settle();
    EXPECT_EQ(window->PhraseWindow(), nullptr) << "Enter pressed \"&Search\", which closes it";
  }
  static void Search(TSearchForText* window, const QString& phrase) {
    StartSearch(window, phrase);
    EXPECT_TRUE(WaitForRows(window->Scripts()));
  }
};

TEST_F(SearchForTextTest, OpensUnfilteredWithTheControlsOfTheWindow) {
  Add("b", "x");
  Add("a", "y");
  TSearchForText* window = Open();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->windowTitle(), QStringLiteral("Script Text Search"));
  EXPECT_EQ(window->Tabs()->tabText(0), QStringLiteral("Scripts Sorted by Name"));
  EXPECT_EQ(PageOf(window->Scripts()), "[a] b");
  EXPECT_FALSE(window->Scripts().HasFilter());
  for (const char* text : {"&Insert", "&Change", "&Delete", "&Print Script", "Close", "Help",
                           "E&xport", "Re&set Search", "Enter Search &Text"})
    EXPECT_NE(ButtonOf(window, text), nullptr) << text;
  EXPECT_EQ(window->HelpTopic(), QStringLiteral("SearchForText"));
  EXPECT_EQ(QApplication::focusWidget(), window->List()->View());
}

TEST_F(SearchForTextTest, PhraseWindowShowsItsTextsAndTakesFiftyCharacters) {
  Add("a", "y");
  TSearchForText* window = Open();
  ASSERT_NE(window, nullptr);
  Globals().SearchText = "left from before";
  QTest::mouseClick(window->EnterButton(), Qt::LeftButton);
  Settle();
  TGetText* ask = window->PhraseWindow();
  ASSERT_NE(ask, nullptr);
  EXPECT_EQ(ask->windowTitle(), QStringLiteral("Script Full Text Search"));
  EXPECT_TRUE(ask->isModal());
  EXPECT_EQ(ask->Entry()->text(), QString()) << "the phrase is blanked before it is asked for";
  EXPECT_EQ(ask->SearchButton()->text(), QStringLiteral("&Search"));
  QStringList labels;
  for (const QLabel* label : ask->findChildren<QLabel*>()) labels << label->text();
  EXPECT_TRUE(labels.contains(QStringLiteral("How to Search for Text in a Script?")));
  EXPECT_TRUE(labels.contains(QStringLiteral("Search for Text in a Script")));
  TypeText(ask->Entry(), QString(60, QLatin1Char('w')));
  EXPECT_EQ(ask->Entry()->text(), QString(50, QLatin1Char('w')));
  QTest::mouseClick(ask->SearchButton(), Qt::LeftButton);
  Settle();
  EXPECT_EQ(Globals().SearchText, std::string(50, 'w'));
  EXPECT_TRUE(WaitForRows(window->Scripts()));
  EXPECT_EQ(PageOf(window->Scripts()), "");
}

TEST_F(SearchForTextTest, PhrasesFindTheSourcesThatHoldThemExactly) {
  Add("DoIt", "begin\r\nPROCEDURE DoSomething;\r\nend");
  Add("Indented", "  two leading\r\n");
  Add("Flush", "two leading");
  Add("Quoted", "say 'it' twice");
  Add("French", "l'école est là");
  Add("Greek", "ΑΛΦΑ βήτα");
  Add("Japanese", "日本語のテキスト");
  Add("Symbols", "100% of a_b\\c*");
  struct Case {
    const char* name;
    const char* phrase;
    const char* listed;
  };
  const Case cases[] = {
      {"lower case finds upper", "procedure", "[DoIt]"},
      {"upper case", "PROCEDURE DOSOMETHING;", "[DoIt]"},
      {"two leading blanks only where the source has them", "  two", "[Indented]"},
      {"without the blanks both", "two leading", "[Flush] Indented"},
      {"apostrophe", "'", "[French] Quoted"},
      {"accented capital finds the small letter", "ÉCOLE", "[French]"},
      {"Greek small finds capital", "αλφα", "[Greek]"},
      {"Greek capital finds small", "ΒΉΤΑ", "[Greek]"},
      {"Japanese", "日本", "[Japanese]"},
      {"percent is plain", "0%", "[Symbols]"},
      {"underscore is plain", "a_b", "[Symbols]"},
      {"backslash and star are plain", "\\c*", "[Symbols]"},
      {"a phrase in no source", "procedures", ""},
      {"the empty phrase is in every source", "",
       "[DoIt] Flush French Greek Indented Japanese Quoted Symbols"},
  };
  TSearchForText* window = Open();
  ASSERT_NE(window, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Search(window, QString::fromUtf8(c.phrase));
    EXPECT_EQ(PageOf(window->Scripts()), c.listed);
    EXPECT_TRUE(MessageTitles().empty());
    // The phrase in use stands above the list, which says when no source holds it.
    const QString quoted = QStringLiteral("\u201C%1\u201D").arg(QString::fromUtf8(c.phrase));
    const QLabel* note = window->PhraseLabel();
    if (*c.phrase == '\0') {
      EXPECT_EQ(note->text(), QString());
    } else if (*c.listed == '\0') {
      EXPECT_EQ(note->text(), QStringLiteral("No script's source holds %1.").arg(quoted));
    } else {
      EXPECT_TRUE(
          note->text().startsWith(QStringLiteral("Scripts whose source holds %1").arg(quoted)))
          << note->text().toStdString();
    }
  }
}

TEST_F(SearchForTextTest, ResetListsEveryScriptAgainWithoutAMessage) {
  Add("one", "alpha");
  Add("two", "beta");
  TSearchForText* window = Open();
  ASSERT_NE(window, nullptr);
  Search(window, QStringLiteral("beta"));
  EXPECT_EQ(PageOf(window->Scripts()), "[two]");
  QTest::keyClick(window->List()->View(), Qt::Key_S, Qt::AltModifier);
  EXPECT_TRUE(WaitForRows(window->Scripts()));
  EXPECT_EQ(PageOf(window->Scripts()), "[one] two");
  EXPECT_EQ(window->PhraseLabel()->text(), QString()) << "no phrase in use";
  EXPECT_EQ(Globals().SearchText, "");
  EXPECT_FALSE(window->Searching());
  EXPECT_TRUE(MessageTitles().empty());
  EXPECT_EQ(QApplication::focusWidget(), window->List()->View());
}

TEST_F(SearchForTextTest, ASecondWindowOpenedEarlierTakesTheNewPhraseAtItsNextRefill) {
  Add("a", "alpha");
  Add("b", "beta");
  Add("c", "alpha beta");
  TSearchForText* earlier = Open();
  ASSERT_NE(earlier, nullptr);
  Search(earlier, QStringLiteral("beta"));
  EXPECT_EQ(PageOf(earlier->Scripts()), "[b] c");
  TSearchForText* later = Open();
  ASSERT_NE(later, nullptr);
  ASSERT_NE(later, earlier);
  Search(later, QStringLiteral("alpha"));
  EXPECT_EQ(PageOf(later->Scripts()), "[a] c");
  EXPECT_EQ(PageOf(earlier->Scripts()), "[b] c") << "no refill yet";
  // The earlier window is refilled after its form saves the highlighted script.
  Frame().MdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(earlier->parentWidget()));
  Settle();
  ASSERT_EQ(Active<TSearchForText>(), earlier);
  QTest::keyClick(earlier->List()->View(), Qt::Key_Return);
  Settle();
  auto* form = Active<TUpdateScripts>();
  ASSERT_NE(form, nullptr);
  QTest::mouseClick(form->OkButton(), Qt::LeftButton);
  Settle();
  EXPECT_TRUE(WaitForRows(earlier->Scripts()));
  EXPECT_EQ(PageOf(earlier->Scripts()), "a [c]") << "b, saved, is no longer listed: the next is";
}

TEST_F(SearchForTextTest, FormChangesAScriptAndTheSearchListsItHighlighted) {
  Add("keep", "needle one");
  Add("other", "needle two");
  Add("off", "hay");
  TSearchForText* window = Open();
  ASSERT_NE(window, nullptr);
  Search(window, QStringLiteral("needle"));
  QTest::keyClick(window->List()->View(), Qt::Key_Down);
  EXPECT_EQ(PageOf(window->Scripts()), "keep [other]");
  QTest::mouseClick(window->ChangeButton(), Qt::LeftButton);
  Settle();
  auto* form = Active<TUpdateScripts>();
  ASSERT_NE(form, nullptr);
  form->NameField()->setText(QStringLiteral("aardvark"));
  QTest::mouseClick(form->OkButton(), Qt::LeftButton);
  Settle();
  EXPECT_TRUE(WaitForRows(window->Scripts()));
  EXPECT_EQ(PageOf(window->Scripts()), "[aardvark] keep");
  // Delete asks, then the list goes on without it.
  Answer({mbYes});
  QTest::mouseClick(window->DeleteButton(), Qt::LeftButton);
  Settle();
  EXPECT_TRUE(WaitForRows(window->Scripts()));
  EXPECT_EQ(PageOf(window->Scripts()), "[keep]");
}

TEST_F(SearchForTextTest, ExportWritesTheFoundScriptAndPrintHandsItOver) {
  Add("one", "alpha");
  TScriptsRecord found;
  found.Name = "Backup";
  found.Extension = "BAT";
  found.Source = "@echo off\r\nrem alpha";
  ASSERT_TRUE(Store().AddScript(found).Ok());
  TSearchForText* window = Open();
  ASSERT_NE(window, nullptr);
  Search(window, QStringLiteral("echo"));
  ASSERT_EQ(PageOf(window->Scripts()), "[Backup]");
  QTest::keyClick(window->List()->View(), Qt::Key_X, Qt::AltModifier);
  Settle();
  EXPECT_EQ(MessageTitles(), (std::vector<std::string>{"Export Complete"}));
  EXPECT_EQ(FileBytes("Backup.BAT"), "@echo off\nrem alpha\n");
  EXPECT_FALSE(std::filesystem::exists("EXPORT")) << "no scratch file among the user's files";
  QTest::mouseClick(window->PrintButton(), Qt::LeftButton);
  Settle();
  EXPECT_EQ(Globals().NAME, "Backup");
  // The script report runs on the window's behalf; when it ends the list has the keys again.
  ASSERT_NE(window->Callee(), nullptr);
  EXPECT_EQ(window->Callee()->Procedure(), QStringLiteral("PrintScript"));
  window->Callee()->EndWith(RequestCancelled);
  Settle();
  EXPECT_EQ(QApplication::focusWidget(), window->List()->View());
}

// Sources large enough that reading all of them takes a debug build a good while: a phrase
// of two characters has no help from the text index, so every source is read. One with a
// character beyond ASCII is tested against each source upper-cased, the slowest scan, so the
// search is still reading when a test acts on it.
class SlowSearchTest : public SearchForTextTest {
protected:
  void SetUp() override {
    SearchForTextTest::SetUp();
    std::string filler;
    while (filler.size() < 20000) filler += "begin loop end; ";
    std::vector<TScriptsRecord> batch;
    for (int i = 0; i < 2500; ++i) {
      TScriptsRecord rec;
      rec.Name = "s" + std::to_string(10000 + i);
      rec.Source = filler;
      if (HoldsPhrase(i)) rec.Source += "Q!\xc3\x89!";
      batch.push_back(std::move(rec));
    }
    ASSERT_TRUE(Store().AddScripts(batch).Ok());
  }
  // Which of the scripts, in name order, hold the phrase: the first.
  [[nodiscard]] virtual bool HoldsPhrase(int i) const { return i == 0; }
  [[nodiscard]] static QString SlowPhrase() { return QString::fromUtf8("\xc3\xa9!"); }
};

TEST_F(SlowSearchTest, FoundRowsShowWhileTheSearchReadsAndTheWindowAnswers) {
  TSearchForText* window = Open();
  ASSERT_NE(window, nullptr);
  const int stoppedBefore = window->Scripts().StoppedRefills();
  StartSearch(window, SlowPhrase());
  EXPECT_TRUE(window->Scripts().Refilling());
  EXPECT_TRUE(QTest::qWaitFor([&] { return PageOf(window->Scripts()) == "[s10000]"; }, 20000));
  EXPECT_TRUE(window->Scripts().Refilling()) << "the first row shows before the last is read";
  EXPECT_TRUE(window->BusyLabel()->isVisible());
  // The rows found do not move while the rest is read.
  QTest::keyClick(window->List()->View(), Qt::Key_End);
  EXPECT_EQ(PageOf(window->Scripts()), "[s10000]");
  EXPECT_TRUE(WaitForRows(window->Scripts(), 120000));
  EXPECT_EQ(PageOf(window->Scripts()), "[s10000]");
  EXPECT_FALSE(window->BusyLabel()->isVisible());
  EXPECT_EQ(window->Scripts().StoppedRefills(), stoppedBefore) << "the search ran to its end";
}

TEST_F(SlowSearchTest, AKeyTypedWhileTheSearchRunsStopsIt) {
  TSearchForText* window = Open();
  ASSERT_NE(window, nullptr);
  const int stoppedBefore = window->Scripts().StoppedRefills();
  StartSearch(window, SlowPhrase());
  ASSERT_TRUE(window->Scripts().Refilling());
  EXPECT_TRUE(QTest::qWaitFor([&] { return PageOf(window->Scripts()) == "[s10000]"; }, 20000));
  // Alt+S, "Re&set Search", while the search is still reading.
  ASSERT_TRUE(window->Scripts().Refilling());
  QTest::keyClick(window->List()->View(), Qt::Key_S, Qt::AltModifier);
  EXPECT_TRUE(WaitForRows(window->Scripts()));
  EXPECT_EQ(window->Scripts().StoppedRefills(), stoppedBefore + 1)
      << "the search stopped instead of finishing";
  EXPECT_FALSE(window->Searching());
  EXPECT_EQ(window->Scripts().Model()->Rows().size(), window->Scripts().Model()->PageRows())
      << "every script again, a full page";
  EXPECT_EQ(window->Scripts().Model()->Highlight(), 0);
  // A new search started over a running one stops it in the same way.
  StartSearch(window, SlowPhrase());
  EXPECT_TRUE(QTest::qWaitFor([&] { return PageOf(window->Scripts()) == "[s10000]"; }, 20000));
  StartSearch(window, QStringLiteral("loop"));
  EXPECT_TRUE(WaitForRows(window->Scripts(), 120000));
  EXPECT_EQ(window->Scripts().StoppedRefills(), stoppedBefore + 2);
  EXPECT_EQ(window->Scripts().Model()->Rows().size(), window->Scripts().Model()->PageRows());
}

// The same library with the phrase in the first 40 scripts and in the last: the first pages
// are found at once, the last one only after every source between has been read.
class ScanningPagesTest : public SlowSearchTest {
protected:
  [[nodiscard]] bool HoldsPhrase(int i) const override { return i < 40 || i == 2499; }
  // "s10037 s10038 [s12499]"-like picture of the last `rows` of the 41 found.
  static std::string LastPage(std::size_t rows) {
    std::string out;
    for (std::size_t i = 0; i + 1 < rows; ++i)
      out += "s" + std::to_string(10040 - (rows - 1) + i) + " ";
    return out + "[s12499]";
  }
};

TEST_F(ScanningPagesTest, MovesThatReadManySourcesReadOnTheWorker) {
  TSearchForText* window = Open();
  ASSERT_NE(window, nullptr);
  Search(window, QStringLiteral("q!"));
  const TScriptList& scripts = window->Scripts();
  const std::size_t rows = scripts.Model()->PageRows();
  ASSERT_LT(rows, 40u);
  ASSERT_EQ(scripts.Model()->Rows().front().Name.substr(0, 6), "s10000");
  QWidget* view = window->List()->View();

  // A move inside the page reads nothing and is made at once.
  QTest::keyClick(view, Qt::Key_Down);
  EXPECT_FALSE(scripts.Refilling());
  EXPECT_EQ(scripts.Model()->Highlight(), 1);

  // The last page is found only behind 2,459 sources: the key returns at once, the list is
  // held and busy, and the page comes when the worker has read it.
  const std::string firstPage = PageOf(scripts);
  QTest::keyClick(view, Qt::Key_End);
  EXPECT_TRUE(scripts.Refilling()) << "the move is read on the worker";
  EXPECT_EQ(PageOf(scripts), firstPage);
  EXPECT_TRUE(window->BusyLabel()->isVisible());
  ASSERT_TRUE(WaitForRows(scripts, 120000));
  EXPECT_EQ(PageOf(scripts), LastPage(rows));
  EXPECT_TRUE(scripts.Model()->AtLastRow());

  // Back to the first page the same way, highlighted on its first row.
  QTest::keyClick(view, Qt::Key_Home);
  ASSERT_TRUE(WaitForRows(scripts, 120000));
  EXPECT_EQ(scripts.Model()->Highlight(), 0);
  EXPECT_EQ(PageOf(scripts).substr(0, 8), "[s10000]");

  // A reset while such a move reads stops it: every script is listed, none of the move shows.
  const int stoppedBefore = scripts.StoppedRefills();
  const int startedBefore = scripts.StartedRefills();
  QTest::keyClick(view, Qt::Key_End);
  ASSERT_TRUE(scripts.Refilling());
  // Only a read the worker has begun can be stopped; one still waiting is dropped unrun.
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return scripts.StartedRefills() == startedBefore + 1; }, 20000));
  QTest::keyClick(view, Qt::Key_S, Qt::AltModifier);
  ASSERT_TRUE(WaitForRows(scripts));
  // The worker counts the stopped read when it has let go of it, a moment after.
  EXPECT_TRUE(
      QTest::qWaitFor([&] { return scripts.StoppedRefills() == stoppedBefore + 1; }, 20000));
  EXPECT_FALSE(window->Searching());
  EXPECT_EQ(scripts.Model()->Rows().size(), rows);
  EXPECT_EQ(PageOf(scripts).substr(0, 8), "[s10000]");
}

}  // namespace

}  // namespace zyn::test
