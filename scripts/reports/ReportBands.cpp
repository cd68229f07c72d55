// Row bands and script bands.
#include "scripts/reports/ReportBands.h"

#include "scripts/reports/ScriptLanguage.h"

#include <QCoreApplication>

#include <algorithm>
#include <cassert>

namespace zyn {

namespace {

// Forms the two kinds of band and paints them. The constructors wrap the text with the given
// measure and keep the line counts and heights that Strip hands out for page breaking. Paint
// relies on those results: it wraps a cell or field again if it took more than one line, while
// source lines keep their stored cuts. So the width and the painter's measure must match those the
// band was formed with, or text runs past the height set aside for it.
constexpr QChar kSeparator = QChar(0x1f);

// The script block: padding inside its frame, its two columns of labels and values.
constexpr double kBlockPadding = Pt(4);
constexpr double kLeftLabelWidth = Pt(66);
constexpr double kRightLabelWidth = Pt(62);
constexpr double kLeftShare = 0.6;
constexpr double kRuleGap = Pt(3);
constexpr double kAfterScript = Pt(16);

double LeftPart(double width) {
  return width * kLeftShare;
}

// Value columns of the block: x from the band's left edge and width.
struct TValueBox {
  double x;
  double width;
};

// Even fields stand on the left and odd ones on the right. In a band 500 points wide the left part
// is 300: a left value starts at 4 + 66 = 70 and is 300 - 70 - 4 = 226 wide, a right one starts at
// 300 + 4 + 62 = 366 and is 500 - 366 - 4 = 130 wide.
TValueBox ValueBox(int field, double width) {
  const bool left = field % 2 == 0;
  if (left) {
    const double x = kBlockPadding + kLeftLabelWidth;
    return {x, LeftPart(width) - x - kBlockPadding};
  }
  const double x = LeftPart(width) + kBlockPadding + kRightLabelWidth;
  return {x, width - x - kBlockPadding};
}

double LabelX(int field, double width) {
  return field % 2 == 0 ? kBlockPadding : LeftPart(width) + kBlockPadding;
}

// The style of each character of a line: the spans count UTF-8 bytes, the line UTF-16 units.
std::vector<TZynSyntaxStyle> CharacterStyles(const QString& line,
                                             const std::vector<TZynSyntaxSpan>& spans) {
  std::vector<TZynSyntaxStyle> styles(static_cast<std::size_t>(line.size()), ssNormal);
  // Maps UTF-8 bytes to the UTF-16 units they belong to. For "aéb" it holds 0, 1, 1, 2 and the
  // closing 3, so a span of 2 bytes from byte 1 styles unit 1 alone.
  std::vector<int> unitOfByte;
  const QByteArray utf8 = line.toUtf8();
  unitOfByte.reserve(static_cast<std::size_t>(utf8.size()) + 1);
  for (qsizetype unit = 0; unit < line.size(); ++unit) {
    // A surrogate pair is converted as a whole. Its bytes point at the first unit, and a span that
    // ends after it maps to the unit past the second, so both halves get the style.
    const bool pair = line[unit].isHighSurrogate() && unit + 1 < line.size();
    const int bytes = static_cast<int>(QStringView(line).mid(unit, pair ? 2 : 1).toUtf8().size());
    for (int b = 0; b < bytes; ++b) unitOfByte.push_back(static_cast<int>(unit));
    if (pair) ++unit;
  }
  // The entry past the last byte maps the end of the line to its length. unitAt clamps larger
  // offsets to it, which keeps the writes below within styles.
  unitOfByte.push_back(static_cast<int>(line.size()));
  const auto unitAt = [&](std::int32_t byte) {
    return unitOfByte[static_cast<std::size_t>(
        std::clamp<std::int32_t>(byte, 0, static_cast<std::int32_t>(unitOfByte.size()) - 1))];
  };
  for (const TZynSyntaxSpan& span : spans) {
    const int to = unitAt(span.Start + span.Length);
    for (int unit = unitAt(span.Start); unit < to; ++unit)
      styles[static_cast<std::size_t>(unit)] = span.Style;
  }
  return styles;
}

}  // namespace

QString CellText(const QString& text) {
  QString cell = text;
  for (QChar& c : cell)
    if (c.unicode() < 0x20 || c.unicode() == 0x7f) c = u' ';
  return cell;
}

// The cells are joined into one string. CellText turns the separator into a blank too, as it lies
// below 0x20, so a cell can't contain one and be split in two.
TColumnsBand::TColumnsBand(TColumns columns, const std::vector<QString>& values,
                           const TTextMeasure& measure)
    : columns_(std::move(columns)) {
  assert(values.size() == columns_->size() && "one value for each column");
  int most = 1;
  for (std::size_t i = 0; i < values.size(); ++i) {
    const QString cell = CellText(values[i]);
    const int lines = static_cast<int>(measure.Wrap(cell, frBody, (*columns_)[i].width).size());
    lines_.push_back(static_cast<std::uint16_t>(std::min(lines, 0xffff)));
    most = std::max(most, lines);
    values_ += cell;
    values_ += kSeparator;
  }
  values_.squeeze();
  // The tallest cell sets the height: cells of 1, 3 and 2 lines give three line heights plus the
  // padding. A row of empty cells still gets one line, as most starts at 1.
  height_ = most * measure.LineHeight(frBody) + 2 * kRowPadding;
}

QString TColumnsBand::Value(std::size_t column) const {
  return values_.section(kSeparator, static_cast<qsizetype>(column),
                         static_cast<qsizetype>(column));
}

void TColumnsBand::Paint(TPagePainter& painter, double x, double top, double, std::size_t,
                         std::size_t) const {
  const TTextMeasure& measure = painter.Measure();
  const double lineHeight = measure.LineHeight(frBody);
  qsizetype from = 0;
  for (std::size_t i = 0; i < columns_->size(); ++i) {
    // Cells are read in column order by stepping over the separators; an empty cell gives to ==
    // from and so an empty text.
    const qsizetype to = values_.indexOf(kSeparator, from);
    const QString cell = values_.mid(from, to - from);
    from = to + 1;
    const TColumn& column = (*columns_)[i];
    if (lines_[i] <= 1) {
      painter.Text(x + column.x, top + kRowPadding, column.width, cell, frBody, column.align);
      continue;
    }
    double y = top + kRowPadding;
    for (const TTextSpan& span : measure.Wrap(cell, frBody, column.width)) {
      painter.Text(x + column.x, y, column.width, cell.mid(span.start, span.length).trimmed(),
                   frBody, column.align);
      y += lineHeight;
    }
  }
}

// The fields are listed in pairs, left then right, and row * 2 + side relies on that order. Labels
// are stored untranslated and looked up when the block is painted.
TScriptBand::TScriptBand(const TScriptFields& f, double width, const TTextMeasure& measure)
    : name_(CellText(f.name).trimmed()),
      fields_{{QT_TRANSLATE_NOOP("Reports", "Script Name:"), CellText(f.name)},
              {QT_TRANSLATE_NOOP("Reports", "Date:"), CellText(f.date)},
              {QT_TRANSLATE_NOOP("Reports", "Description:"), CellText(f.description)},
              {QT_TRANSLATE_NOOP("Reports", "Script Type:"), CellText(f.scriptType)},
              {QT_TRANSLATE_NOOP("Reports", "Revision:"), CellText(f.revision)},
              {QT_TRANSLATE_NOOP("Reports", "Extension:"), CellText(f.extension)}} {
  lineHeight_ = measure.LineHeight(frBody);
  sourceLineHeight_ = measure.LineHeight(frSource);
  blockHeight_ = 2 * kBlockPadding;
  for (int row = 0; row < 3; ++row) {
    int lines = 1;
    for (int side = 0; side < 2; ++side) {
      TField& field = fields_[row * 2 + side];
      field.lines = static_cast<int>(
          measure.Wrap(field.value, frBody, ValueBox(row * 2 + side, width).width).size());
      lines = std::max(lines, field.lines);
    }
    // Both fields of a row share the height of the longer one, so the next row starts level on
    // both sides.
    rowHeights_[row] = lines * lineHeight_;
    blockHeight_ += rowHeights_[row];
  }
  paragraphs_ = PrintedLines(f.source);
  const std::unique_ptr<TSyntaxLanguage> language =
      TSyntaxLanguage::Load(LanguageOfExtension(f.extension));
  std::uint32_t state = 0;
  for (std::size_t p = 0; p < paragraphs_.size(); ++p) {
    const std::size_t first = lines_.size();
    for (const TTextSpan& span : measure.Wrap(paragraphs_[p], frSource, width))
      lines_.push_back({static_cast<std::uint32_t>(p), span});
    // Without a language no pieces are made, so the source prints plain and Coloured() stays
    // false.
    if (!language) continue;
    std::vector<TZynSyntaxSpan> spans;
    // The language runs over the whole paragraph, not its wrapped lines, so wrapping can't change
    // the styles. The returned state must go into the next paragraph, or a comment open across
    // lines would lose its style.
    state = language->Run(state, paragraphs_[p].toStdString(), &spans);
    AddPieces(first, CharacterStyles(paragraphs_[p], spans));
  }
  pieces_.shrink_to_fit();
}

// Expects the lines from first on to belong to the paragraph that styles describes. A run of one
// style that crosses a wrap is cut there. For a line of 5 characters from 10, with one style up to
// 12 and another after it, the pieces are {0, 3} and {3, 2}, counted from the line's start.
void TScriptBand::AddPieces(std::size_t first, const std::vector<TZynSyntaxStyle>& styles) {
  for (std::size_t i = first; i < lines_.size(); ++i) {
    TLine& line = lines_[i];
    line.firstPiece = static_cast<std::uint32_t>(pieces_.size());
    const int end = line.span.start + line.span.length;
    for (int c = line.span.start; c < end;) {
      const TZynSyntaxStyle style = styles[static_cast<std::size_t>(c)];
      int to = c + 1;
      while (to < end && styles[static_cast<std::size_t>(to)] == style) ++to;
      pieces_.push_back({c - line.span.start, to - c, style});
      c = to;
    }
    line.lastPiece = static_cast<std::uint32_t>(pieces_.size());
  }
}

// The text is not trimmed, because the offsets of the pieces count from its first character.
QString TScriptBand::SourceLine(std::size_t line) const {
  const TLine& l = lines_[line];
  return paragraphs_[l.paragraph].mid(l.span.start, l.span.length);
}

std::vector<TSourcePiece> TScriptBand::SourcePieces(std::size_t line) const {
  const TLine& l = lines_[line];
  return {pieces_.begin() + l.firstPiece, pieces_.begin() + l.lastPiece};
}

// With 3 source lines there are 5 strips: 0 is the block with its rule, 1 to 3 are the lines, 4 is
// the closing rule and the space after the script.
TStrip TScriptBand::Strip(std::size_t index) const {
  if (index == 0) return {blockHeight_ + 2 * kRuleGap, true};
  if (index <= lines_.size()) return {sourceLineHeight_, false};
  return {kRuleGap + kAfterScript, false};
}

void TScriptBand::PaintBlock(TPagePainter& painter, double x, double top, double width) const {
  painter.Frame(QRectF(x, top, width, blockHeight_));
  const TTextMeasure& measure = painter.Measure();
  double y = top + kBlockPadding;
  for (int row = 0; row < 3; ++row) {
    for (int side = 0; side < 2; ++side) {
      const int index = row * 2 + side;
      const TField& field = fields_[index];
      const TValueBox box = ValueBox(index, width);
      painter.Text(x + LabelX(index, width), y, box.x - LabelX(index, width),
                   QCoreApplication::translate("Reports", field.label), frHeading, taLeft);
      if (field.lines <= 1) {
        painter.Text(x + box.x, y, box.width, field.value, frBody, taLeft);
        continue;
      }
      double line = y;
      for (const TTextSpan& span : measure.Wrap(field.value, frBody, box.width)) {
        painter.Text(x + box.x, line, box.width, field.value.mid(span.start, span.length).trimmed(),
                     frBody, taLeft);
        line += lineHeight_;
      }
    }
    y += rowHeights_[row];
  }
  painter.Rule(x, x + width, top + blockHeight_ + kRuleGap);
}

void TScriptBand::Paint(TPagePainter& painter, double x, double top, double width,
                        std::size_t first, std::size_t last) const {
  double y = top;
  for (std::size_t i = first; i < last; ++i) {
    if (i == 0) {
      PaintBlock(painter, x, y, width);
    } else if (i <= lines_.size()) {
      const TLine& line = lines_[i - 1];
      const QString text = SourceLine(i - 1);
      if (line.firstPiece == line.lastPiece) {
        painter.Text(x, y, width, text, frSource, taLeft);
      } else {
        painter.StyledText(
            x, y, width, text, frSource,
            std::span(pieces_).subspan(line.firstPiece, line.lastPiece - line.firstPiece));
      }
    } else {
      painter.Rule(x, x + width, y + kRuleGap);
    }
    // Steps by the same heights that the page breaks were worked out from, so the two can't drift
    // apart.
    y += Strip(i).height;
  }
}

}  // namespace zyn
