// The reports' pages formed from records, checked as painted: every mark inside the margins,
// no two texts on top of each other, every page carrying its head and foot.
#include "scripts/reports/PageDecors.h"
#include "scripts/reports/ReportBands.h"
#include "scripts/reports/ReportDocument.h"
#include "scripts/reports/Reports.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace zyn::test {
namespace {

// Records what a page paints, with the real fonts' measure.
class TRecordingPainter final : public TPagePainter {
public:
  // One painted item. An empty text marks a box or rule, which CheckPages holds to the margins but
  // leaves out of the overlap check, since text may lie on a filled box.
  struct TMark {
    QRectF box;
    QString text;  // empty for boxes and rules
    TFontRole role = frBody;
    std::vector<TSourcePiece> pieces;  // the styles of a coloured source line
  };
  // The stored box is as wide as the text measures, not as wide as the room it was given. With x
  // 100, a room of 50 and a text 20 wide, the left edge is 100, 130 or 115 for left, right and
  // centred.
  void Text(double x, double top, double width, const QString& text, TFontRole role,
            TTextAlign align) override {
    const double w = measure_.Width(text, role);
    const double left = align == taLeft    ? x
                        : align == taRight ? x + width - w
                                           : x + (width - w) / 2;
    marks.push_back({QRectF(left, top, w, measure_.LineHeight(role)), text, role, {}});
    // A text that is wider than the room it was given runs into its neighbour.
    if (w > width + 0.5) overflows.push_back(text);
  }
  void StyledText(double x, double top, double width, const QString& text, TFontRole role,
                  std::span<const TSourcePiece> pieces) override {
    // Text() has to run first: it adds the mark that back() then refers to. The pieces are copied
    // because a span only views the caller's memory, and the marks are read after painting is
    // over.
    Text(x, top, width, text, role, taLeft);
    marks.back().pieces.assign(pieces.begin(), pieces.end());
  }
  void Fill(const QRectF& box, int) override { marks.push_back({box, {}, frBody, {}}); }
  void Frame(const QRectF& box) override { marks.push_back({box, {}, frBody, {}}); }
  // A rule is kept as a box of no height, which is enough to check its ends and its place against
  // the margins.
  void Rule(double x1, double x2, double y) override {
    marks.push_back({QRectF(x1, y, x2 - x1, 0), {}, frBody, {}});
  }
  // The painter hands out the same measure it uses for its own boxes, so code that asks it for
  // sizes agrees with the checks.
  [[nodiscard]] const TTextMeasure& Measure() const override { return measure_; }

