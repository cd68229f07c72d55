// Running pdftotext and pdfinfo.
#include "PdfProbe.h"

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>

#include <algorithm>

namespace zyn::test {

namespace {

// Runs poppler's command-line tools on a PDF file and turns their results into text, a page count
// or an ink count. Run() waits up to a minute for a tool and gives an empty string when it fails,
// which its callers pass on as empty text, an empty list or -1. PdfFirstPageInk starts its own
// process because its result is a picture file, not standard output.
QString Run(const QString& program, const QStringList& args) {
  QProcess process;
  process.start(program, args);
  if (!process.waitForFinished(60000) || process.exitCode() != 0) return {};
  return QString::fromUtf8(process.readAllStandardOutput());
}

}  // namespace

QString PdfText(const QString& path, int first, int last) {
  QStringList args{QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8")};
  if (first > 0) args << QStringLiteral("-f") << QString::number(first);
  if (last > 0) args << QStringLiteral("-l") << QString::number(last);
  args << path << QStringLiteral("-");
  return Run(QStringLiteral("pdftotext"), args);
}

QStringList PdfPageTexts(const QString& path) {
  QStringList pages = PdfText(path).split(u'\f');
  // pdftotext ends each page with a form feed, so two pages split into three pieces, the last one
  // empty. A failed run's empty text becomes an empty list here too.
  if (!pages.isEmpty() && pages.back().trimmed().isEmpty()) pages.removeLast();
  return pages;
}

int PdfPageCount(const QString& path) {
  const QString info = Run(QStringLiteral("pdfinfo"), {path});
  const QRegularExpressionMatch m =
      QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)"), QRegularExpression::MultilineOption)
          .match(info);
  return m.hasMatch() ? m.captured(1).toInt() : -1;
}

TPdfInk PdfFirstPageInk(const QString& path, const QString& folder) {
  const QString base = QDir(folder).filePath(QStringLiteral("page"));
  QProcess process;
  process.start(QStringLiteral("pdftoppm"),
                {"-r", "40", "-f", "1", "-l", "1", "-singlefile", "-png", path, base});
  if (!process.waitForFinished(60000) || process.exitCode() != 0) return {};
  const QImage page(base + QStringLiteral(".png"));
  if (page.isNull()) return {};
  return InkOf(page);
}

}  // namespace zyn::test
