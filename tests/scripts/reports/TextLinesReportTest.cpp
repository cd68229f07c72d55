// The text-lines report that other windows print through: pages, title, numbers and the
// lines themselves, in a PDF file read back with poppler's tools.
#include "PdfProbe.h"
#include "scripts/reports/ReportDocument.h"
#include "scripts/reports/ReportOutput.h"
#include "scripts/reports/Reports.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace zyn::test {
namespace {

TEST(MakeTextLinesReport, PrintsEveryLineUnderItsTitleOnNumberedPages) {
  QStringList lines;
  // Enough lines for at least three pages, each numbered so that it can be counted later.
  for (int i = 1; i <= 150; ++i) lines << QStringLiteral("Licence line %1 ").arg(i);
  lines << QStringLiteral("Grüße, naïve café — Ελληνικά, русский");
  lines << QString(300, u'L');  // wider than the page: wraps, nothing lost
  TQtTextMeasure measure;
  const std::unique_ptr<TReportDocument> doc = MakeTextLinesReport(
      QStringLiteral("Licensing Information"), lines, QPageSize(QPageSize::A4), measure);
  // Fewer pages would not show that the title and the numbers carry on past the first page.
  ASSERT_GE(doc->PageCount(), 3);

  QTemporaryDir dir;
  const QString pdf = dir.filePath(QStringLiteral("lines.pdf"));
  const TOutputResult result = WriteReportPdf(*doc, pdf, QStringLiteral("Licence"));
  ASSERT_TRUE(result.ok) << result.error.toStdString();
  EXPECT_EQ(PdfPageCount(pdf), doc->PageCount());
  const QStringList pages = PdfPageTexts(pdf);
  ASSERT_EQ(pages.size(), doc->PageCount());
  for (int p = 0; p < pages.size(); ++p) {
    SCOPED_TRACE("page " + std::to_string(p + 1));
    EXPECT_TRUE(pages[p].contains(QStringLiteral("Licensing Information")));
    EXPECT_TRUE(pages[p].contains(QRegularExpression(QStringLiteral("Page\\s+%1\\b").arg(p + 1))));
  }
  const QString all = pages.join(u'\n');
  for (int i = 1; i <= 150; ++i)
    EXPECT_EQ(all.count(QRegularExpression(QStringLiteral("Licence line %1\\b").arg(i))), 1) << i;
  EXPECT_TRUE(all.contains(QStringLiteral("Grüße, naïve café — Ελληνικά, русский")));
  // Everything but the capital L is removed, which joins the wrapped pieces of the long line
  // again. On 3 pages the count is 300 from that line, 150 from the word Licence and 3 from the
  // titles, 453 in all.
  QString ls = all;
  ls.remove(QRegularExpression(QStringLiteral("[^L]")));
  EXPECT_EQ(ls.count(u'L'), 300 + 150 + doc->PageCount())
      << "the long line whole, each 'Licence' and each page's title";
}

TEST(WriteReportPdf, AFileThatCannotBeWrittenLeavesTheOldOneAsItWas) {
  TQtTextMeasure measure;
  const std::unique_ptr<TReportDocument> doc = MakeTextLinesReport(
      QStringLiteral("T"), {QStringLiteral("x")}, QPageSize(QPageSize::A4), measure);
  QTemporaryDir dir;
  const QString pdf = dir.filePath(QStringLiteral("old.pdf"));
  {
    // The block closes the file before the report is written to the same path.
    QFile old(pdf);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old contents");
  }
  // Stopped after the first page: nothing replaces the old file.
  const TOutputResult stopped =
      WriteReportPdf(*doc, pdf, QStringLiteral("T"), 0, -1, [](int, int) { return false; });
  // A stop asked for by the callback is not a success, but it is marked as cancelled to set it
  // apart from a failure.
  EXPECT_FALSE(stopped.ok);
  EXPECT_TRUE(stopped.cancelled);
  QFile old(pdf);
  ASSERT_TRUE(old.open(QIODevice::ReadOnly));
  EXPECT_EQ(old.readAll(), QByteArray("old contents"));

  const TOutputResult missing = WriteReportPdf(
      *doc, dir.filePath(QStringLiteral("no/such/folder/x.pdf")), QStringLiteral("T"));
  // A folder that does not exist is a real failure: not cancelled, and with a text that says why.
  EXPECT_FALSE(missing.ok);
  EXPECT_FALSE(missing.cancelled);
  EXPECT_FALSE(missing.error.isEmpty());
}

}  // namespace
}  // namespace zyn::test
