// ZynEdit keeps the encoding a file was read in, through the real windows and keys: what is
// typed into a Windows-1252 file is written in Windows-1252, Find finds its letters beyond
// ASCII, and a UTF-8 byte order mark stays first in the file without being part of the text.
#include "editor/app/EncodingMenu.h"
#include "tests/editor/app/MainFormFixture.h"
#include "tests/support/TextCorpus.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

namespace {

using namespace zyn;
using namespace zyn::test;
using namespace std::string_literals;

class DocumentEncodingTest : public MainFormTest {
protected:
  // The frame, with a document of the file leaf holding bytes, focused.
  TQtTextFileEditor& OpenFile(const std::string& leaf, const std::string& bytes) {
    WriteFile(dir / leaf, bytes);
    Make();
    form->OpenOrShow({QString::fromStdString(dir / leaf)});
    TQtTextFileEditor& editor = Active().Editor1();
    editor.setFocus();
    return editor;
  }
};

// The file read as Windows-1252 by the system's iconv, as UTF-8; nullopt when iconv refuses it.
std::optional<std::string> Iconv1252(const std::string& path, const std::string& out) {
  const char* argv[] = {"iconv", "-f",        "WINDOWS-1252", "-t",   "UTF-8",
                        "-o",    out.c_str(), path.c_str(),   nullptr};
  pid_t pid = 0;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  const int error =
      posix_spawnp(&pid, "iconv", &actions, nullptr, const_cast<char**>(argv), environ);
  posix_spawn_file_actions_destroy(&actions);
  EXPECT_EQ(error, 0) << "iconv cannot be started";
  if (error != 0) return std::nullopt;
  int status = 0;
  waitpid(pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  return ReadFile(out);
}

// Keys of a European keyboard: each press carries its character as the text (Qt has no name
// for the euro key, whose code is its character's).
void TypeKeys(QWidget* w, const std::vector<std::pair<int, const char*>>& keys) {
  for (const auto& [key, text] : keys) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString::fromUtf8(text));
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString::fromUtf8(text));
    QApplication::sendEvent(w, &release);
  }
}

// U+00E9 U+20AC U+00FC U+00C6, and what they are in Windows-1252 and in UTF-8.
const std::vector<std::pair<int, const char*>> EuropeanKeys = {{Qt::Key_Eacute, "\xC3\xA9"},
                                                               {0x20AC, "\xE2\x82\xAC"},
                                                               {Qt::Key_Udiaeresis, "\xC3\xBC"},
                                                               {Qt::Key_AE, "\xC3\x86"}};
const std::string EuropeanIn1252 = "\xE9\x80\xFC\xC6";
const std::string EuropeanInUtf8 = "\xC3\xA9\xE2\x82\xAC\xC3\xBC\xC3\x86";

// What an input method hands over for a character no key has.
void Commit(QWidget* w, const char* text) {
  QInputMethodEvent commit;
  commit.setCommitString(QString::fromUtf8(text));
  QApplication::sendEvent(w, &commit);
}

TEST_F(DocumentEncodingTest, TextTypedIntoAWindows1252FileIsSavedInWindows1252) {
  const std::string name = dir / "latin1.txt";
  TQtTextFileEditor& editor = OpenFile("latin1.txt", "caf\xE9\n");
  QTest::keyClick(&editor, Qt::Key_End);
  TypeKeys(&editor, EuropeanKeys);
  // A character Windows-1252 has no byte for is refused with its error, and nothing of it
  // reaches the file.
  std::vector<std::uint16_t> refused;
  editor.Editor().OnError = [&refused](TZynCustomEditor&, std::uint16_t& code) {
    refused.push_back(code);
  };
  Commit(&editor, "\xE6\x97\xA5");
  EXPECT_EQ(refused.size(), 1u);
  form->FileSave();
  EXPECT_TRUE(errors.empty());
  EXPECT_EQ(ReadFile(name), "caf\xE9" + EuropeanIn1252 + "\n");
  Settle();
  EXPECT_EQ(Panel(spDecoding), "Windows-1252");
}