  std::vector<TMark> marks;
  std::vector<QString> overflows;

private:
  TQtTextMeasure measure_;
};

TScriptsRecord Script(const std::string& name, const std::string& description,
                      const std::string& source = "") {
  TScriptsRecord r;
  r.Name = name;
  r.Description = description;
  r.Revision = 1234567;
  r.Date = 72000;
  r.Script_Type = "Batch Procedure";
  r.Extension = "BAT";
  r.Source = source;
  return r;
}

// Checks every page of a document; returns the texts of all pages, page by page.
std::vector<QStringList> CheckPages(const TReportDocument& doc) {
  std::vector<QStringList> texts;
  const TPageFrame& f = doc.Frame();
  // The paper less its margins, in the same units as the painted boxes. Each mark is held against
  // this area.
  const QRectF inside(f.margins.left(), f.margins.top(), f.Width(),
                      f.paper.height() - f.margins.top() - f.margins.bottom());
  for (int page = 0; page < doc.PageCount(); ++page) {
    SCOPED_TRACE("page " + std::to_string(page + 1));
    TRecordingPainter painter;
    doc.PaintPage(painter, page);
    for (const QString& o : painter.overflows)
      ADD_FAILURE() << "wider than its room: " << o.toStdString();
    QStringList pageTexts;
    for (std::size_t i = 0; i < painter.marks.size(); ++i) {
      const auto& m = painter.marks[i];
      // Half a unit of slack on each side, so rounding in the measured widths does not count as
      // leaving the margins.
      const QRectF room = inside.adjusted(-0.5, -0.5, 0.5, 0.5);
      EXPECT_TRUE(m.box.left() >= room.left() && m.box.right() <= room.right() &&
                  m.box.top() >= room.top() && m.box.bottom() <= room.bottom())
          << "outside the margins: '" << m.text.toStdString() << "'";
      if (m.text.isEmpty()) continue;
      // Texts are gathered in the order they are painted. The test that puts a printed source
      // together again depends on this.
      pageTexts << m.text;
      // Starting at i + 1 compares each pair once and never a mark with itself.
      for (std::size_t j = i + 1; j < painter.marks.size(); ++j) {
        const auto& o = painter.marks[j];
        if (o.text.isEmpty()) continue;
        // Both boxes are drawn in by half a unit, so neighbours that only touch do not count as
        // overlapping. Lines that meet at 100 become one ending at 99.5 and one starting at 100.5.
        const QRectF overlap =
            m.box.adjusted(0.5, 0.5, -0.5, -0.5).intersected(o.box.adjusted(0.5, 0.5, -0.5, -0.5));
        EXPECT_TRUE(overlap.isEmpty())
            << "'" << m.text.toStdString() << "' over '" << o.text.toStdString() << "'";
      }
    }
    texts.push_back(pageTexts);
  }
  return texts;
}

TEST(TReportBuilder, ListReportsKeepEveryCellInsideItsColumnAndThePage) {
  struct Case {
    const char* name;
    TReportKind kind;
    QPageSize paper;
  };
  const Case cases[] = {
      {"by name on Letter", rkScriptsByName, QPageSize(QPageSize::Letter)},
      {"by type on A4", rkScriptsByType, QPageSize(QPageSize::A4)},
      {"by name on A5", rkScriptsByName, QPageSize(QPageSize::A5)},
      {"types on Letter", rkTypes, QPageSize(QPageSize::Letter)},
  };
  // W and M are among the widest letters of a proportional font, so these values press hardest on
  // the column widths.
  const std::string wide(32, 'W');
  const std::string wideDescription(60, 'M');
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TQtTextMeasure measure;
    TReportBuilder builder(c.kind, c.paper, measure);
    for (int i = 0; i < 120; ++i) {
      if (c.kind == rkTypes) {
        TTypesRecord t;
        // Rows 0, 3, 6 and so on get the wide values and the others short ones, so both kinds
        // stand next to each other on a page.
        t.Script_Type = i % 3 ? "Type " + std::to_string(i) : std::string(20, 'W');
        t.Extension = i % 3 ? "X" : "WWWW";
        builder.AddType(t);
      } else {
        // Each fourth script, starting with the first, has the wide name and description. Those
        // rows have to fit without running into the ordinary ones around them.
        builder.AddScript(i % 4 ? Script("Script " + std::to_string(i), "A short one")
                                : Script(wide, wideDescription));
      }
    }
    const std::unique_ptr<TReportDocument> doc = builder.Finish();
    // With a single page, the checks below would say nothing about the head and foot after a page
    // break.
    ASSERT_GT(doc->PageCount(), 1);
    const std::vector<QStringList> pages = CheckPages(*doc);
    const QString title = QString::fromLatin1(ReportInfo(c.kind).title);
    for (std::size_t p = 0; p < pages.size(); ++p) {
      // QStringList::contains matches whole entries, so the title, the word "Page" and the number
      // must each be painted as a text of its own.
      EXPECT_TRUE(pages[p].contains(title)) << "page " << p + 1;
      EXPECT_TRUE(pages[p].contains(QString::number(p + 1))) << "page " << p + 1;
      EXPECT_TRUE(pages[p].contains(QStringLiteral("Page"))) << "page " << p + 1;
    }
  }
}

