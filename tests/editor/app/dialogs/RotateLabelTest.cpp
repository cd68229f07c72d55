// The rotated label: its angle, its size at 90 degrees and the colours of its looks.
#include "DialogTestSupport.h"
#include "editor/app/dialogs/RotateLabel.h"

#include <QFontMetrics>
#include <QImage>

#include <gtest/gtest.h>

using namespace zyn;
using namespace zyn::test;

namespace {

// Draws labels into images and judges them by their pixels: how many lie near a given colour and
// where their centre is. The font is drawn without smoothed edges, so that text, highlight and
// shadow keep pure colours that can be told apart. Tests set up a label, render it on white and
// compare centres to find the direction of the text or the side a highlight falls on. Others check
// the stored angle, the size and the accessible name directly.
QFont SharpFont(int pixels) {
  QFont font("DejaVu Sans");
  font.setPixelSize(pixels);
  font.setStyleStrategy(QFont::NoAntialias);
  return font;
}

QImage Render(TRotateLabel& label) {
  QImage image(label.size(), QImage::Format_RGB32);
  image.fill(Qt::white);
  // Without the window background, so that a transparent label shows what is under it.
  label.render(&image, {}, {}, QWidget::DrawChildren);
  return image;
}

// The centre of the pixels near one pure colour, and how many there are.
struct TInk {
  double X = 0;
  double Y = 0;
  int Count = 0;
};

// A pixel counts when its red, green and blue differences add up to less than 60. Against black,
// (20, 20, 19) sums to 59 and counts, while (20, 20, 20) does not.
TInk InkOf(const QImage& image, QColor color) {
  TInk ink;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      if (std::abs(c.red() - color.red()) + std::abs(c.green() - color.green()) +
              std::abs(c.blue() - color.blue()) <
          60) {
        ink.X += x;
        ink.Y += y;
        ++ink.Count;
      }
    }
  }
  // Guards against dividing by zero. Without a match the centre stays at 0, 0 and means nothing,
  // so Count has to be checked before X and Y are used.
  if (ink.Count > 0) {
    ink.X /= ink.Count;
    ink.Y /= ink.Count;
  }
  return ink;
}

