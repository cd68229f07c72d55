// The main window's dialogs: Find, Replace and F3 across documents, Go to line, Tab Size,
// Wrap at Column, the Font dialog, printing, the About box and the keyboard commands.
#include "MainFormFixture.h"
#include "dialogs/DialogTestSupport.h"
#include "editor/app/dialogs/EditorPrinter.h"
#include "editor/app/dialogs/FixedFontDialog.h"
#include "editor/app/dialogs/KeybCmd.h"
#include "editor/app/dialogs/SearchDialogs.h"
#include "editor/engine/ZynExceptions.h"
#include "editor/widget/QtFixedFamilies.h"

#include <QCheckBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QPrintDialog>
#include <QProcess>
#include <QPushButton>
#include <QToolButton>

using namespace zyn;
using namespace zyn::test;

namespace {

// Gives the selection as "line:column-line:column", counted from 1, with the end column one past
// the last selected character: "abc" at the end of "one abc" is "1:5-1:8". Without a selection the
// result is "none".
std::string Selected(const TQtTextFileEditor& editor) {
  std::int32_t l1 = 0, c1 = 0, l2 = 0, c2 = 0;
  if (!editor.Editor().GetSelection(l1, c1, l2, c2)) return "none";
  return std::to_string(l1) + ":" + std::to_string(c1) + "-" + std::to_string(l2) + ":" +
         std::to_string(c2);
}

// An input box answered with a text, a message box after it with OK.
std::function<int(QDialog&)> Type(std::string text) {
  return [text](QDialog& dialog) {
    if (qobject_cast<QMessageBox*>(&dialog)) return static_cast<int>(QMessageBox::Ok);
    dynamic_cast<QInputDialog&>(dialog).setTextValue(QString::fromStdString(text));
    return static_cast<int>(QDialog::Accepted);
  };
}

class MainFormDialogsTest : public MainFormTest {};

TEST_F(MainFormDialogsTest, FindThenF3InAnotherDocument) {
  Make();
  TQtTextFileEditor& first = NewDocument("one abc");
  TQtTextFileEditor& second = NewDocument("xyz\nABC abc");
  // The item's enabled state is brought up to date when the menu is about to show, so the signal
  // is sent before each check of it.
  emit form->Menu("Search")->aboutToShow();
  EXPECT_FALSE(form->MenuAction("Find next")->isEnabled()) << "nothing searched yet";

  // Documents() lists the windows in the order they were made, so front() is the first document.
  // The second one was created last and is active until this line.
  form->MdiArea()->setActiveSubWindow(form->FrameOf(*form->Documents().front()));
  ASSERT_TRUE(Choose("Find"));
  TFindDialog& find = form->SearchDialogs().FindDialog();
  ASSERT_TRUE(find.isVisible());
  TypeInto(find.FindEdit(), "abc");
  QTest::mouseClick(find.FindNextButton(), Qt::LeftButton);
  EXPECT_EQ(Selected(first), "1:5-1:8");
  EXPECT_EQ(form->SearchText, "abc");
  emit form->Menu("Search")->aboutToShow();
  EXPECT_TRUE(form->MenuAction("Find next")->isEnabled());

  form->MdiArea()->setActiveSubWindow(form->FrameOf(*form->Documents().back()));
  second.setFocus();
  Settle();
  // F3 takes its text from the form, not from the document, so the search made in the first window
  // goes on here from the caret at 1:1. It meets "ABC" at 2:1 and then "abc" at 2:5.
  QTest::keyClick(&second, Qt::Key_F3);
  EXPECT_EQ(Selected(second), "2:1-2:4") << "any case, as the search in the first document";
  QTest::keyClick(&second, Qt::Key_F3);
  EXPECT_EQ(Selected(second), "2:5-2:8");
  // The search does not wrap round to the top: the match at 2:1 is still there, yet the third F3
  // reports that nothing was found.
  QTest::keyClick(&second, Qt::Key_F3);
  ASSERT_EQ(dialogs.size(), 1u);
  EXPECT_EQ(dialogs[0].title, "Information");
  EXPECT_EQ(dialogs[0].text, "Search string 'abc' not found");
  EXPECT_TRUE(errors.empty());
}

// Return in the Find dialog finds the next match each time and never reaches the document;
// Find opens again with its text ready to be typed over.
TEST_F(MainFormDialogsTest, ReturnInTheFindDialogFindsAgainAndNeverTypesInTheDocument) {
  Make();
  TQtTextFileEditor& editor = NewDocument("abc one abc two");
  QTest::keyClick(&editor, Qt::Key_F, Qt::ControlModifier);
  TFindDialog& find = form->SearchDialogs().FindDialog();
  ASSERT_TRUE(find.isVisible());
  EXPECT_EQ(find.focusWidget(), find.FindEdit());
  QTest::keyClicks(find.FindEdit(), "abc");
  QTest::keyClick(find.FindEdit(), Qt::Key_Return);
  EXPECT_EQ(Selected(editor), "1:1-1:4");
  ASSERT_TRUE(find.isVisible()) << "the dialog stays for the next Return";
  QTest::keyClick(find.FindEdit(), Qt::Key_Return);
  EXPECT_EQ(Selected(editor), "1:9-1:12");
  QTest::keyClick(find.FindEdit(), Qt::Key_Return);
  ASSERT_EQ(dialogs.size(), 1u);
  EXPECT_EQ(dialogs[0].text, "Search string 'abc' not found");
  EXPECT_EQ(TextOf(editor), "abc one abc two");

  // Find Next clicked takes the focus to the button; Find again brings it back to the text,
  // all of it selected, so that typing replaces it.
  QTest::mouseClick(find.FindNextButton(), Qt::LeftButton);
  QTest::keyClick(find.FindNextButton(), Qt::Key_Escape);
  ASSERT_FALSE(find.isVisible());
  form->activateWindow();
  editor.setFocus();
  QTest::keyClick(&editor, Qt::Key_F, Qt::ControlModifier);
  ASSERT_TRUE(find.isVisible());
  EXPECT_EQ(find.focusWidget(), find.FindEdit());
  EXPECT_EQ(find.FindEdit()->selectedText(), "abc");

  // With nothing to look for, Return still stays in the dialog.
  QTest::keyClick(find.FindEdit(), Qt::Key_Delete);
  ASSERT_FALSE(find.FindNextButton()->isEnabled());
  for (const Qt::KeyboardModifiers modifiers :
       {Qt::KeyboardModifiers(), Qt::KeyboardModifiers(Qt::ShiftModifier),
        Qt::KeyboardModifiers(Qt::ControlModifier)})
    QTest::keyClick(find.FindEdit(), Qt::Key_Return, modifiers);
  Settle();
  EXPECT_EQ(TextOf(editor), "abc one abc two");
  EXPECT_TRUE(find.isVisible());
  EXPECT_TRUE(errors.empty());
}

TEST_F(MainFormDialogsTest, ReplaceDialogSearchesAndF3RepeatsIt) {
  Make();
  TQtTextFileEditor& editor = NewDocument("Word word cat cats");
  ASSERT_TRUE(Choose("Replace"));
  TReplaceDialog& replace = form->SearchDialogs().ReplaceDialog();
  TypeInto(replace.FindEdit(), "word");
  // With case matched, "Word" at column 1 is passed over and the hit is "word" at columns 6 to 10.
  // The form must then hold sfMatchCase and no other option.
  Tick(replace.MatchCaseBox());
  QTest::mouseClick(replace.FindNextButton(), Qt::LeftButton);
  EXPECT_EQ(Selected(editor), "1:6-1:10");
  EXPECT_EQ(form->SearchOptions, sfMatchCase);
  EXPECT_EQ(form->SearchText, "word");

  TypeInto(replace.FindEdit(), "cat");
  TypeInto(replace.ReplaceEdit(), "dog");
  // Whole words keep "cats" as it is, because the "cat" in it is followed by a letter. Match Case
  // is still ticked from the search above.
  Tick(replace.WholeWordBox());
  QTest::mouseClick(replace.ReplaceAllButton(), Qt::LeftButton);
  EXPECT_EQ(TextOf(editor), "Word word dog cats");
  EXPECT_TRUE(dialogs.empty());
}

TEST_F(MainFormDialogsTest, GoToLineTellsWhatItCannotUse) {
  Make();
  TQtTextFileEditor& editor = NewDocument("a\nb\nc");
  struct Case {
    const char* typed;
    std::int32_t line;
    const char* message;  // the box after the input box, or null
  };
  const Case cases[] = {
      {"0", 1, "There is no line 0: the text has lines 1 to 3."},
      {"4", 1, "There is no line 4: the text has lines 1 to 3."},
      {"two", 1, "\"two\" is not a line number: enter a number from 1 to 3."},
      {"3", 3, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    editor.Editor().MoveCaretTo(1, 1, smCollapse);
    answer = Type(c.typed);
    dialogs.clear();
    editor.setFocus();
    QTest::keyClick(&editor, Qt::Key_G, Qt::ControlModifier);
    std::int32_t col = 0;
    EXPECT_EQ(editor.Editor().GetCaretPosition(col), c.line);
    EXPECT_EQ(col, 1);
    ASSERT_EQ(dialogs.size(), c.message ? 2u : 1u);
    EXPECT_EQ(dialogs[0].title, "Go to Line Number");
    if (c.message) {
      EXPECT_EQ(dialogs[1].text, c.message);
    }
  }
  EXPECT_TRUE(errors.empty());
}

// With word wrap on, a long line takes several rows of the screen; the number typed is still
// the line of the file, as a compiler or grep gives it.
TEST_F(MainFormDialogsTest, GoToLineCountsTheFilesLinesNotTheWrappedRows) {
  Make();
  ASSERT_TRUE(form->WordWrapChecked());
  std::string text = "first\n";
  for (int i = 0; i < 60; ++i) text += "word ";
  text += "\nthird\nfourth";
  TQtTextFileEditor& editor = NewDocument(text.c_str());
  ASSERT_GT(editor.Editor().LineCount(), 5) << "the second line wraps";
  for (const std::int32_t line : {3, 4, 2, 1}) {
    SCOPED_TRACE(line);
    answer = Type(std::to_string(line));
    editor.setFocus();
    QTest::keyClick(&editor, Qt::Key_G, Qt::ControlModifier);
    EXPECT_EQ(editor.Editor().CaretParaPos(), (TParaPos{line, 1}));
  }
  dialogs.clear();
  answer = Type("5");
  QTest::keyClick(&editor, Qt::Key_G, Qt::ControlModifier);
  ASSERT_EQ(dialogs.size(), 2u) << "the text has four lines, however many rows they take";
  EXPECT_EQ(dialogs[1].text, "There is no line 5: the text has lines 1 to 4.");
  EXPECT_EQ(editor.Editor().CaretParaPos(), (TParaPos{1, 1}));
}

TEST_F(MainFormDialogsTest, TabSizeAndWrapColumnReachEveryEditor) {
  Make();
  // A column counts once the lines no longer break at the window's width.
  ASSERT_TRUE(Choose("Wrap to Window"));
  NewDocument("x");
  NewDocument("y");
  struct Case {
    const char* item;
    const char* typed;
    std::int32_t option;
    int tabSize, wrapColumn;  // of every editor after
  };
  const Case cases[] = {
      {"Tab Size", "0", 0, 3, 75},       // an editor ignores 0
      {"Tab Size", "260", 260, 4, 75},   // and takes the low 8 bits
      {"Tab Size", "many", 260, 4, 75},  // not a number: nothing changes
      {"Wrap at Column", "40", 40, 4, 40},
      {"Wrap at Column", "0", 0, 4, 40},  // below 1: the editors keep theirs
      {"Wrap at Column", "", 0, 4, 40},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.item) + " " + c.typed);
    answer = Type(c.typed);
    ASSERT_TRUE(Choose(c.item));
    EXPECT_EQ(std::string(c.item) == "Tab Size" ? form->OptTabSize : form->OptWrapColumn, c.option);
    for (TChildWindow* d : form->Documents()) {
      EXPECT_EQ(d->Editor1().Editor().TabSize(), c.tabSize);
      EXPECT_EQ(d->Editor1().Editor().WrapColumn(), c.wrapColumn);
    }
  }
}

