// Printing viewer rows: the pages a job takes on a printer writing a PDF file.
#include "scripts/windows/RowPrinting.h"

#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace zyn::test {

namespace {

// Pages that the PDF file says it has.
int PdfPages(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return -1;
  // Each page is one object of type /Page (the page tree is /Pages).
  return static_cast<int>(file.readAll().count("/Type /Page\n"));
}

TEST(RowPrinting, PagesFollowTheLinesAndLongLinesBreak) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setPageSize(QPageSize(QPageSize::A4));
  struct Case {
    const char* name;
    int lines;
    int lineLength;
    bool moreThanOnePage;
  };
  const Case cases[] = {
      {"one line", 1, 10, false},
      {"no lines still prints its heading", 0, 0, false},
      {"a page full", 40, 60, false},
      {"three hundred lines", 300, 60, true},
      {"forty lines of 255 characters break into more", 40, 255, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TRowPrint job;
    job.title = QStringLiteral("Script Manager License");
    for (int i = 0; i < c.lines; ++i) job.lines << QString(c.lineLength, u'w');
    const QString path = dir.filePath(QStringLiteral("%1.pdf").arg(c.lines * 1000 + c.lineLength));
    printer.setOutputFileName(path);
    const int pages = PaintRowPages(printer, job);
    EXPECT_EQ(pages > 1, c.moreThanOnePage) << pages;
    EXPECT_GE(pages, 1);
    EXPECT_EQ(PdfPages(path), pages);
  }
}

}  // namespace

}  // namespace zyn::test