TEST(TRotateLabel, AScreenReaderSaysTheCaptionAsItShows) {
  TestApplication();
  struct Case {
    const char* name;
    const char* caption;
    bool accel;
    const char* spoken;
  };
  const Case cases[] = {
      {"plain", "Zyn Edit V1.5", true, "Zyn Edit V1.5"},
      {"&File, accelerator shown", "&File", true, "File"},
      {"a && b, one ampersand shown", "a && b", true, "a & b"},
      {"&File, accelerator not shown", "&File", false, "&File"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TRotateLabel label;
    label.SetShowAccelChar(c.accel);
    label.SetCaption(QString::fromUtf8(c.caption));
    EXPECT_EQ(label.accessibleName().toStdString(), c.spoken);
  }
}

TEST(TRotateLabel, DefaultsAndTheAngleItKeeps) {
  TestApplication();
  TRotateLabel label;
  EXPECT_EQ(label.Escapement(), 45);
  EXPECT_EQ(label.TextStyle(), tsRaised);
  EXPECT_EQ(label.font().family(), "Arial");
  struct Case {
    int given;
    int kept;
  };
  // Whole turns are taken off first, then a negative rest is raised by 360: -390 leaves -30 and
  // becomes 330, and 725 becomes 5. 360 itself is kept and does not turn into 0.
  for (const Case c : {Case{-30, 330}, Case{725, 5}, Case{360, 360}, Case{0, 0}, Case{-390, 330}}) {
    SCOPED_TRACE(c.given);
    label.SetEscapement(c.given);
    EXPECT_EQ(label.Escapement(), c.kept);
  }
}

TEST(TRotateLabel, AutoSizeAt90IsTheTextsHeightWideAndItsWidthHigh) {
  TestApplication();
  TRotateLabel label;
  label.setFont(SharpFont(24));
  // Wide capitals at one end and small dots at the other make the text lopsided, so the centre of
  // its ink shows which way it reads.
  label.SetCaption("MMMM...........");
  // The rectangle is far larger than the text, so it does not limit the measured size.
  const QSize text = QFontMetrics(label.font())
                         .boundingRect(QRect(0, 0, 10000, 10000),
                                       Qt::TextShowMnemonic | Qt::TextExpandTabs, label.Caption())
                         .size();
  // The label starts at 45 degrees, so the angle is set to 0 before its size is compared with that
  // of the flat text.
  label.SetEscapement(0);
  EXPECT_EQ(label.size(), text);
  label.SetEscapement(90);
  EXPECT_EQ(label.size(), text.transposed());

  // Reading upward along the left edge: the capitals at the bottom, the dots above them.
  label.SetTextStyle(tsNone);
  label.SetColor(Qt::white);
  const QImage image = Render(label);
  const TInk ink = InkOf(image, Qt::black);
  ASSERT_GT(ink.Count, 50);
  // y grows downward, so a centre below 0.6 of the height lies in the lower part.
  EXPECT_GT(ink.Y, label.height() * 0.6) << "the heavy end of the text is at the bottom";
  EXPECT_LT(ink.X, label.width());
}

TEST(TRotateLabel, RaisedAndRecessedColours) {
  TestApplication();
  struct Case {
    const char* name;
    TTextStyle style;
    int escapement;
    bool highlightBelowRight;
  };
  // A recessed text has its highlight below and to the right of its shadow, a raised one the other
  // way round. An angle of 360 must look like 0.
  const Case cases[] = {
      {"recessed, flat", tsRecessed, 0, true},
      {"raised, flat", tsRaised, 0, false},
      {"recessed, at 360", tsRecessed, 360, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TRotateLabel label;
    QPalette palette = label.palette();
    // Green, red and blue lie 510 apart by the measure of InkOf, so no pixel can count for two of
    // them.
    palette.setColor(QPalette::Light, Qt::green);
    palette.setColor(QPalette::Dark, Qt::red);
    label.setPalette(palette);
    label.setFont(SharpFont(40));
    label.SetFontColor(Qt::blue);
    label.SetColor(Qt::white);
    label.SetEscapement(c.escapement);
    label.SetCaption("HIH");
    label.SetTextStyle(c.style);
    const QImage image = Render(label);
    const TInk highlight = InkOf(image, Qt::green);
    const TInk shadow = InkOf(image, Qt::red);
    // The centres compared below mean something only if both colours were really drawn.
    ASSERT_GT(highlight.Count, 20);
    ASSERT_GT(shadow.Count, 20);
    EXPECT_GT(InkOf(image, Qt::blue).Count, 100);
    EXPECT_EQ(highlight.X > shadow.X, c.highlightBelowRight);
    EXPECT_EQ(highlight.Y > shadow.Y, c.highlightBelowRight);
  }
}

TEST(TRotateLabel, FlatLookAndDisabledGrey) {
  TestApplication();
  TRotateLabel label;
  QPalette palette = label.palette();
  palette.setColor(QPalette::Light, Qt::green);
  palette.setColor(QPalette::Dark, Qt::red);
  // Set for the disabled state alone, so this colour can appear only after setEnabled(false),
  // where it must replace the blue font colour.
  palette.setColor(QPalette::Disabled, QPalette::WindowText, QColor(255, 0, 255));
  label.setPalette(palette);
  label.setFont(SharpFont(40));
  label.SetFontColor(Qt::blue);
  label.SetEscapement(0);
  label.SetCaption("HIH");
  label.SetTextStyle(tsNone);
  QImage image = Render(label);
  EXPECT_EQ(InkOf(image, Qt::green).Count + InkOf(image, Qt::red).Count, 0);
  EXPECT_GT(InkOf(image, Qt::blue).Count, 100);
  label.setEnabled(false);
  image = Render(label);
  EXPECT_EQ(InkOf(image, Qt::blue).Count, 0);
  EXPECT_GT(InkOf(image, QColor(255, 0, 255)).Count, 100);
}

TEST(TRotateLabel, TransparentLeavesTheBackgroundAndOpaqueFillsIt) {
  TestApplication();
  TRotateLabel label;
  // With automatic sizing off the empty caption cannot change the size, and the pixel at 45, 15
  // stays inside the 50 by 20 label.
  label.SetAutoSize(false);
  label.resize(50, 20);
  label.SetCaption("");
  label.SetColor(Qt::yellow);
  EXPECT_EQ(Render(label).pixelColor(45, 15), QColor(Qt::yellow));
  label.SetTransparent(true);
  // The white comes from the fill in Render, which shows that the label painted nothing there.
  EXPECT_EQ(Render(label).pixelColor(45, 15), QColor(Qt::white));
}

}  // namespace
