// The report procedures in the frame: the "&Reports" menu and the script list's print
// hand-over, the progress window with its Cancel, the preview, the responses, and the places
// kept in SCRIPTS.INI.
#include "../windows/WindowTestFixture.h"
#include "PdfProbe.h"
#include "scripts/kit/BrowseList.h"
#include "scripts/kit/WindowRuntime.h"
#include "scripts/reports/PrintReport.h"
#include "scripts/reports/ReportPreview.h"
#include "scripts/windows/BrowseScripts.h"

#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

namespace zyn::test {
namespace {

// Drives the report procedures through the real frame, from a menu item or button to the progress
// window, the preview and the response left in Globals(). Tests fill the store with Script(),
// start a report and fetch its window with Report(). WaitForPreview() then runs the event loop
// until the pages are formed, and SaveAsPdf() saves them so that poppler can read them back. The
// preview's services are shared between tests, so TearDown() must restore them.
class PrintReportTest : public WindowTest {
protected:
  void TearDown() override {
    // SaveAsPdf() replaces AskPdfFile in this shared set. Left in place, the replacement would go
    // on answering with an old test's path.
    TPreviewServices::Current() = TPreviewServices::Defaults();
    WindowTest::TearDown();
  }

  TScriptsRecord Script(const std::string& name, const std::string& type,
                        const std::string& extension, const std::string& source) {
    TScriptsRecord rec;
    rec.Name = name;
    rec.Description = "about " + name;
    rec.Revision = 3004005;
    rec.Date = 72000;
    rec.Script_Type = type;
    rec.Extension = extension;
    rec.Source = source;
    // EXPECT rather than ASSERT, since a Google Test ASSERT can only stand in a function returning
    // void. The record is returned even when the store refuses it.
    EXPECT_TRUE(Store().AddScript(rec).Ok());
    return rec;
  }

