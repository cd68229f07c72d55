// The shipped key tables read from a resource, and the fonts and colours on Qt.
#include "editor/widget/QtKeyTables.h"

#include "editor/engine/ZynExceptions.h"
#include "editor/widget/QtFixedFamilies.h"
#include "editor/widget/QtFontColor.h"
#include "tests/editor/widget/QtApplication.h"

#include <gtest/gtest.h>
#include <QFontDatabase>
#include <QFontInfo>

using namespace zyn;
using namespace zyn::test;

namespace {

// A new processor starts with three tables, as the next test shows, so a count of 2 means that
// reading replaces the list instead of adding to it. The count is asserted because the lines after
// it index the tables.
TEST(QtKeyTables, ReadsTheShippedTablesFromAResource) {
  TZynCommandProcessor processor;
  ReadTableListFrom(processor, ":/KeyTables.txt");
  ASSERT_EQ(processor.TableCount(), 2);
  EXPECT_EQ(processor.Table(0).TableName(), "ZynEdit");
  EXPECT_EQ(processor.Table(0).Count(), 57);
  EXPECT_EQ(processor.Table(1).Count(), 0);
  EXPECT_EQ(processor.TranslateKeyShift('5', ssAlt), ccSetMarker5);
}

TEST(QtKeyTables, AMissingResourceIsReportedAndKeepsTheTables) {
  TZynCommandProcessor processor;
  try {
    ReadTableListFrom(processor, ":/NoSuchTables.txt");
    // FAIL leaves the test at once, so the count below is checked only after a caught error. An
    // exception of another type is not caught here and fails the test too.
    FAIL() << "no exception";
  } catch (const ECmdProcessorError& e) {
    EXPECT_NE(std::string(e.what()).find("Cannot read the key tables from :/NoSuchTables.txt"),
              std::string::npos)
        << e.what();
  }
  EXPECT_EQ(processor.TableCount(), 3);
}

TEST(QtFixedFamilies, ListsOnlyFixedPitchFamiliesAndFixedsysFallsBack) {
  TestApplication();
  LoadQtFixedFontFamilies();
  const std::vector<std::string>& families = FixedFontFamilies();
  ASSERT_FALSE(families.empty());
  for (const std::string& family : families) {
    SCOPED_TRACE(family);
    // The fallback family may be in the list without being fixed pitch on this machine, so it is
    // exempt from the check.
    if (family != fixedFontFallbackFamily) {
      EXPECT_TRUE(QFontDatabase::isFixedPitch(QString::fromStdString(family)));
    }
  }
  // The test machine has DejaVu; its proportional family must be refused.
  if (QFontDatabase::families().contains("DejaVu Sans")) {
    EXPECT_FALSE(IsFixedFont("DejaVu Sans"));
    EXPECT_TRUE(IsFixedFont("DejaVu Sans Mono"));
  }
  // The document window asks for "Fixedsys" at 10 points: it keeps a real fixed family.
  TZynFixedFont font;
  font.SetName("Fixedsys");
  font.SetSize(10);
  // A family that is not available is replaced by the first one listed, which is why the list must
  // not be empty.
  EXPECT_EQ(font.Name(), families.front());
  const QFont qfont = ToQFont(font.Font());
  EXPECT_EQ(qfont.pointSize(), 10);
  // QFontInfo describes the font Qt really matched, while QFont only holds the request.
  EXPECT_TRUE(QFontInfo(qfont).fixedPitch());
}

TEST(QtFontColor, ResolvesSystemColoursFromThePalette) {
  QPalette palette;
  palette.setColor(QPalette::Highlight, QColor(1, 2, 3));
  palette.setColor(QPalette::HighlightedText, QColor(4, 5, 6));
  EXPECT_EQ(ToQColor(clHighlight, palette), QColor(1, 2, 3));
  EXPECT_EQ(ToQColor(clHighlightText, palette), QColor(4, 5, 6));
  EXPECT_EQ(ToQColor(RgbColor(10, 20, 30), palette), QColor(10, 20, 30));
  EXPECT_EQ(FromQColor(QColor(10, 20, 30)), RgbColor(10, 20, 30));
  // A QFont carries no colour, so the colour is handed in again on the way back for the two fonts
  // to compare equal.
  const TZynFont font("DejaVu Sans Mono", 12, clBlack, fsBold | fsUnderline);
  EXPECT_EQ(FromQFont(ToQFont(font), clBlack), font);
}

}  // namespace
