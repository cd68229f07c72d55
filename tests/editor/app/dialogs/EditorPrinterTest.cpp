// Printing to PDF, read back with pdftotext and pdfinfo: what each page holds and where.
#include "DialogTestSupport.h"
#include "editor/app/dialogs/EditorPrinter.h"
#include "editor/engine/CustomEditor.h"
#include "tests/support/PageInk.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPalette>
#include <QPrintDialog>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

using namespace zyn;
using namespace zyn::test;

namespace {

// Prints editor text to a PDF in a temporary folder and checks the result with outside tools:
// pdftotext for text and word boxes, pdfinfo for the page count, pdftoppm for an image whose
// pixels are counted. A fixture holds the printer, the editor and the folder, and each print goes
// through it with this one font, whose fixed character width lets columns be computed. The last
// tests print nothing and look at what the print dialog offers instead.
const TZynFont printFont("DejaVu Sans Mono", 10);

// Waits up to 60 seconds. A tool that is missing, too slow or ends with an error is recorded as a
// failure of the running test and gives an empty string, so callers carry on with no output.
QString Run(const QString& program, const QStringList& args) {
  QProcess process;
  process.start(program, args);
  if (!process.waitForFinished(60000) || process.exitCode() != 0) {
    ADD_FAILURE() << program.toStdString()
                  << " failed (poppler-utils is installed by tools/setup): "
                  << process.readAllStandardError().toStdString();
    return {};
  }
  return QString::fromUtf8(process.readAllStandardOutput());
}

int PageCount(const QString& pdf) {
  // The multiline option lets ^ match at the start of each line, as the page count stands in the
  // middle of the output. Without a match the captured text is empty and the count becomes 0.
  const QRegularExpression pages(QStringLiteral("^Pages:\\s+(\\d+)"),
                                 QRegularExpression::MultilineOption);
  return pages.match(Run("pdfinfo", {pdf})).captured(1).toInt();
}

// The text of the file (or of one page), its lines without the page breaks' form feeds.
QStringList TextLines(const QString& pdf, int page = 0) {
  // A page of 0 stands for the whole file. Otherwise -f and -l, the first and last page, are given
  // the same number.
  QStringList args{"-raw", "-nopgbrk"};
  if (page > 0) args << "-f" << QString::number(page) << "-l" << QString::number(page);
  QStringList lines = Run("pdftotext", args << pdf << "-").split('\n');
  // The newline that ends the output leaves one empty piece after the split. Only that one is
  // dropped, so blank lines before it still count.
  if (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast();
  return lines;
}

// Coordinates are in points from the top left of the page, so a smaller YMin means higher up.
struct TWord {
  QString Text;
  double XMin = 0;
  double YMin = 0;
  double XMax = 0;
};

// Every word with its box.
std::vector<TWord> Words(const QString& pdf) {
  const QString html = Run("pdftotext", {"-bbox", pdf, "-"});
  const QRegularExpression word(
      QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" "
                     "yMax=\"[\\d.]+\">([^<]*)</word>"));
  std::vector<TWord> words;
  // The text is the fourth group in the pattern but the first member of the struct, hence the
  // order of the captures.
  for (auto it = word.globalMatch(html); it.hasNext();) {
    const auto m = it.next();
    words.push_back({m.captured(4), m.captured(1).toDouble(), m.captured(2).toDouble(),
                     m.captured(3).toDouble()});
  }
  return words;
}

// The order of the members matters: pdf is built from dir, and dir, being first, is destroyed
// last, so the folder is removed only after the printer is gone.
struct TPrintFixture {
  QTemporaryDir dir;
  QPrinter printer{QPrinter::HighResolution};
  TZynCustomEditor editor;
  QString pdf = dir.filePath("out.pdf");