TEST(TReportBuilder, AScriptRunsOverPagesWithItsNameAtEveryFoot) {
  TQtTextMeasure measure;
  TReportBuilder builder(rkScript, QPageSize(QPageSize::Letter), measure);
  std::string source;
  // The loop ends by size, not by line count, so the source passes 60000 characters whatever the
  // length of its lines.
  for (int i = 0; source.size() < 60000; ++i)
    source += "  line " + std::to_string(i) + " of a long source, with words to wrap\r\n";
  source += std::string(3000, 'x');  // one line with no blank to break at
  builder.AddScript(Script("LongOne", "Long", source));
  builder.AddScript(Script("Second", "Short", "one line"));
  builder.SetDefaultNote(QStringLiteral("LongOne"));
  const std::unique_ptr<TReportDocument> doc = builder.Finish();
  ASSERT_GE(doc->PageCount(), 3);
  const std::vector<QStringList> pages = CheckPages(*doc);
  // Pages up to the last but one must name LongOne and the last must name Second. The second
  // script therefore starts on a new page and takes just that one.
  for (std::size_t p = 0; p + 1 < pages.size(); ++p)
    EXPECT_TRUE(pages[p].contains(QStringLiteral("Report on: LongOne"))) << "page " << p + 1;
  EXPECT_TRUE(pages.back().contains(QStringLiteral("Report on: Second")));
  // Every line of the source is printed once, in order.
  QString printed;
  // Head, foot and field texts are left out by their beginnings. The numbered lines start with "
  // line " and each piece of the broken run starts with an x, so joining them gives back the
  // source.
  for (const QStringList& page : pages)
    for (const QString& t : page)
      if (t.startsWith(QLatin1String("  line ")) || t.startsWith(u'x')) printed += t;
  QString expected = QString::fromStdString(source);
  expected.remove(QStringLiteral("\r\n"));
  // Blanks are taken out of both strings, so the comparison is about the other characters and
  // their order, not about blanks lost or kept where a line wraps.
  printed.remove(u' ');
  expected.remove(u' ');
  EXPECT_EQ(printed, expected);
}

TEST(TReportBuilder, ASourcePrintsInAFixedPitchFontSoItsColumnsLineUp) {
  TQtTextMeasure measure;
  TReportBuilder builder(rkScript, QPageSize(QPageSize::Letter), measure);
  // Narrow and wide letters in equal number before the bar: the bars line up only if both sets of
  // four measure the same.
  builder.AddScript(Script("Columns", "Aligned", "iiii|narrow\r\nMMMM|wide\r\n"));
  const std::unique_ptr<TReportDocument> doc = builder.Finish();
  TRecordingPainter painter;
  doc->PaintPage(painter, 0);
  std::vector<TRecordingPainter::TMark> lines;
  for (const auto& m : painter.marks) {
    // This is the script's name among the fields, which stays in the body font; only the source
    // lines change to the fixed-pitch one.
    if (m.text == QStringLiteral("Columns")) {
      EXPECT_EQ(m.role, frBody) << "fields as before";
    }
    if (m.text.startsWith(QLatin1String("iiii")) || m.text.startsWith(QLatin1String("MMMM")))
      lines.push_back(m);
  }
  ASSERT_EQ(lines.size(), 2u);
  for (const auto& line : lines) EXPECT_EQ(line.role, frSource) << line.text.toStdString();
  // The bars stand one above the other.
  EXPECT_DOUBLE_EQ(measure.Width(QStringLiteral("iiii"), frSource),
                   measure.Width(QStringLiteral("MMMM"), frSource));
  // The counter-check: in the body font the same letters differ in width, so the equality above
  // comes from the source font and not from the measure.
  EXPECT_LT(measure.Width(QStringLiteral("iiii"), frBody),
            measure.Width(QStringLiteral("MMMM"), frBody));
}

