// Report fonts and the measure of their text.
#include "scripts/reports/ReportText.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QTextLayout>

#include <array>
#include <cmath>

namespace zyn {

namespace {

// Turns a font role into a Qt font and measures text with it in layout dots. The role indexes one
// table of sizes and weights, from which each measure object builds its fonts and their metrics
// once. Heights, widths and wrapping read those same entries, so what is measured is the font that
// Font() hands out. The role is used as an array index without a check. PrintedLines stands apart:
// it splits source text and expands tabs without any font.
struct TRoleFont {
  double points;
  bool bold;
};

constexpr TRoleFont kRoleFonts[kFontRoleCount] = {
    {14.0, true},  // frTitle
    {9.0, true},   // frHeading
    {9.0, false},  // frBody
    {7.5, false},  // frSmall
    {9.0, false},  // frSource
};

constexpr int kTabStop = 8;

QFont MakeFont(TFontRole role) {
  QFont font(role == frSource ? SourceFontFamily() : ReportFontFamily());
  if (role == frSource) font.setStyleHint(QFont::Monospace);
  // The pixel size is in layout dots, so no device resolution enters here: 9 points are 9 * 1200 /
  // 72 = 150 dots, and 14 points, 233.33 dots, round to 233.
  font.setPixelSize(static_cast<int>(std::lround(Pt(kRoleFonts[role].points))));
  font.setBold(kRoleFonts[role].bold);
  // Unhinted outlines scale linearly: what is measured in dots is what any device prints.
  font.setHintingPreference(QFont::PreferNoHinting);
  font.setKerning(false);
  return font;
}

}  // namespace

QString ReportFontFamily() {
  // The family is looked up on the first call only; a font installed later is not picked up while
  // the program runs.
  static const QString family = [] {
    const QString wanted = QStringLiteral("Liberation Sans");
    if (QFontDatabase::hasFamily(wanted)) return wanted;
    return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
  }();
  return family;
}

QString SourceFontFamily() {
  static const QString family = [] {
    const QString wanted = QStringLiteral("Liberation Mono");
    if (QFontDatabase::hasFamily(wanted)) return wanted;
    return QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
  }();
  return family;
}

struct TQtTextMeasure::TFonts {
  std::array<QFont, kFontRoleCount> fonts;
  // Must stay declared after fonts: members are initialized in declaration order, and each entry
  // is built from the font at the same index.
  std::array<QFontMetricsF, kFontRoleCount> metrics;

  TFonts()
      : fonts{MakeFont(frTitle), MakeFont(frHeading), MakeFont(frBody), MakeFont(frSmall),
              MakeFont(frSource)},
        metrics{QFontMetricsF(fonts[0]), QFontMetricsF(fonts[1]), QFontMetricsF(fonts[2]),
                QFontMetricsF(fonts[3]), QFontMetricsF(fonts[4])} {}
};

TQtTextMeasure::TQtTextMeasure() : fonts_(new TFonts()) {}

TQtTextMeasure::~TQtTextMeasure() {
  delete fonts_;
}

const QFont& TQtTextMeasure::Font(TFontRole role) const {
  return fonts_->fonts[role];
}

double TQtTextMeasure::LineHeight(TFontRole role) const {
  return fonts_->metrics[role].lineSpacing();
}

double TQtTextMeasure::Ascent(TFontRole role) const {
  return fonts_->metrics[role].ascent();
}

double TQtTextMeasure::Width(const QString& text, TFontRole role) const {
  return fonts_->metrics[role].horizontalAdvance(text);
}

std::vector<TTextSpan> TQtTextMeasure::Wrap(const QString& text, TFontRole role,
                                            double width) const {
  // Most fields fit their column: one measure instead of a layout.
  if (!text.contains(QChar::LineSeparator) && Width(text, role) <= width)
    return {TTextSpan{0, static_cast<int>(text.size())}};
  QTextLayout layout(text, fonts_->fonts[role]);
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setTextOption(option);
  std::vector<TTextSpan> spans;
  layout.beginLayout();
  for (;;) {
    QTextLine line = layout.createLine();
    if (!line.isValid()) break;
    // A line takes its characters only once its width is set, so the span is read after this, and
    // the next createLine() goes on from where this line ended.
    line.setLineWidth(width);
    spans.push_back({line.textStart(), line.textLength()});
  }
  layout.endLayout();
  if (spans.empty()) spans.push_back({0, static_cast<int>(text.size())});
  return spans;
}

std::vector<QString> PrintedLines(const QString& source) {
  std::vector<QString> lines;
  QString line;
  const auto end = [&] {
    lines.push_back(line);
    line.clear();
  };
  for (qsizetype i = 0; i < source.size(); ++i) {
    const QChar c = source.at(i);
    if (c == u'\r') {
      if (i + 1 < source.size() && source.at(i + 1) == u'\n') ++i;
      end();
    } else if (c == u'\n') {
      end();
    } else if (c == u'\t') {
      // Fills up to the next stop: 5 blanks after 3 characters, a full 8 after 8.
      line.append(QString(kTabStop - line.size() % kTabStop, u' '));
    } else {
      line.append(c);
    }
  }
  // Text after the last line end is a line of its own, but a closing line end adds none: "a\n"
  // gives one line, "a\n\n" two. Empty source still gives one empty line.
  if (!line.isEmpty() || lines.empty()) end();
  return lines;
}

}  // namespace zyn