TEST_F(DocumentEncodingTest, FindComparesCharactersInAWindows1252File) {
  TZynCustomEditor& e = OpenFile("latin1.txt",
                                 "x \xE9"
                                 "cole\n")
                            .Editor();
  struct Case {
    const char* find;
    TSearchFlags flags;
  };
  const Case cases[] = {{"\xC3\xA9"
                         "cole",
                         sfMatchCase},
                        {"\xC3\xA9"
                         "cole",
                         0},
                        {"\xC3\x89"
                         "COLE",
                         0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.find);
    e.MoveCaretTo(1, 1, smCollapse);
    ASSERT_TRUE(e.Search(c.find, c.flags));
    std::int32_t line1 = 0, col1 = 0, line2 = 0, col2 = 0;
    ASSERT_TRUE(e.GetSelection(line1, col1, line2, col2));
    EXPECT_EQ(std::vector<std::int32_t>({line1, col1, line2, col2}),
              std::vector<std::int32_t>({1, 3, 1, 8}));
  }
  EXPECT_FALSE(
      e.Search("\xC3\x89"
               "COLE",
               sfMatchCase));
}

TEST_F(DocumentEncodingTest, AByteOrderMarkIsNeverTextAndStaysFirst) {
  const std::string name = dir / "bom.txt";
  TQtTextFileEditor& editor = OpenFile("bom.txt",
                                       "\xEF\xBB\xBF"
                                       "ab\ncd\n");
  Settle();
  EXPECT_EQ(TextOf(editor), "ab\ncd\n");
  EXPECT_EQ(Panel(spDecoding), "UTF-8 BOM");
  EXPECT_EQ(Panel(spSize), "Size: 9");
  QTest::keyClick(&editor, Qt::Key_Down);
  QTest::keyClick(&editor, Qt::Key_Home, Qt::ControlModifier);
  QTest::keyClicks(&editor, "x");
  Settle();
  EXPECT_EQ(Panel(spPosition), "Pos: 1:2");
  form->FileSave();
  EXPECT_TRUE(errors.empty());
  EXPECT_EQ(ReadFile(name),
            "\xEF\xBB\xBF"
            "xab\ncd\n");
}

// The Windows-1252 files of the round-trip corpus, each edited with text beyond ASCII at its
// end and saved: every byte read comes back, the new text is in Windows-1252, and iconv reads
// the result as Windows-1252 wherever it read the original.
TEST_F(DocumentEncodingTest, TheWindows1252CorpusEditedAndSavedStaysWindows1252) {
  const TTextCorpus corpus = TextCorpus(dir.Path());
  Make();
  int edited = 0;
  int readByIconv = 0;
  for (const std::string& file : corpus.Files) {
    SCOPED_TRACE(file);
    const std::string original = CorpusBytes(file);
    const ScratchDir sub("copy");
    const std::string copy = sub / std::filesystem::path(file).filename().string();
    WriteFile(copy, original);
    form->OpenOrShow({QString::fromStdString(copy)});
    ASSERT_EQ(form->Documents().size(), 1u);
    if (Active().Decoding() == QStringLiteral("Windows-1252")) {
      ++edited;
      TQtTextFileEditor& editor = Active().Editor1();
      editor.setFocus();
      QTest::keyClick(&editor, Qt::Key_End, Qt::ControlModifier);
      TypeKeys(&editor, EuropeanKeys);
      form->FileSave();
      const std::string lineEnd = original.find("\r\n") == std::string::npos ? "\n" : "\r\n";
      EXPECT_TRUE(ReadFile(copy) == original + EuropeanIn1252 + lineEnd)
          << "the saved file is not the original and the typed text in Windows-1252";
      if (const std::optional<std::string> before = Iconv1252(file, sub / "before.utf8")) {
        ++readByIconv;
        const std::optional<std::string> after = Iconv1252(copy, sub / "after.utf8");
        ASSERT_TRUE(after.has_value()) << "iconv refuses the saved file";
        EXPECT_TRUE(*after == *before + EuropeanInUtf8 + lineEnd);
      }
    }
    form->MdiArea()->closeAllSubWindows();
  }
  EXPECT_GT(edited, 5);
  EXPECT_GT(readByIconv, 5);
  EXPECT_TRUE(errors.empty());
  std::printf("Windows-1252 corpus: %d files edited, %d of them read by iconv\n", edited,
              readByIconv);
}

