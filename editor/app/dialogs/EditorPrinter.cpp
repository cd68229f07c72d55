// The text device on QPrinter, and the Print and Print setup commands.
#include "editor/app/dialogs/EditorPrinter.h"

#include "common/TextCodec.h"
#include "common/Translate.h"
#include "editor/engine/CustomEditor.h"
#include "editor/widget/QtFontColor.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QVBoxLayout>

#include <array>
#include <unordered_map>

namespace zyn {

namespace {

// Text with all bytes below 0x80 reads the same in Latin-1, so it skips the decoder; a single
// higher byte sends the whole text through DecodeToUtf8.
QString ToQString(std::string_view bytes) {
  bool ascii = true;
  for (const char c : bytes) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
  if (ascii) return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
  const std::string utf8 = DecodeToUtf8(bytes);
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// Character widths of one font on one device, each measured once.
class TCharWidths {
public:
  // Minus one marks a width not yet measured, since zero can be a real width.
  TCharWidths(const QFont& font, QPaintDevice* device) : metrics_(font, device) { ascii_.fill(-1); }

  // Takes the bytes of one character and needs at least one, because it looks at the front byte
  // unasked. ASCII is looked up in a flat table, anything else by its code point in a map.
  int operator()(std::string_view ch) {
    const auto byte = static_cast<unsigned char>(ch.front());
    if (ch.size() == 1 && byte < 0x80) {
      if (ascii_[byte] < 0) ascii_[byte] = metrics_.horizontalAdvance(QChar(byte));
      return ascii_[byte];
    }
    const char32_t code = DecodeChar(ch, 0);
    auto found = others_.find(code);
    if (found == others_.end())
      found = others_.emplace(code, metrics_.horizontalAdvance(ToQString(ch))).first;
    return found->second;
  }

private:
  QFontMetrics metrics_;
  std::array<int, 128> ascii_{};
  std::unordered_map<char32_t, int> others_;
};

// Draws what the layout places and counts the pages. It holds references to the painter and the
// printer, so both must outlive it.
class TQtTextDeviceSink : public ITextDeviceSink {
public:
  TQtTextDeviceSink(QPainter& painter, QPrinter& printer, int ascent, QColor normal)
      : painter_(painter), printer_(printer), ascent_(ascent), normal_(normal) {
    painter_.setPen(normal_);
  }

  void NewPage() override {
    if (!printer_.newPage())
      throw EPrinterError(Translate("EditorPrinter", "The printer could not begin a new page."));
    // Counted only once the printer has really begun the page.
    ++pages_;
  }
  void DrawText(int x, int y, std::string_view text) override {
    // QPainter places text by its baseline while y is the top of the line: with y at 100 and an
    // ascent of 80, the baseline lies at 180.
    painter_.drawText(QPoint(x, y + ascent_), ToQString(text));
  }
  void DrawStyledText(int x, int y, std::string_view text, TZynSyntaxStyle style) override {
    const std::uint32_t rgb = SyntaxStyleRgb(style, false);
    // Zero means the style has no colour of its own and takes the normal one. QColor ignores the
    // alpha byte of a QRgb, so a value with just red, green and blue still prints opaque.
    painter_.setPen(rgb == 0 ? normal_ : QColor(static_cast<QRgb>(rgb)));
    DrawText(x, y, text);
  }
  [[nodiscard]] int Pages() const { return pages_; }

private:
  QPainter& painter_;
  QPrinter& printer_;
  int ascent_;
  QColor normal_;
  // Starts at one because beginning the painter already opens the first page; NewPage is called
  // for the later ones.
  int pages_ = 1;
};

}  // namespace

// Runs one print job from start to end and returns its page count. Lines go from the editor
// through the layout, which breaks them by the measured widths, to the sink that paints them.
// Failures to begin, to turn a page or to finish are thrown as EPrinterError.
int PrintEditorText(QPrinter& printer, const TZynCustomEditor& editor, TPrintRange range,
                    const TZynFont& font, bool coloured) {
  QPainter painter;
  if (!painter.begin(&printer)) {
    // Empty when the job goes to a real printer; the message names a file only when there is one.
    QString where = printer.outputFileName();
    throw EPrinterError(
        where.isEmpty()
            ? Translate("EditorPrinter", "The printer could not start the print job.")
            : FillNumbered(Translate("EditorPrinter",
                                     "The print job could not be started: %1 cannot be written."),
                           {where.toStdString()}));
  }
  const QFont qfont = ToQFont(font);
  painter.setFont(qfont);
  // A system colour follows the screen's palette, which may be light text on a dark ground, so
  // paper gets black instead.
  const QColor normal =
      IsSystemColor(font.Color) ? QColor(Qt::black) : ToQColor(font.Color, QPalette());
  // Measured on the printer, not the screen: ten points are about 13 dots at 96 dpi but 83 at 600,
  // and lines would break in the wrong places.
  const QFontMetrics metrics(qfont, &printer);
  // Only width and height are used below, since the painter's origin already lies at the corner of
  // the printable area.
  const QRect area = printer.pageLayout().paintRectPixels(printer.resolution());
  TCharWidths widths(qfont, &printer);
  TQtTextDeviceSink sink(painter, printer, metrics.ascent(), normal);
  // The layout keeps using the width table and the sink, so both are declared before it and
  // destroyed after it.
  TTextDeviceLayout layout({area.width(), area.height(), metrics.height(),
                            [&widths](std::string_view ch) { return widths(ch); }},
                           sink);
  // The painter ends the job on every way out, an exception included.
  ForEachPrintLine(
      editor, range, coloured,
      [&layout](std::string_view line, const TPrintRuns& runs) { layout.WriteLine(line, runs); });
  // Ended by hand because the painter's destructor would drop the result, and a job that failed at
  // its end would pass for printed.
  if (!painter.end())
    throw EPrinterError(Translate("EditorPrinter", "The print job could not be completed."));
  return sink.Pages();
}

TPrintCommands::TPrintCommands() : printer_(QPrinter::HighResolution) {}

// Works on the same printer object as Print, so the page choices made here hold for the next job.
// The dialog stores them in the printer itself when accepted, which is why its result is not
// needed.
void TPrintCommands::PrintSetup(QWidget* parent, const TRunDialog& run) {
  QPageSetupDialog dialog(&printer_, parent);
  RunModal(run, dialog);
}

void TPrintCommands::PreparePrintDialog(QPrintDialog& dialog, const TZynCustomEditor& current) {
  dialog.setOption(QAbstractPrintDialog::PrintSelection, current.HasSelection());
  dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
  dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
  // Qt's own dialog goes on offering its "Pages from" choice with the page range off; a text
  // job has no pages to choose from, so both of its page choices are taken away.
  if (auto* range = dialog.findChild<QWidget*>(QStringLiteral("gbPrintRange"))) {
    // Each widget is looked up on its own and skipped when absent, so a dialog built differently
    // loses nothing but this adjustment.
    for (const char* pageChoice :
         {"printRange", "from", "label_3", "to", "pagesRadioButton", "pagesLineEdit"}) {
      if (auto* widget = range->findChild<QWidget*>(pageChoice)) {
        widget->setEnabled(false);
        widget->hide();
      }
    }
  }
  // Copies and collation stay the dialog's; a range it can no longer offer falls back to All.
  if (!current.HasSelection() || printer_.printRange() != QPrinter::Selection)
    dialog.setPrintRange(QAbstractPrintDialog::AllPages);
  // Plain print on request: a text in colour can still go to a printer as black text.
  auto* page = new QWidget;
  // The dialog shows the window title as the tab's label.
  page->setWindowTitle(QString::fromStdString(Translate("EditorPrinter", "Colour")));
  auto* colour =
      new QCheckBox(QString::fromStdString(Translate("EditorPrinter", "Print in &colour")), page);
  // PrintInColour finds the box by this name, so the two must stay equal.
  colour->setObjectName(QStringLiteral("printInColour"));
  colour->setChecked(current.Syntax().Active());
  colour->setEnabled(current.Syntax().Active());
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(colour);
  layout->addStretch();
  // Hands the page over to the dialog, which deletes it.
  dialog.setOptionTabs({page});
}

// Meant for after the dialog has run; without the box the answer is plain print.
bool TPrintCommands::PrintInColour(const QPrintDialog& dialog) {
  const auto* colour = dialog.findChild<QCheckBox*>(QStringLiteral("printInColour"));
  return colour != nullptr && colour->isChecked();
}

// A selection is printed from the current editor, the whole text from the first one; the font
// comes from the first in both cases.
void TPrintCommands::Print(QWidget* parent, const TZynCustomEditor& current,
                           const TZynCustomEditor& first, const TRunDialog& run) {
  QPrintDialog dialog(&printer_, parent);
  PreparePrintDialog(dialog, current);
  if (RunModal(run, dialog) != QDialog::Accepted) return;
  // The printer object outlives the dialog and may still carry a selection range, so the editor is
  // asked as well.
  const bool selection = printer_.printRange() == QPrinter::Selection && current.HasSelection();
  PrintEditorText(printer_, selection ? current : first, selection ? prSelection : prAll,
                  first.FixedFont().Font(), PrintInColour(dialog));
}

}  // namespace zyn
