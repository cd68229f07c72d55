// The preview window driven offscreen: paging with keys and buttons, zoom, saving a PDF, and
// its settings kept in the settings file.
#include "PdfProbe.h"
#include "scripts/kit/WindowRuntime.h"
#include "scripts/kit/WindowServices.h"
#include "scripts/reports/PageView.h"
#include "scripts/reports/ReportPreview.h"
#include "scripts/reports/ReportText.h"
#include "scripts/reports/Reports.h"
#include "scripts/store/Records.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QPrinter>
#include <QRegularExpression>
#include <QScrollArea>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace zyn::test {
namespace {

// Each test works in a temporary directory of its own, made the current one in SetUp, so a file
// written by a relative name lands there. SetUp also supplies the 200 text lines and a message
// handler that records instead of showing. The tests open a preview over those lines, drive it
// with synthetic keys and clicks, and then look at its state, the settings or the PDF it wrote.
class ReportPreviewTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    oldDir_ = QDir::currentPath();
    QDir::setCurrent(dir_.path());
    // Answers each message with mbOk and keeps its title, so no box waits for a click; a test that
    // expects a quiet run checks that messages_ is empty.
    TWindowServices::Current().ShowMessage = [this](QWidget*, const TMessage& m) {
      messages_.push_back(m.title);
      return mbOk;
    };
    for (int i = 1; i <= 200; ++i) lines_ << QStringLiteral("Line %1").arg(i);
  }
  void TearDown() override {
    // Tests install lambdas that capture their own locals by reference, so the defaults must be
    // back before those locals could be used by a later test.
    TPreviewServices::Current() = TPreviewServices::Defaults();
    // Leaves the temporary directory before the destructor of dir_ removes it; members are
    // destroyed only after TearDown.
    QDir::setCurrent(oldDir_);
  }

  QTemporaryDir dir_;
  QString oldDir_;
  TScopedServices services_;
  std::vector<std::string> messages_;
  QStringList lines_;
  // Shared by the preview and direct printing. Tests that really print first switch it to PDF
  // output with a file name.
  QPrinter printer_{QPrinter::HighResolution};
};

TEST_F(ReportPreviewTest, PagesWithKeysAndButtonsAndStaysWithinTheReport) {
  QPointer<TReportPreview> preview = PreviewTextLines(QStringLiteral("Lines"), lines_, printer_,
                                                      QStringLiteral("LinesPreview"), nullptr);
  ASSERT_TRUE(preview);
  ASSERT_GE(preview->PageCount(), 4);
  EXPECT_EQ(preview->CurrentPage(), 0);
  // The keys reach the page's scroll area first, which has the focus.
  QWidget* scroll = preview->View()->parentWidget()->parentWidget();
  // The view's parent is the scroll area's viewport, and the viewport's parent is the area itself.
  // The cast checks that these two steps still end at the area.
  ASSERT_NE(qobject_cast<QScrollArea*>(scroll), nullptr);
  QTest::keyClick(scroll, Qt::Key_PageDown);
  EXPECT_EQ(preview->CurrentPage(), 1);
  EXPECT_EQ(preview->View()->Page(), 1);
  // The page box counts from 1, while CurrentPage() and the view's Page() count from 0: after one
  // Page Down they read 2, 1 and 1.
  EXPECT_EQ(preview->PageBox()->value(), 2);
  QTest::keyClick(scroll, Qt::Key_End, Qt::ControlModifier);
  EXPECT_EQ(preview->CurrentPage(), preview->PageCount() - 1);
  EXPECT_FALSE(preview->Button(QStringLiteral("Next"))->isEnabled());
  QTest::keyClick(scroll, Qt::Key_PageDown);
  EXPECT_EQ(preview->CurrentPage(), preview->PageCount() - 1) << "no page past the last";
  QTest::mouseClick(preview->Button(QStringLiteral("First")), Qt::LeftButton);
  EXPECT_EQ(preview->CurrentPage(), 0);
  EXPECT_FALSE(preview->Button(QStringLiteral("Prior"))->isEnabled());
  // Typing in the box goes the other way: value 3 must select the page with index 2.
  preview->PageBox()->setValue(3);
  EXPECT_EQ(preview->CurrentPage(), 2);
  preview->close();
}