// The style of the character at offset in a line's pieces; pieces must cover the line.
TZynSyntaxStyle StyleAt(const std::vector<TSourcePiece>& pieces, const QString& line, int offset) {
  // next is where the coming piece has to start. Pieces of 6 and 4 characters take it from 0 to 6
  // to 10, so a gap, an overlap or a missing end shows up as a mismatch.
  int next = 0;
  for (const TSourcePiece& p : pieces) {
    EXPECT_EQ(p.start, next) << "pieces follow each other";
    next = p.start + p.length;
  }
  EXPECT_EQ(next, line.size()) << "pieces cover the line";
  for (const TSourcePiece& p : pieces)
    if (offset >= p.start && offset < p.start + p.length) return p.style;
  ADD_FAILURE() << "no piece at " << offset << " of " << line.toStdString();
  // Reached only after the failure is recorded; the function still has to return some style.
  return ssNormal;
}

TEST(TScriptBand, StylesGoWithTheirPiecesAcrossAWrappedLine) {
  TQtTextMeasure measure;
  // In a fixed-pitch font the width of 30 letters gives a line of 30 places, so the wrapping can
  // be worked out by counting.
  const double width = measure.Width(QString(30, u'x'), frSource);
  const QString words = QStringLiteral("words that wrap within thirty places");
  TScriptFields fields;
  fields.extension = QStringLiteral("c");
  fields.source =
      QStringLiteral("/* opened here\n  closed */ int x = \"") + words + QStringLiteral("\";\n");
  const TScriptBand band(fields, width, measure);
  ASSERT_GE(band.SourceLineCount(), 4u);
  EXPECT_TRUE(band.Coloured());
  struct Case {
    std::size_t line;
    const char* text;  // a text the line holds
    TZynSyntaxStyle style;
  };
  const Case cases[] = {
      {0, "opened", ssComment}, {1, "closed", ssComment}, {1, "int", ssType},
      {1, "x", ssNormal},       {2, "wrap", ssString},  // the string runs on onto the wrapped line
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const QString line = band.SourceLine(c.line);
    const int at = static_cast<int>(line.indexOf(QString::fromUtf8(c.text)));
    ASSERT_GE(at, 0) << line.toStdString();
    EXPECT_EQ(StyleAt(band.SourcePieces(c.line), line, at), c.style);
  }
}

TEST(TReportBuilder, AScriptsColoursRunOnOverAPageBreakAndAPlainOneHasNone) {
  // The comment opens on the first line and closes after 200 more. A line on the second page has
  // nothing in itself to show that it belongs to a comment, so its style must be carried over from
  // the first.
  std::string source = "/*\n";
  for (int i = 0; i < 200; ++i) source += " * comment line " + std::to_string(i) + "\n";
  source += " */\nint main(void);\n";
  struct Case {
    const char* extension;
    bool coloured;
  };
  // The same source is used twice and only the extension differs, so it alone decides whether
  // there are colours.
  for (const Case c : {Case{"c", true}, Case{"zzq", false}}) {
    SCOPED_TRACE(c.extension);
    TQtTextMeasure measure;
    TReportBuilder builder(rkScript, QPageSize(QPageSize::Letter), measure);
    TScriptsRecord script = Script("Commented", "A long comment", source);
    script.Extension = c.extension;
    builder.AddScript(script);
    const std::unique_ptr<TReportDocument> doc = builder.Finish();
    ASSERT_GE(doc->PageCount(), 2);
    EXPECT_EQ(doc->Coloured(), c.coloured);
    std::vector<TRecordingPainter::TMark> lines;
    for (int page = 0; page < doc->PageCount(); ++page) {
      TRecordingPainter painter;
      doc->PaintPage(painter, page);
      for (const auto& m : painter.marks)
        if (m.role == frSource) lines.push_back(m);
      // Pages count from 0, so this is the second one, the first after a break.
      if (page == 1 && c.coloured) {
        const auto first = std::find_if(painter.marks.begin(), painter.marks.end(),
                                        [](const auto& m) { return m.role == frSource; });
        ASSERT_NE(first, painter.marks.end());
        EXPECT_TRUE(first->text.startsWith(QLatin1String(" * comment line")));
        // Offset 3 is the c of "comment", after a blank, the star and another blank.
        EXPECT_EQ(StyleAt(first->pieces, first->text, 3), ssComment) << "carried over the break";
      }
    }
    // One opening line, 200 comment lines, the closing line and the declaration make 203. The line
    // end after the declaration adds none, and no line is long enough to wrap.
    ASSERT_EQ(lines.size(), 203u);
    for (const auto& m : lines) EXPECT_EQ(m.pieces.empty(), !c.coloured) << m.text.toStdString();
    if (c.coloured) {
      // The last line starts with "int", which has the type style only if the comment was seen to
      // end on the line before.
      EXPECT_EQ(StyleAt(lines.back().pieces, lines.back().text, 0), ssType);
    }
  }
}