// The item of the encoding panel's menu, in its submenu for reading again or for saving.
QAction* EncodingItem(TMainForm& form, bool reopen, const char* caption) {
  TEncodingMenu& menu = form.EncodingMenu();
  menu.UpdateItems();
  for (QAction* item : (reopen ? menu.ReopenMenu() : menu.SaveMenu())->actions())
    if (item->text() == QString::fromLatin1(caption)) return item;
  ADD_FAILURE() << caption;
  return nullptr;
}

TEST_F(DocumentEncodingTest, TheEncodingPanelReadsTheFileAgainInAnotherEncoding) {
  const std::string name = dir / "latin1.txt";
  TQtTextFileEditor& editor = OpenFile("latin1.txt", "caf\xE9\n");
  QTest::mouseClick(form->StatusPanel(spDecoding), Qt::LeftButton);
  EXPECT_TRUE(form->EncodingMenu().isVisible());
  form->EncodingMenu().hide();
  EXPECT_TRUE(EncodingItem(*form, true, "Windows-1252")->isChecked());

  // Reading again loses the changes: asked first, and No keeps them.
  QTest::keyClicks(&editor, "x");
  EncodingItem(*form, true, "ISO-8859-1")->trigger();
  ASSERT_EQ(dialogs.size(), 1u);
  EXPECT_NE(dialogs[0].text.find("the changes made to it are lost"), std::string::npos);
  EXPECT_EQ(TextOf(editor), "xcaf\xE9\n");
  answer = Answer(QMessageBox::Yes);
  Active().ToggleSplit();
  EncodingItem(*form, true, "ISO-8859-1")->trigger();
  Settle();
  EXPECT_EQ(Panel(spDecoding), "ISO-8859-1");
  EXPECT_EQ(TextOf(editor), "caf\xC3\xA9\n");
  EXPECT_EQ(TextOf(*Active().SecondEditor()), TextOf(editor)) << "both panes show the text";
  Active().ToggleSplit();
  EXPECT_FALSE(editor.Editor().Modified());

  // Bytes that are not text in the encoding chosen are said so, and nothing changes.
  for (const char* caption : {"UTF-8", "UTF-16"}) {
    SCOPED_TRACE(caption);
    errors.clear();
    EncodingItem(*form, true, caption)->trigger();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Its bytes are not UTF-"), std::string::npos) << errors[0];
    Settle();
    EXPECT_EQ(Panel(spDecoding), "ISO-8859-1");
    EXPECT_EQ(TextOf(editor), "caf\xC3\xA9\n");
  }

  // Read as ISO-8859-1, the text takes its characters only and is written in it.
  std::vector<std::uint16_t> refused;
  editor.Editor().OnError = [&refused](TZynCustomEditor&, std::uint16_t& code) {
    refused.push_back(code);
  };
  QTest::keyClick(&editor, Qt::Key_Home, Qt::ControlModifier);
  TypeKeys(&editor, EuropeanKeys);
  EXPECT_EQ(refused, std::vector<std::uint16_t>{oeNotInEncoding}) << "the euro sign";
  form->FileSave();
  EXPECT_EQ(ReadFile(name),
            "\xE9\xFC\xC6"
            "caf\xE9\n");
}

TEST_F(DocumentEncodingTest, TheEncodingPanelSavesInAnotherEncoding) {
  const std::string name = dir / "latin1.txt";
  TQtTextFileEditor& editor = OpenFile("latin1.txt", "caf\xE9\n");
  EncodingItem(*form, false, "UTF-8")->trigger();
  Settle();
  EXPECT_EQ(ReadFile(name), "caf\xC3\xA9\n");
  EXPECT_EQ(Panel(spDecoding), "UTF-8");
  // Now a UTF-8 text, it takes every character.
  QTest::keyClick(&editor, Qt::Key_End);
  Commit(&editor, "\xE6\x97\xA5");
  form->FileSave();
  EXPECT_EQ(ReadFile(name), "caf\xC3\xA9\xE6\x97\xA5\n");

  // A character the encoding chosen cannot hold is said so before anything is written.
  EncodingItem(*form, false, "Windows-1252")->trigger();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("U+65E5"), std::string::npos) << errors[0];
  EXPECT_EQ(ReadFile(name), "caf\xC3\xA9\xE6\x97\xA5\n");
  Settle();
  EXPECT_EQ(Panel(spDecoding), "UTF-8");

  EncodingItem(*form, false, "UTF-16")->trigger();
  Settle();
  EXPECT_EQ(ReadFile(name),
            "\xFF\xFE"
            "c\0a\0f\0\xE9\0\xE5\x65\n\0"s);
  EXPECT_EQ(Panel(spDecoding), "UTF-16LE BOM");
  EXPECT_EQ(Panel(spSize), "Size: 14");
  EXPECT_TRUE(errors.size() == 1u);
}