  // The report window the frame shows now (the progress window, or the one behind the preview).
  TPrintReport* Report() {
    // A report that has ended can still be among the sub-windows, so HasEnded() filters it out.
    // Null therefore means that no report is running, which the tests rely on after closing or
    // cancelling.
    for (QMdiSubWindow* sub : Frame().MdiArea()->subWindowList())
      if (auto* r = qobject_cast<TPrintReport*>(sub->widget()); r && !r->HasEnded()) return r;
    return nullptr;
  }
  // Waits until the report's pages are formed and its preview shows.
  TReportPreview* WaitForPreview(TPrintReport* report) {
    // qWaitFor keeps handling events while it waits, so the report can go on working in the
    // meantime. After 20 seconds the check fails and the result is null, which callers must test
    // before use.
    EXPECT_TRUE(QTest::qWaitFor([&] { return report->Preview() != nullptr; }, 20000));
    Settle();
    return report->Preview();
  }
  // Every top-level preview window open now.
  static int OpenPreviews() {
    int n = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (qobject_cast<TReportPreview*>(w) && w->isVisible()) ++n;
    return n;
  }
  // Saves the preview as a PDF file through its button; returns the file's pages.
  QStringList SaveAsPdf(TReportPreview* preview, const QString& name) {
    const QString pdf = QDir::current().filePath(name);
    // The path is captured by value because the function stays installed after this helper has
    // returned.
    TPreviewServices::Current().AskPdfFile = [pdf](QWidget*, const QString&) { return pdf; };
    QToolButton* save = preview->Button(QStringLiteral("Save as PDF..."));
    EXPECT_NE(save, nullptr);
    if (save) QTest::mouseClick(save, Qt::LeftButton);
    // The file must hold as many pages as the preview shows. A failed save gives -1 from
    // PdfPageCount and so fails here as well.
    EXPECT_EQ(PdfPageCount(pdf), preview->PageCount());
    return PdfPageTexts(pdf);
  }
};

TEST_F(PrintReportTest, EachMenuReportShowsItsProgressThenItsPagesInThePreview) {
  struct Case {
    const char* item;
    const char* procedure;
    const char* progressText;
    const char* title;
  };
  const Case cases[] = {
      {"Report sorted by Type", "PrintSCR:TYPE", "Printing Scripts by Type",
       "Scripts Sorted by Script Type - Zyn Script Manager"},
      {"Report sorted by Name", "PrintSCR:Script_Name", "Printing Scripts by Name",
       "Scripts Sorted by Name - Zyn Script Manager"},
      {"Script Types Report", "PrintTYP:Type", "Printing Script Types",
       "Active Script Types Report - Zyn Script Manager"},
  };
  AddType("Batch", "BAT");
  // The scripts are added once and serve each case in the loop, so a report must leave the store
  // usable for the next one.
  for (int i = 0; i < 120; ++i) Script("menu" + std::to_string(i), "Batch", "BAT", "x");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    Choose(c.item);
    TPrintReport* report = Report();
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(report->Procedure(), QString::fromLatin1(c.procedure));
    EXPECT_EQ(report->windowTitle(), QStringLiteral("Report Progress..."));
    EXPECT_EQ(report->ProgressText()->text(), QString::fromLatin1(c.progressText));
    EXPECT_EQ(report->CancelButton()->text(), QStringLiteral("Cancel"));
    // A QPointer turns null by itself if the window is deleted, so a preview that has gone is
    // noticed and not used through a stale address.
    QPointer<TReportPreview> preview = WaitForPreview(report);
    ASSERT_TRUE(preview);
    EXPECT_EQ(report->Bar()->value(), report->Bar()->maximum());
    EXPECT_EQ(report->Percentage()->text(), QStringLiteral("100% Completed"));
    EXPECT_TRUE(preview->windowTitle().contains(QString::fromLatin1(c.title)));
    // The colon is taken out to make a plain file name: "PrintSCR:TYPE" is saved as
    // "PrintSCRTYPE.pdf".
    const QStringList pages =
        SaveAsPdf(preview, QString::fromLatin1(c.procedure).remove(u':') + QStringLiteral(".pdf"));
    ASSERT_FALSE(pages.isEmpty());
    EXPECT_TRUE(pages[0].contains(QString::fromLatin1(c.title)));
    preview->close();
    Settle();
    EXPECT_EQ(Report(), nullptr) << "the report ends with its preview";
    // Saving as PDF counts as printing. A preview left with Escape and nothing saved answers
    // RequestCancelled instead, as a later test checks.
    EXPECT_EQ(Globals().LastResponse, RequestCompleted) << "printed";
    EXPECT_TRUE(ProgramSettings().Get(c.procedure, "XPos").has_value())
        << "the progress window's place";
    EXPECT_EQ(ProgramSettings().Get(std::string(c.procedure) + " Preview", "Zoom"),
              std::optional<std::string>("Whole Page"));
  }
  EXPECT_TRUE(messages_.empty());
}

TEST_F(PrintReportTest, APreviewWithNoPlaceOfItsOwnOpensOverTheFrame) {
  Script("one", "T", "X", "");
  // The frame is moved before the report starts, so the preview has to follow where the frame is
  // now.
  Frame().move(40, 30);
  Settle();
  Choose("Report sorted by Name");
  TPrintReport* report = Report();
  ASSERT_NE(report, nullptr);
  QPointer<TReportPreview> preview = WaitForPreview(report);
  ASSERT_TRUE(preview);
  const QRect frame = Frame().frameGeometry();
  const QRect shown = preview->frameGeometry();
  // The centres are compared only when the preview fits within the frame's size; a larger one may
  // have to shift to stay on the screen. The tolerance is the sum of both offsets, so 25 across
  // and 15 down just passes.
  if (shown.width() <= frame.width() && shown.height() <= frame.height()) {
    EXPECT_LE((shown.center() - frame.center()).manhattanLength(), 40)
        << shown.x() << "," << shown.y() << " over " << frame.x() << "," << frame.y();
  }
  EXPECT_TRUE(frame.intersects(shown));
  QTest::keyClick(preview, Qt::Key_Escape);
  Settle();
}

TEST_F(PrintReportTest, LeavingThePreviewWithoutPrintingAnswersCancelled) {
  Script("one", "T", "X", "");
  Choose("Report sorted by Name");
  TPrintReport* report = Report();
  ASSERT_NE(report, nullptr);
  QPointer<TReportPreview> preview = WaitForPreview(report);
  ASSERT_TRUE(preview);
  // Nothing has been saved or printed by this point, so Escape alone decides the response.
  QTest::keyClick(preview, Qt::Key_Escape);
  Settle();
  EXPECT_EQ(Report(), nullptr);
  EXPECT_EQ(Globals().LastResponse, RequestCancelled);
}

TEST_F(PrintReportTest, CancelAnswersAtOncePrintsNothingAndGivesResponseTwo) {
  // So many records keep the reading going long enough for the click to land in the middle of it.
  // They are added in one call, and only their names are filled in.
  std::vector<TScriptsRecord> batch(20000);
  for (std::size_t i = 0; i < batch.size(); ++i) batch[i].Name = "bulk" + std::to_string(i);
  ASSERT_TRUE(Store().AddScripts(batch).Ok());
  Choose("Report sorted by Name");
  // Cancelling may delete the window, so a plain pointer could dangle by the check after the
  // click. The QPointer lets that check accept either a deleted report or an ended one.
  QPointer<TPrintReport> report = Report();
  ASSERT_TRUE(report);
  // Reading has begun: the worker has counted and is on its way.
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return report->Run() && report->Run()->Progress().done > 0; }, 20000));
  TReportRun* run = report->Run();
  QTest::mouseClick(report->CancelButton(), Qt::LeftButton);
  // Checked before Settle() handles further events, so the report has to end within the click
  // itself and not some time later.
  EXPECT_TRUE(report.isNull() || report->HasEnded()) << "ended at the click";
  Settle();
  EXPECT_EQ(Report(), nullptr);
  EXPECT_EQ(Globals().LastResponse, RequestCancelled);
  EXPECT_EQ(OpenPreviews(), 0);
  (void)run;  // gone with its window: the worker was stopped and joined
  EXPECT_TRUE(messages_.empty());
}