TEST_F(ReportPreviewTest, ZoomChangesTheScaleAndIsKeptWithThePlace) {
  const QString section = QStringLiteral("PrintTest Preview");
  {
    QPointer<TReportPreview> preview =
        PreviewTextLines(QStringLiteral("Lines"), lines_, printer_, section, nullptr);
    // Starts from a fixed zoom, so that the scale compared below does not depend on what zoom the
    // window opened with.
    preview->SetZoom(pz100);
    const double at100 = preview->View()->Scale();
    // One step up from pz100 lands on pz150, hence the factor 1.5 on the scale.
    QTest::keyClick(preview, Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_EQ(preview->Zoom(), pz150);
    EXPECT_NEAR(preview->View()->Scale(), at100 * 1.5, 1e-9);
    EXPECT_GT(preview->View()->width(), preview->width()) << "the page is wider than the window";
    preview->move(40, 50);
    preview->resize(700, 600);
    preview->close();
  }
  // Read after the window has closed. The zoom is stored as the same text the zoom box shows,
  // "150%".
  EXPECT_EQ(ProgramSettings().Get(section.toStdString(), "Zoom"),
            std::optional<std::string>("150%"));
  EXPECT_TRUE(ProgramSettings().Get(section.toStdString(), "Width").has_value());
  // A second window given the same section name must take up the zoom the first one left there.
  QPointer<TReportPreview> again =
      PreviewTextLines(QStringLiteral("Lines"), lines_, printer_, section, nullptr);
  EXPECT_EQ(again->Zoom(), pz150);
  EXPECT_EQ(again->ZoomBox()->currentText(), QStringLiteral("150%"));
  again->close();
}

TEST_F(ReportPreviewTest, SaveAsPdfWritesEveryPageAndCountsAsPrinted) {
  const QString pdf = dir_.filePath(QStringLiteral("saved.pdf"));
  // Stands in for the file dialog: it checks that the suggested name is made from the report's
  // title, then returns the path inside the temporary directory.
  TPreviewServices::Current().AskPdfFile = [&](QWidget*, const QString& suggested) {
    EXPECT_TRUE(suggested.endsWith(QLatin1String("Lines.pdf"))) << suggested.toStdString();
    return pdf;
  };
  QPointer<TReportPreview> preview = PreviewTextLines(QStringLiteral("Lines"), lines_, printer_,
                                                      QStringLiteral("LinesPreview"), nullptr);
  // Attached before the window closes, because the spy records only signals sent after its
  // construction.
  QSignalSpy closed(preview.data(), &TReportPreview::Closed);
  EXPECT_FALSE(preview->Printed());
  QTest::mouseClick(preview->Button(QStringLiteral("Save as PDF...")), Qt::LeftButton);
  // Saving a PDF sets the printed state although no printer took part.
  EXPECT_TRUE(preview->Printed());
  EXPECT_EQ(PdfPageCount(pdf), preview->PageCount());
  EXPECT_TRUE(PdfText(pdf).contains(QStringLiteral("Line 200")));
  QTest::keyClick(preview, Qt::Key_Escape);
  ASSERT_EQ(closed.count(), 1);
  // The first argument of Closed tells the owner whether the report was printed; after the save it
  // must be true.
  EXPECT_TRUE(closed.at(0).at(0).toBool());
  EXPECT_TRUE(messages_.empty());
}

TEST_F(ReportPreviewTest, PrintScriptColoursComeOutOnPaperAndPlainOnRequest) {
  struct Case {
    const char* name;
    const char* extension;
    bool untick;  // the user asks for plain print
    bool expectColour;
  };
  // The box is ticked and enabled for both "c" cases, and colour is lost only where the user
  // unticks it. For "zzq" the box is off and disabled from the start.
  const Case cases[] = {
      {"coloured", "c", false, true},
      {"plain on request", "c", true, false},
      {"a script of no known language", "zzq", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TQtTextMeasure measure;
    TReportBuilder builder(rkScript, QPageSize(QPageSize::Letter), measure);
    TScriptsRecord script;
    script.Name = "Coloured";
    script.Extension = c.extension;
    script.Source = "/* a comment */\nint main(void) { return \"text\"[0]; }\n";
    builder.AddScript(script);
    // Both "c" cases use c.pdf; the second save replaces the first, which has been examined by
    // then.
    const QString pdf = dir_.filePath(QStringLiteral("%1.pdf").arg(c.extension));
    TPreviewServices::Current().AskPdfFile = [&](QWidget*, const QString&) { return pdf; };
    QPointer<TReportPreview> preview =
        OpenReportPreview(builder.Finish(), printer_, QStringLiteral("ScriptPreview"),
                          QStringLiteral("Coloured"), nullptr);
    QCheckBox* box = preview->ColourBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->isChecked(), c.untick || c.expectColour) << "on for a coloured script";
    EXPECT_EQ(box->isEnabled(), c.untick || c.expectColour) << "no choice for a plain one";
    // A check box takes clicks only on its indicator and label, and a click without a position
    // goes to the widget's centre, which may lie beyond them. The point near the left edge hits
    // the indicator.
    if (c.untick) QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
    EXPECT_EQ(box->isChecked(), c.expectColour);
    preview->SetZoom(pz100);
    const TPdfInk shown = InkOf(preview->View()->grab().toImage());
    EXPECT_EQ(shown.coloured > 0, c.expectColour) << "the page on the screen shows the print";
    QTest::mouseClick(preview->Button(QStringLiteral("Save as PDF...")), Qt::LeftButton);
    EXPECT_TRUE(PdfText(pdf).contains(QStringLiteral("int main(void) { return \"text\"[0]; }")));
    const TPdfInk ink = PdfFirstPageInk(pdf, dir_.path());
    // A negative count means the page could not be rendered, which must not pass for a page
    // without colour.
    ASSERT_GE(ink.coloured, 0) << "pdftoppm failed";
    EXPECT_EQ(ink.coloured > 0, c.expectColour) << ink.coloured << " coloured pixels";
    EXPECT_GT(ink.dark, 0) << "text that paper shows";
    preview->close();
  }
  EXPECT_TRUE(messages_.empty());
}

TEST_F(ReportPreviewTest, PrintSendsTheChosenPagesToThePrinter) {
  const QString pdf = dir_.filePath(QStringLiteral("printed.pdf"));
  printer_.setOutputFormat(QPrinter::PdfFormat);
  printer_.setOutputFileName(pdf);
  // Plays a user who picks pages 2 to 3. The range counts from 1 and includes both ends, so two
  // pages must come out.
  TPreviewServices::Current().AskPrint = [](QPrinter&, QWidget*, int count, int& from, int& to) {
    EXPECT_GE(count, 3);
    from = 2;
    to = 3;
    return true;
  };
  QPointer<TReportPreview> preview = PreviewTextLines(QStringLiteral("Lines"), lines_, printer_,
                                                      QStringLiteral("LinesPreview"), nullptr);
  QTest::keyClick(preview, Qt::Key_P, Qt::ControlModifier);
  EXPECT_TRUE(preview->Printed());
  EXPECT_EQ(PdfPageCount(pdf), 2);
  const QString text = PdfText(pdf);
  EXPECT_FALSE(text.contains(QRegularExpression(QStringLiteral("\\bLine 1\\b"))));
  // Printed pages keep their numbers in the report: the first sheet says 2, not 1.
  EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Page\\s+2\\b"))));
  preview->close();
}

TEST_F(ReportPreviewTest, PrintTextLinesAtOnceAfterTheDialog) {
  const QString pdf = dir_.filePath(QStringLiteral("direct.pdf"));
  printer_.setOutputFormat(QPrinter::PdfFormat);
  printer_.setOutputFileName(pdf);
  bool asked = false;
  TPreviewServices::Current().AskPrint = [&](QPrinter&, QWidget*, int, int&, int&) {
    asked = true;
    return false;  // the user cancels the dialog
  };
  // A cancelled dialog makes the call return false, and the output file must not even be created.
  EXPECT_FALSE(PrintTextLines(QStringLiteral("Lines"), lines_, printer_, nullptr));
  EXPECT_TRUE(asked);
  EXPECT_FALSE(QFile::exists(pdf));
  // Accepts without touching the range, so the whole report is printed; its three lines fit on one
  // page.
  TPreviewServices::Current().AskPrint = [](QPrinter&, QWidget*, int, int&, int&) { return true; };
  EXPECT_TRUE(PrintTextLines(QStringLiteral("Lines"), lines_.mid(0, 3), printer_, nullptr));
  EXPECT_EQ(PdfPageCount(pdf), 1);
  EXPECT_TRUE(PdfText(pdf).contains(QStringLiteral("Line 3")));
}

}  // namespace
}  // namespace zyn::test