TEST(PageNumberText, ShowsFourPositionsWithLeadingZerosAsBlanks) {
  // The number is right-aligned in four places after one separating blank, so a single digit has
  // four blanks before it. A fifth digit widens the text and nothing is cut off.
  EXPECT_EQ(PageNumberText(1), QStringLiteral("Page    1"));
  EXPECT_EQ(PageNumberText(42), QStringLiteral("Page   42"));
  EXPECT_EQ(PageNumberText(9999), QStringLiteral("Page 9999"));
  EXPECT_EQ(PageNumberText(12345), QStringLiteral("Page 12345"));
}

TEST(PrintedLines, ExpandsTabsAndSplitsAtEveryKindOfLineEnd) {
  struct Case {
    const char* name;
    const char* source;
    std::vector<const char*> lines;
  };
  // An empty source still gives one empty line, while a line end at the very end adds none. Tab
  // stops stand every 8 places: after "ab" six blanks bring c to column 8, and seven more bring d
  // to column 16.
  const Case cases[] = {
      {"empty", "", {""}},
      {"CR LF", "a\r\nb", {"a", "b"}},
      {"trailing CR LF adds no line", "a\r\n", {"a"}},
      {"LF and lone CR", "a\nb\rc", {"a", "b", "c"}},
      {"blank line kept", "a\r\n\r\nb", {"a", "", "b"}},
      {"tab to the next stop", "ab\tc\td", {"ab      c       d"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<QString> expected;
    for (const char* l : c.lines) expected.push_back(QString::fromLatin1(l));
    EXPECT_EQ(PrintedLines(QString::fromLatin1(c.source)), expected);
  }
}

TEST(TQtTextMeasure, WrapsWithinTheWidthAndLosesNoCharacter) {
  TQtTextMeasure m;
  // The accented letters check that positions count characters and not bytes. The run of 200 W's
  // has no blank and is wider than a line, so it has to be broken inside the word.
  const QString text =
      QStringLiteral("Ünïcödé words and a verylongwordwithoutanyblankatall ") + QString(200, u'W');
  const double width = Pt(100);
  const std::vector<TTextSpan> spans = m.Wrap(text, frBody, width);
  ASSERT_GT(spans.size(), 3u);
  int next = 0;
  for (const TTextSpan& s : spans) {
    // Each span starts where the one before ended, and the last ends with the text, so no
    // character is dropped or taken twice.
    EXPECT_EQ(s.start, next);
    // The span is trimmed before measuring because the blank at a break stays in it and may reach
    // past the edge, where it does not show.
    EXPECT_LE(m.Width(text.mid(s.start, s.length).trimmed(), frBody), width + 0.5);
    next = s.start + s.length;
  }
  EXPECT_EQ(next, text.size());
}

}  // namespace
}  // namespace zyn::test
