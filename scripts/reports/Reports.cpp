// The four reports and the text-lines report on the band engine.
#include "scripts/reports/Reports.h"

#include "scripts/reports/PageDecors.h"
#include "scripts/runtime/Dates.h"
#include "scripts/runtime/Revisions.h"

#include <QCoreApplication>

namespace zyn {

namespace {

// Builds report documents from records or plain text lines, one band for each. A builder fixes the
// paper, columns and page decoration when it is made, from the report's kind; AddScript and
// AddType then append bands in the order they are called, and Finish hands the document over,
// after which the builder holds none. List reports share one set of columns between the page
// headings and the bands, while the script report has no columns and gives each script a band
// across the frame. MakeTextLinesReport does the whole sequence in one call, with a single column.
constexpr double kMargin = 36;  // points: half an inch
// In dots, where the margin above is in points: 6 points are 100 dots.
constexpr double kColumnGap = Pt(6);

// Indexed by TReportKind, so the rows must stand in the order of its enumerators. The macro only
// marks the texts for translation; a title is translated when its builder is made.
const TReportInfo kInfos[] = {
    {"PrintSCR:TYPE", QT_TRANSLATE_NOOP("Reports", "Printing Scripts by Type"), fiScripts,
     QT_TRANSLATE_NOOP("Reports", "Scripts Sorted by Script Type - Zyn Script Manager")},
    {"PrintSCR:Script_Name", QT_TRANSLATE_NOOP("Reports", "Printing Scripts by Name"), fiScripts,
     QT_TRANSLATE_NOOP("Reports", "Scripts Sorted by Name - Zyn Script Manager")},
    {"PrintTYP:Type", QT_TRANSLATE_NOOP("Reports", "Printing Script Types"), fiTypes,
     QT_TRANSLATE_NOOP("Reports", "Active Script Types Report - Zyn Script Manager")},
    {"PrintScript", QT_TRANSLATE_NOOP("Reports", "Printing Selected Script"), fiScripts, ""},
};

// Columns as shares of the width, each followed by a gap.
struct TShare {
  // A fraction of the page width, gap included; the shares of one table must not add up to more
  // than 1.
  double share;
  TTextAlign align;
  const char* heading;
};

// Name 32, Description 60, Revision 12, Date 10, Script Type 20, Extension 4 characters; the
// short columns get room for their headings.
constexpr TShare kScriptColumns[] = {
    {0.21, taLeft, QT_TRANSLATE_NOOP("Reports", "Script Name")},
    {0.34, taLeft, QT_TRANSLATE_NOOP("Reports", "Description")},
    {0.09, taRight, QT_TRANSLATE_NOOP("Reports", "Revision")},
    {0.09, taLeft, QT_TRANSLATE_NOOP("Reports", "Date")},
    {0.16, taLeft, QT_TRANSLATE_NOOP("Reports", "Script Type")},
    {0.11, taLeft, QT_TRANSLATE_NOOP("Reports", "Extension")},
};
// These shares add up to 0.65, so the rest of the width stays empty at the right.
constexpr TShare kTypeColumns[] = {
    {0.40, taLeft, QT_TRANSLATE_NOOP("Reports", "Script Type")},
    {0.25, taLeft, QT_TRANSLATE_NOOP("Reports", "File Extension")},
};
constexpr TShare kLineColumns[] = {{1.0, taLeft, ""}};

template <std::size_t N>
TColumns MakeColumns(const TShare (&shares)[N], double width) {
  auto columns = std::make_shared<std::vector<TColumn>>();
  double x = 0;
  for (const TShare& s : shares) {
    const double w = width * s.share;
    // The gap comes out of the column's own share, while x moves on by the whole share. With a
    // width of 12000 dots, a share of 0.21 takes 2520: 2420 for text, 100 for the gap, and the
    // next column starts at 2520. The lower bound of one point keeps the width positive on very
    // narrow paper.
    columns->push_back({x, std::max(w - kColumnGap, Pt(1)), s.align});
    x += w;
  }
  return columns;
}

template <std::size_t N>
std::vector<QString> Headings(const TShare (&shares)[N]) {
  std::vector<QString> headings;
  for (const TShare& s : shares)
    headings.push_back(QCoreApplication::translate("Reports", s.heading));
  return headings;
}

QString RevisionText(std::int32_t revision) {
  // Trimmed so that blanks around the formatted number cannot push it off the edge of its
  // right-aligned column.
  return QString::fromStdString(FormatRevision(revision)).trimmed();
}

std::unique_ptr<TReportDocument> ListDocument(const QPageLayout& layout, const QString& title,
                                              TColumns columns, std::vector<QString> headings,
                                              bool box, const TTextMeasure& measure) {
  // The decoration's heights are asked for before it exists, because the frame must already leave
  // room for the header and footer when the document is made.
  const TPageFrame frame =
      FrameOf(layout, TListDecor::HeaderHeight(measure), TListDecor::FooterHeight(measure));
  return std::make_unique<TReportDocument>(
      layout, frame, std::make_unique<TListDecor>(title, columns, std::move(headings), box));
}

}  // namespace

const TReportInfo& ReportInfo(TReportKind kind) {
  // No range check: kind must be one of the enumerators.
  return kInfos[kind];
}

QString FieldText(const std::string& field) {
  // The clipped bytes are decoded as UTF-8; invalid sequences come out as replacement characters.
  return QString::fromStdString(std::string(ClipText(field)));
}

QPageLayout ReportPageLayout(TReportKind kind, const QPageSize& paper) {
  const bool across = kind == rkScriptsByType || kind == rkScriptsByName;
  return QPageLayout(paper, across ? QPageLayout::Landscape : QPageLayout::Portrait,
                     QMarginsF(kMargin, kMargin, kMargin, kMargin), QPageLayout::Point);
}

TReportBuilder::TReportBuilder(TReportKind kind, const QPageSize& paper,
                               const TTextMeasure& measure)
    : kind_(kind), measure_(measure) {
  const QPageLayout layout = ReportPageLayout(kind, paper);
  const QString title = QCoreApplication::translate("Reports", ReportInfo(kind).title);
  // Only the width is wanted here, so the header and footer heights are given as 0; the document
  // gets its own frame with the real ones.
  const double width = FrameOf(layout, 0, 0).Width();
  switch (kind) {
    case rkScriptsByType:
    case rkScriptsByName:
      columns_ = MakeColumns(kScriptColumns, width);
      document_ = ListDocument(layout, title, columns_, Headings(kScriptColumns), true, measure);
      break;
    case rkTypes:
      columns_ = MakeColumns(kTypeColumns, width);
      document_ = ListDocument(layout, title, columns_, Headings(kTypeColumns), false, measure);
      break;
    case rkScript:
      // columns_ stays unset for this kind, which is why AddScript must branch on the kind before
      // it makes a columns band.
      document_ = std::make_unique<TReportDocument>(
          layout, FrameOf(layout, 0, TScriptDecor::FooterHeight(measure)),
          std::make_unique<TScriptDecor>());
      break;
  }
}

TReportBuilder::~TReportBuilder() = default;

void TReportBuilder::AddScript(const TScriptsRecord& s) {
  // A record whose bytes were changed on the disk prints as damaged, as the list shows it.
  const QString name = s.Damaged ? QStringLiteral("(damaged record)") : FieldText(s.Name);
  // Only the name is replaced for a damaged record; its other fields still print as they were
  // read.
  if (kind_ == rkScript) {
    const TScriptFields fields{name,
                               FieldText(s.Description),
                               RevisionText(s.Revision),
                               QString::fromStdString(FormatDate(s.Date)),
                               FieldText(s.Script_Type),
                               FieldText(s.Extension),
                               QString::fromStdString(s.Source)};
    document_->Add(std::make_unique<TScriptBand>(fields, document_->Frame().Width(), measure_));
    return;
  }
  // The values are matched to the columns by position, so their order must follow kScriptColumns.
  document_->Add(std::make_unique<TColumnsBand>(
      columns_,
      std::vector<QString>{name, FieldText(s.Description), RevisionText(s.Revision),
                           QString::fromStdString(FormatDate(s.Date)), FieldText(s.Script_Type),
                           FieldText(s.Extension)},
      measure_));
}

void TReportBuilder::AddType(const TTypesRecord& t) {
  // Two values for the two columns of kTypeColumns, so this suits a builder made for rkTypes only.
  document_->Add(std::make_unique<TColumnsBand>(
      columns_, std::vector<QString>{FieldText(t.Script_Type), FieldText(t.Extension)}, measure_));
}

void TReportBuilder::SetDefaultNote(const QString& note) {
  document_->SetDefaultNote(note);
}

std::size_t TReportBuilder::Details() const {
  // Counts the bands added so far. It reads the document, so it must be called before Finish.
  return document_->BandCount();
}

std::unique_ptr<TReportDocument> TReportBuilder::Finish() {
  document_->Finish();
  // The move leaves document_ null; adding, counting or finishing again after this would
  // dereference a null pointer.
  return std::move(document_);
}

std::unique_ptr<TReportDocument> MakeTextLinesReport(const QString& title, const QStringList& lines,
                                                     const QPageSize& paper,
                                                     const TTextMeasure& measure) {
  const QPageLayout layout(paper, QPageLayout::Portrait,
                           QMarginsF(kMargin, kMargin, kMargin, kMargin), QPageLayout::Point);
  // MakeColumns takes a gap off every column, so one gap is added first: the single column then
  // spans the whole frame width.
  const TColumns columns = MakeColumns(kLineColumns, FrameOf(layout, 0, 0).Width() + kColumnGap);
  auto document = ListDocument(layout, title, columns, {QString()}, false, measure);
  for (const QString& line : lines) {
    // Tabs go to their stops; a line end inside a line prints as a blank.
    const std::vector<QString> parts = PrintedLines(line);
    // PrintedLines returns at least one part, so an empty line still gets its band and keeps its
    // place on the page. "a\nb" prints as "a b"; tab stops are counted afresh after each line end.
    const QString printed = QStringList(parts.begin(), parts.end()).join(u' ');
    document->Add(std::make_unique<TColumnsBand>(columns, std::vector<QString>{printed}, measure));
  }
  document->Finish();
  return document;
}

}  // namespace zyn