  explicit TPrintFixture(std::string_view text) {
    TestApplication();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    printer.setPageSize(QPageSize(QPageSize::A4));
    EXPECT_EQ(editor.InsertTextAtCaret(text), 0);
  }
  int Print(TPrintRange range, bool coloured = false) {
    return PrintEditorText(printer, editor, range, printFont, coloured);
  }
};

// The first page rendered at a low resolution.
QImage FirstPage(const QString& pdf) {
  // With -singlefile the tool adds just ".png" to this base name and no page number. If it fails,
  // the image returned is null, which the caller must check.
  const QString base = QFileInfo(pdf).dir().filePath("page");
  Run("pdftoppm", {"-r", "40", "-f", "1", "-l", "1", "-singlefile", "-png", pdf, base});
  return QImage(base + ".png");
}

TEST(PrintEditorText, ASelectionStartingMidLineKeepsItsColumns) {
  // "skip these words " has 17 characters, so KEEP starts in column 18.
  TPrintFixture f("skip these words KEEP\nfirst second third\nlast line here");
  // From KEEP to just after "last".
  f.editor.SetSelection(1, 18, 3, 5, ceAtEnd);
  ASSERT_EQ(f.Print(prSelection), 1);
  EXPECT_EQ(TextLines(f.pdf), (QStringList{"KEEP", "first second third", "last"}));
  const std::vector<TWord> words = Words(f.pdf);
  // The words are KEEP, first, second, third and last, so index 1 and index 4 both begin a line of
  // the text at column 1.
  ASSERT_EQ(words.size(), 5u);
  // Dividing the width of a five-letter word by 5 gives the width of one column. KEEP must then
  // stand 17 such widths to the right of "first", within a quarter of a column.
  const double charWidth = (words[1].XMax - words[1].XMin) / 5;  // "first"
  EXPECT_NEAR(words[0].XMin - words[1].XMin, 17 * charWidth, charWidth / 4)
      << "KEEP stands in column 18, as in the text";
  EXPECT_NEAR(words[4].XMin, words[1].XMin, charWidth / 4);
  EXPECT_LT(words[0].YMin, words[1].YMin);
}

TEST(PrintEditorText, ALongLineGivesItsFirst1024CharactersOverSeveralLines) {
  std::string line;
  // The running alphabet makes a lost, doubled or swapped piece visible when the printed lines are
  // joined.
  for (int i = 0; line.size() < 2000; ++i) line += static_cast<char>('a' + i % 26);
  // The tab takes the place of the first letter, so what follows it is the line from index 1 on.
  TPrintFixture f("\t" + line.substr(1));
  f.editor.SetTabSize(8);
  ASSERT_EQ(f.Print(prAll), 1);
  const QStringList lines = TextLines(f.pdf);
  ASSERT_GT(lines.size(), 5) << "an A4 line holds about a hundred characters of 10 points";
  QString printed;
  // The line has no blanks of its own apart from the tab, so trimming removes nothing but the
  // tab's expansion.
  for (const QString& l : lines) printed += l.trimmed();
  // The tab became 8 blanks, so 1016 characters of the line follow it.
  EXPECT_EQ(printed.toStdString(), line.substr(1, 1016));
  // The first line is left out because it holds the tab's blanks, and the last because it may be
  // shorter.
  for (int i = 1; i + 1 < lines.size(); ++i)
    EXPECT_EQ(lines[i].size(), lines[1].size()) << "every full line breaks at the page width";
}

TEST(PrintEditorText, TenThousandLinesArePaginatedWithEveryLineOnce) {
  std::string text;
  for (int i = 1; i <= 10000; ++i) text += "line " + std::to_string(i) + "\n";
  // Without its final newline the text has exactly 10000 lines, with no empty one after them.
  text.pop_back();
  TPrintFixture f(text);
  const int pages = f.Print(prAll);

  // Lines of h + 2 pixels while y stays within two line heights of the bottom.
  const QFontMetrics metrics(QFont("DejaVu Sans Mono", 10), &f.printer);
  // The metrics are made for the printer, so this height is in the same pixels as the page height
  // below.
  const int h = metrics.height();
  const int pageHeight = f.printer.pageLayout().paintRectPixels(f.printer.resolution()).height();
  // The first line stands at y = 0 and adds the 1. With h = 100 and a page of 1000 pixels, 800 /
  // 102 gives 7, so 8 lines fit, the last at y = 714.
  const int perPage = (pageHeight - 2 * h) / (h + 2) + 1;
  // Rounds up, so that a partly filled last page counts: 60 lines a page would give 10059 / 60 =
  // 167 pages.
  EXPECT_EQ(pages, (10000 + perPage - 1) / perPage);
  EXPECT_EQ(PageCount(f.pdf), pages);

  const QStringList lines = TextLines(f.pdf);
  ASSERT_EQ(lines.size(), 10000);
  for (int i = 0; i < 10000; ++i) {
    if (lines[i] != QStringLiteral("line %1").arg(i + 1)) {
      ADD_FAILURE() << "line " << i + 1 << " reads " << lines[i].toStdString();
      // One missing line shifts all that follow, so only the first mismatch is reported.
      break;
    }
  }
  EXPECT_EQ(TextLines(f.pdf, 2).front(), QStringLiteral("line %1").arg(perPage + 1));
}

TEST(PrintEditorText, ColoursComeOutOnPaperAndPlainOnRequest) {
  struct Case {
    const char* name;
    bool coloured;
    bool darkScreen;
    bool expectColour;
  };
  const Case cases[] = {
      {"coloured", true, false, true},
      {"coloured while the screen is dark", true, true, true},
      {"plain", false, false, false},
      {"plain while the screen is dark: still black on white", false, true, false},
  };
  // The palette belongs to the whole application, so the saved one is put back after printing,
  // before the next case starts.
  const QPalette screen = QGuiApplication::palette();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TPrintFixture f("/* a comment */\nint main(void) { return \"text\"[0]; }");
    ASSERT_TRUE(f.editor.Syntax().SetLanguage("c.lang"));
    // White text on a black base is the risky setup: carried over to paper, the text would vanish,
    // which the count of dark pixels below would show.
    if (c.darkScreen) {
      QPalette dark = screen;
      dark.setColor(QPalette::Base, Qt::black);
      dark.setColor(QPalette::Text, Qt::white);
      QGuiApplication::setPalette(dark);
    }
    ASSERT_EQ(f.Print(prAll, c.coloured), 1);
    QGuiApplication::setPalette(screen);
    EXPECT_EQ(TextLines(f.pdf),
              (QStringList{"/* a comment */", "int main(void) { return \"text\"[0]; }"}));
    const QImage page = FirstPage(f.pdf);
    ASSERT_FALSE(page.isNull());
    const TPageInk ink = InkOf(page);
    EXPECT_EQ(ink.coloured > 0, c.expectColour) << ink.coloured << " coloured pixels";
    EXPECT_GT(ink.dark, 0) << "text that paper shows";
  }
}

