// The status bar under a larger interface font and another language: every panel holds its
// text whole, and the clock reads as the Script Manager's does.
#include "tests/editor/app/MainFormFixture.h"

#include <QLocale>
#include <QStatusBar>

namespace zyn::test {
namespace {

class StatusBarTest : public MainFormTest {
protected:
  // The panel's text fits inside its frame and indent.
  static void ExpectWhole(const QLabel& panel) {
    const int room = panel.contentsRect().width() - 2 * panel.indent();
    EXPECT_LE(panel.fontMetrics().horizontalAdvance(panel.text()), room)
        << panel.text().toStdString();
    EXPECT_GE(panel.contentsRect().height(), panel.fontMetrics().height())
        << panel.text().toStdString();
  }
};

TEST_F(StatusBarTest, EveryPanelHoldsItsTextWholeAtEveryFontSize) {
  const QDateTime longest(QDate(2027, 9, 29), QTime(12, 59));  // a Wednesday in September
  for (const int points : {8, 12, 16}) {
    SCOPED_TRACE(points);
    Make();
    form->Seams().Now = [longest] { return longest; };
    QFont font = form->font();
    font.setPointSize(points);
    form->setFont(font);
    form->resize(1900, 600);
    TQtTextFileEditor& editor = NewDocument("some text");
    QTest::keyClick(&editor, Qt::Key_Insert);  // "Overwrite", the longer mode
    QTest::keyClicks(&editor, "x");            // "Changed"
    form->ShowDate();
    Settle();
    for (int p = 0; p < spCount; ++p) {
      SCOPED_TRACE(p);
      const QLabel& panel = *form->StatusPanel(TStatusPanel(p));
      ASSERT_FALSE(panel.text().isEmpty());
      ExpectWhole(panel);
    }
    EXPECT_EQ(form->StatusPanel(spClock)->text(), "Wednesday, September 29, 2027 12:59PM");
    form.reset();
  }
}

// A window too narrow for every panel (a small screen, a large scale): the clock stays whole
// and inside the bar, the other panels giving up room.
TEST_F(StatusBarTest, ANarrowWindowKeepsTheClockWhole) {
  Make();
  form->Seams().Now = [] { return QDateTime(QDate(2027, 9, 29), QTime(12, 59)); };
  NewDocument("some text");
  for (const int width : {1200, 640, 900}) {
    SCOPED_TRACE(width);
    form->resize(width, 500);
    form->ShowDate();
    Settle();
    const QLabel& clock = *form->StatusPanel(spClock);
    ExpectWhole(clock);
    EXPECT_LE(clock.geometry().right(), form->statusBar()->rect().right());
    for (int p = 0; p < spClock; ++p) EXPECT_TRUE(form->StatusPanel(TStatusPanel(p))->isVisible());
  }
  // Wide again, every panel holds its text.
  form->resize(1900, 500);
  Settle();
  for (int p = 0; p < spCount; ++p) ExpectWhole(*form->StatusPanel(TStatusPanel(p)));
}

// Both programs write the date and time one way, the Script Manager's, whatever the language.
TEST_F(StatusBarTest, TheClockReadsTheSameInGerman) {
  const QLocale before;
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  Make();
  form->Seams().Now = [] { return QDateTime(QDate(2027, 1, 4), QTime(17, 30, 12)); };
  form->ShowDate();
  EXPECT_EQ(form->StatusPanel(spClock)->text(), "Monday, January 4, 2027 5:30PM");
  QLocale::setDefault(before);
}

}  // namespace
}  // namespace zyn::test