TEST_F(MainFormDialogsTest, TheFontDialogsChoiceReachesEveryEditorAndARefusedOneChangesNothing) {
  // The families of this system, as the program takes them at start.
  LoadQtFixedFontFamilies();
  Make();
  NewDocument("x");
  NewDocument("y");
  // This is a copy, so the comparison after the refused choice is made against the font as it was,
  // not against the editor's current one.
  const TZynFont before = Active().Editor1().Editor().FixedFont().Font();
  answer = [](QDialog& dialog) {
    auto& font = dynamic_cast<TFixedFontDialog&>(dialog);
    font.FamilyEdit()->setText("DejaVu Sans");
    return static_cast<int>(QDialog::Accepted);
  };
  // DejaVu Sans is proportional and is refused with an exception. The method is called directly
  // instead of through the menu, so the exception comes straight to EXPECT_THROW.
  EXPECT_THROW(form->OptionsFont(), EInvalidFixedFont);
  EXPECT_FALSE(form->FontChosen);
  EXPECT_EQ(Active().Editor1().Editor().FixedFont().Font(), before);

  // The second choice names a fixed-width family, which must be installed on the system for the
  // test to pass.
  answer = [](QDialog& dialog) {
    auto& font = dynamic_cast<TFixedFontDialog&>(dialog);
    font.FamilyEdit()->setText("DejaVu Sans Mono");
    font.SizeEdit()->setText("14");
    return static_cast<int>(QDialog::Accepted);
  };
  ASSERT_TRUE(Choose("Font"));
  EXPECT_TRUE(form->FontChosen);
  for (TChildWindow* d : form->Documents()) {
    EXPECT_EQ(d->Editor1().Editor().FixedFont().Name(), "DejaVu Sans Mono");
    EXPECT_EQ(d->Editor1().Editor().FixedFont().Size(), 14);
  }
  form->FileNew();
  EXPECT_EQ(Active().Editor1().Editor().FixedFont().Size(), 14) << "and every new editor";
}

