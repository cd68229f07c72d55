// What a PDF file holds, read with poppler's tools: its text and its number of pages.
#pragma once

#include "tests/support/PageInk.h"

#include <QString>
#include <QStringList>

namespace zyn::test {

// The text of pages [first, last] (1-based; 0 for all) as pdftotext gives it, pages split by
// form feeds; empty when the tool fails (the test then fails on what it looks for).
[[nodiscard]] QString PdfText(const QString& path, int first = 0, int last = 0);
// The text of each page.
[[nodiscard]] QStringList PdfPageTexts(const QString& path);
// Pixels of strong colour on page 1 as pdftoppm draws it (in folder, at 40 dots an inch), and
// pixels dark enough to be text (InkOf counts a picture); -1 each when the tool fails.
using TPdfInk = TPageInk;
[[nodiscard]] TPdfInk PdfFirstPageInk(const QString& path, const QString& folder);
// The page count pdfinfo reports; -1 when it cannot read the file.
[[nodiscard]] int PdfPageCount(const QString& path);

}  // namespace zyn::test