// An untitled text has no file to read again; it is saved in an encoding under a new name.
TEST_F(DocumentEncodingTest, AnUntitledTextHasNothingToReadAgain) {
  Make();
  TQtTextFileEditor& editor = NewDocument("caf");
  QTest::keyClick(&editor, Qt::Key_End);
  TypeKeys(&editor, {{Qt::Key_Eacute, "\xC3\xA9"}});
  EXPECT_FALSE(EncodingItem(*form, true, "UTF-8")->isEnabled());
  EXPECT_TRUE(EncodingItem(*form, false, "Windows-1252")->isEnabled());
  const std::string name = dir / "new.txt";
  answer = ChooseFiles({name});
  EncodingItem(*form, false, "Windows-1252")->trigger();
  EXPECT_EQ(ReadFile(name), "caf\xE9\n");
  Settle();
  EXPECT_EQ(Panel(spDecoding), "Windows-1252");
}

// A file changed by another program is read again in the encoding the user chose for it, and
// both panes of a split window show what was read.
TEST_F(DocumentEncodingTest, AFileChangedOnDiskIsReadAgainInTheChosenEncoding) {
  const std::string name = dir / "utf16.txt";
  // Without its mark, UTF-16 reads as bytes, zero bytes among them, until the user says.
  OpenFile("utf16.txt", "a\0\n\0"s);
  EXPECT_TRUE(Active().IsReadOnly()) << "UTF-16 read as bytes holds zero bytes";
  EncodingItem(*form, true, "UTF-16")->trigger();
  Settle();
  EXPECT_EQ(Panel(spDecoding), "UTF-16LE");
  EXPECT_FALSE(Active().IsReadOnly());
  Active().ToggleSplit();
  WriteFile(dir / "other.tmp", "b\0\xE9\0\n\0"s);
  std::filesystem::rename(dir / "other.tmp", name);
  Active().CheckFileOnDisk();
  Settle();
  EXPECT_TRUE(errors.empty());
  EXPECT_EQ(TextOf(Active().Editor1()), "b\xC3\xA9\n");
  EXPECT_EQ(TextOf(*Active().SecondEditor()), "b\xC3\xA9\n");
  EXPECT_EQ(Panel(spDecoding), "UTF-16LE");
}

}  // namespace

namespace {

// The keys of the real menus: Alt+F, then a letter, then arrows and Return in the popups.
void MenuKey(QWidget& form, Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
  QWidget* target = QApplication::activePopupWidget();
  QTest::keyClick(target ? target : &form, key, modifiers);
  QCoreApplication::processEvents();
}

// The encoding panel's menus are also in the File menu, so that a keyboard reaches them.
TEST_F(DocumentEncodingTest, TheEncodingMenusAreReachedFromTheKeyboard) {
  TQtTextFileEditor& editor = OpenFile("latin1.txt", "caf\xE9\n");
  MenuKey(*form, Qt::Key_F, Qt::AltModifier);
  MenuKey(*form, Qt::Key_E);  // Reopen with Encoding
  MenuKey(*form, Qt::Key_Down);
  MenuKey(*form, Qt::Key_Down);  // UTF-8, Windows-1252, ISO-8859-1
  MenuKey(*form, Qt::Key_Return);
  Settle();
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
  EXPECT_EQ(Panel(spDecoding), "ISO-8859-1");
  EXPECT_EQ(TextOf(editor), "caf\xC3\xA9\n");

  MenuKey(*form, Qt::Key_F, Qt::AltModifier);
  MenuKey(*form, Qt::Key_D);  // Save with Encoding, UTF-8 first
  MenuKey(*form, Qt::Key_Return);
  Settle();
  EXPECT_EQ(ReadFile(dir / "latin1.txt"), "caf\xC3\xA9\n");
  EXPECT_EQ(Panel(spDecoding), "UTF-8");
}

}  // namespace