TEST_F(MainFormDialogsTest, PrintOffersSelectionOnlyWithOneAndPrintsTheChosenRange) {
  Make();
  TQtTextFileEditor& editor = NewDocument("first line\nsecond line");
  const QString pdf = QString::fromStdString(dir / "out.pdf");
  // This starts as true so that the first check can succeed only if the dialog ran and cleared it.
  bool offeredSelection = true;
  QPrinter::PrintRange range = QPrinter::AllPages;
  // The captures are by reference, so changing range later alters what the same answer does at the
  // next print. Output goes to a PDF file, and no real printer is needed.
  answer = [&](QDialog& dialog) {
    auto& print = dynamic_cast<QPrintDialog&>(dialog);
    offeredSelection = print.testOption(QAbstractPrintDialog::PrintSelection);
    print.printer()->setOutputFormat(QPrinter::PdfFormat);
    print.printer()->setOutputFileName(pdf);
    print.printer()->setPrintRange(range);
    return static_cast<int>(QDialog::Accepted);
  };
  // Reads the printed text back with the pdftotext program, which must be on the path; without it
  // the result is empty and the comparisons fail. Trimming removes the line and page ends that the
  // tool puts after the text.
  const auto printed = [&] {
    QProcess text;
    text.start("pdftotext", {"-raw", pdf, "-"});
    text.waitForFinished();
    return QString::fromUtf8(text.readAllStandardOutput()).trimmed().toStdString();
  };
  ASSERT_TRUE(Choose("Print"));
  EXPECT_FALSE(offeredSelection);
  EXPECT_EQ(printed(), "first line\nsecond line");

  // "first " fills columns 1 to 6, so column 7 is the start of "line". On the second line column 7
  // is just past "second", and the end is not included, which gives "line" and "second".
  editor.Editor().SetSelection(1, 7, 2, 7, ceAtEnd);
  range = QPrinter::Selection;
  QTest::mouseClick(form->SpeedButton(sbPrint), Qt::LeftButton);
  EXPECT_TRUE(offeredSelection);
  EXPECT_EQ(printed(), "line\nsecond");
  EXPECT_TRUE(errors.empty());
}

// The About box goes through the recorded dialogs like the others. The key command window is
// instead shown beside the main window, which has to stay usable while it is open.
TEST_F(MainFormDialogsTest, AboutBoxAndKeyCommands) {
  Make();
  ASSERT_TRUE(Choose("About"));
  ASSERT_EQ(dialogs.size(), 1u);
  EXPECT_EQ(dialogs[0].title, "About Zyn Edit");
  QTest::mouseClick(form->SpeedButton(sbKeyHelp), Qt::LeftButton);
  EXPECT_TRUE(form->KeyCommandWindow().isVisible());
  EXPECT_FALSE(form->KeyCommandWindow().isModal());
  EXPECT_TRUE(form->isEnabled()) << "the main window goes on";
}

}  // namespace