TEST(PrintEditorText, APrinterThatCannotStartRaisesItsError) {
  TPrintFixture f("abc");
  // Replaces the path set by the fixture with one in a folder that does not exist, so the file
  // cannot be opened.
  f.printer.setOutputFileName("/nonexistent-folder/out.pdf");
  try {
    f.Print(prAll);
    // Reached only when Print returns normally, which would mean the error was swallowed.
    ADD_FAILURE() << "no error";
  } catch (const EPrinterError& e) {
    EXPECT_NE(std::string(e.what()).find("/nonexistent-folder/out.pdf"), std::string::npos)
        << e.what();
  }
}

TEST(TPrintCommands, ThePrintDialogOffersSelectionOnlyWithASelection) {
  TestApplication();
  TPrintCommands commands;
  TZynCustomEditor editor;
  ASSERT_EQ(editor.InsertTextAtCaret("some text"), 0);
  struct Case {
    const char* name;
    bool select;
  };
  for (const Case c : {Case{"nothing selected", false}, Case{"a selection", true}}) {
    SCOPED_TRACE(c.name);
    // Columns 1 to 5 select "some": the end column lies just after the last selected character.
    if (c.select)
      editor.SetSelection(1, 1, 1, 5, ceAtEnd);
    else
      editor.MoveCaretTo(1, 1, smCollapse);
    QPrintDialog dialog(&commands.Printer());
    commands.PreparePrintDialog(dialog, editor);
    EXPECT_EQ(dialog.testOption(QAbstractPrintDialog::PrintSelection), c.select);
    EXPECT_FALSE(dialog.testOption(QAbstractPrintDialog::PrintPageRange));
    EXPECT_EQ(dialog.printRange(), QAbstractPrintDialog::AllPages);
    // What the shown dialog lets the user pick.
    dialog.show();
    QCoreApplication::processEvents();
    // The names are object names inside Qt's own dialog. A button that is not found counts as not
    // offered. isHidden is asked instead of isVisible, so a button is not ruled out merely because
    // a parent of it is not showing.
    const auto offered = [&dialog](const char* name) {
      auto* button = dialog.findChild<QAbstractButton*>(name);
      return button && button->isEnabled() && !button->isHidden();
    };
    EXPECT_TRUE(offered("printAll"));
    EXPECT_EQ(offered("printSelection"), c.select);
    EXPECT_FALSE(offered("printRange")) << "no pages from .. to";
    EXPECT_FALSE(offered("pagesRadioButton"));
    dialog.hide();
  }
}

TEST(TPrintCommands, ThePrintDialogOffersColourForAColouredText) {
  TestApplication();
  TPrintCommands commands;
  struct Case {
    const char* name;
    const char* language;
    bool offered;
  };
  for (const Case c : {Case{"a C text", "c.lang", true}, Case{"no language", "", false}}) {
    SCOPED_TRACE(c.name);
    TZynCustomEditor editor;
    ASSERT_EQ(editor.InsertTextAtCaret("int a;"), 0);
    ASSERT_TRUE(editor.Syntax().SetLanguage(c.language));
    QPrintDialog dialog(&commands.Printer());
    commands.PreparePrintDialog(dialog, editor);
    dialog.show();
    QCoreApplication::processEvents();
    auto* colour = dialog.findChild<QCheckBox*>("printInColour");
    // The check box must exist in both cases. Without a language it is only disabled, and the
    // answer is then plain print.
    ASSERT_NE(colour, nullptr);
    EXPECT_EQ(colour->isEnabled(), c.offered);
    EXPECT_EQ(TPrintCommands::PrintInColour(dialog), c.offered) << "on by default";
    if (c.offered) {
      // The user asks for plain print with a real click.
      QTest::mouseClick(colour, Qt::LeftButton, {}, QPoint(4, colour->height() / 2));
      EXPECT_FALSE(TPrintCommands::PrintInColour(dialog));
    }
    dialog.hide();
  }
}

}  // namespace