TEST_F(PrintReportTest, TheProgressWindowOpensWhereItWasLeft) {
  // The settings must be stored before the menu item is chosen, since the window takes its place
  // from them as it opens.
  ASSERT_TRUE(ProgramSettings().Set("PrintTYP:Type", "Maximize", "No"));
  ASSERT_TRUE(ProgramSettings().Set("PrintTYP:Type", "XPos", "37"));
  ASSERT_TRUE(ProgramSettings().Set("PrintTYP:Type", "YPos", "29"));
  Choose("Script Types Report");
  TPrintReport* report = Report();
  ASSERT_NE(report, nullptr);
  // The position belongs to the parent, the MDI sub-window around the report, and not to the
  // report widget inside it.
  EXPECT_EQ(report->parentWidget()->pos(), QPoint(37, 29));
  // The pages are not needed here, so the report is ended rather than left running into the
  // teardown.
  report->CancelReport();
  Settle();
}

TEST_F(PrintReportTest, PrintScriptFromTheListPrintsTheHighlightedScriptAndReturns) {
  Script("alpha", "T", "X", "alpha's source");
  Script("beta", "T", "X", "beta's first line\r\nbeta's second line");
  Choose("Browse Scripts");
  auto* list = Active<TBrowseScripts>();
  ASSERT_NE(list, nullptr);
  QTabBar* tabs = list->Tabs()->tabBar();
  // A real click in the middle of the second tab, so the list changes tabs the way it does for a
  // user.
  QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(1).center());
  Settle();
  // One step down moves the highlight from alpha to beta. Printing the second script shows that
  // the report follows the highlight and does not simply take the first record.
  QTest::keyClick(list->List()->View(), Qt::Key_Down);
  ASSERT_EQ(list->Highlighted()->Name, "beta");
  QPushButton* print = nullptr;
  // The search covers the whole window, hidden controls included, so the visibility test picks the
  // button that can really be clicked.
  for (QPushButton* b : list->findChildren<QPushButton*>())
    if (b->text() == QStringLiteral("&Print Script") && b->isVisible()) print = b;
  ASSERT_NE(print, nullptr);
  QTest::mouseClick(print, Qt::LeftButton);
  Settle();
  TPrintReport* report = Report();
  ASSERT_NE(report, nullptr);
  EXPECT_EQ(report->Kind(), rkScript);
  EXPECT_EQ(report->ProgressText()->text(), QStringLiteral("Printing Selected Script"));
  // The list is disabled while its report runs and must be enabled again once the preview closes,
  // with the keyboard focus back in its view.
  EXPECT_FALSE(list->isEnabled()) << "the list waits for its report";
  QPointer<TReportPreview> preview = WaitForPreview(report);
  ASSERT_TRUE(preview);
  const QString text = SaveAsPdf(preview, QStringLiteral("beta.pdf")).join(u'\n');
  EXPECT_TRUE(text.contains(QStringLiteral("beta's first line"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("beta's second line")));
  EXPECT_TRUE(text.contains(QStringLiteral("Report on: beta")));
  EXPECT_FALSE(text.contains(QStringLiteral("alpha's source")));
  preview->close();
  Settle();
  EXPECT_TRUE(list->isEnabled());
  EXPECT_EQ(QApplication::focusWidget(), list->List()->View());
  EXPECT_TRUE(messages_.empty());
}

}  // namespace
}  // namespace zyn::test
