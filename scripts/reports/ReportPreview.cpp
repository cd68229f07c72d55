// The print preview window.
#include "scripts/reports/ReportPreview.h"

#include "scripts/kit/WindowPosition.h"
#include "scripts/kit/WindowRuntime.h"
#include "scripts/kit/WindowServices.h"
#include "scripts/reports/PageView.h"
#include "scripts/reports/ReportDocument.h"
#include "scripts/reports/ReportOutput.h"
#include "scripts/reports/Reports.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace zyn {

namespace {

// Builds the preview window around a page view and keeps the two in step. Buttons, page box and
// keys end in ShowPage, which limits the index and has UpdatePage bring the view, box and buttons
// in line with page_. Zoom works alike: SetZoom stores zoom_ and Scale turns it into pixels per
// dot. Print and SaveAsPdf ask through TPreviewServices, then run the writer inside Output, which
// supplies the progress callback. Open has to follow construction, as it restores the saved place
// and zoom and sets the page. The free functions at the end do this for a ready document or plain
// text lines.
constexpr const char* kZoomKey = "Zoom";
// Output of more pages than this shows a progress window with a Cancel.
constexpr int kProgressPages = 20;

// Kept in the settings file as written here, shown translated.
const char* const kZoomTexts[] = {QT_TRANSLATE_NOOP("zyn::TReportPreview", "Whole Page"),
                                  QT_TRANSLATE_NOOP("zyn::TReportPreview", "Page Width"),
                                  "50%",
                                  "75%",
                                  "100%",
                                  "150%",
                                  "200%"};
// Indexed by TPreviewZoom, so the order must match both the enum and kZoomTexts. The two zeros
// only hold the places of Whole Page and Page Width, which Scale works out from the window before
// it would look here.
constexpr double kZoomFactors[] = {0, 0, 0.5, 0.75, 1.0, 1.5, 2.0};

bool AskPrintDialog(QPrinter& printer, QWidget* parent, int pageCount, int& from, int& to) {
  QPrintDialog dialog(&printer, parent);
  dialog.setWindowTitle(QCoreApplication::translate("zyn::TReportPreview", "Print"));
  dialog.setMinMax(1, pageCount);
  dialog.setFromTo(1, pageCount);
  dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
  if (dialog.exec() != QDialog::Accepted) return false;
  from = 1;
  to = pageCount;
  // A bound left at 0 means it was not set and falls back to the end of the report: with 10 pages,
  // from 3 and to 0 gives 3 to 10.
  if (printer.printRange() == QPrinter::PageRange) {
    from = std::max(1, printer.fromPage());
    to = std::min(pageCount, printer.toPage() > 0 ? printer.toPage() : pageCount);
  } else if (printer.printRange() == QPrinter::CurrentPage) {
    // The dialog cannot know which page is on the screen, so -1 leaves the choice to the caller,
    // which must replace it before counting pages from 0.
    from = to = -1;  // the page shown
  }
  return true;
}

QString AskPdfFileDialog(QWidget* parent, const QString& suggested) {
  return QFileDialog::getSaveFileName(
      parent, QCoreApplication::translate("zyn::TReportPreview", "Save as PDF"), suggested,
      QCoreApplication::translate("zyn::TReportPreview", "PDF files (*.pdf)"));
}

// A file name for the PDF of a report with this title.
QString SuggestedName(const QString& title) {
  // Keeps only what stands before the first " - ", with runs of blanks made one. The loop below
  // then turns blanks and punctuation into underscores: "A/B list - all" becomes "A_B_list".
  QString name = title.section(QStringLiteral(" - "), 0, 0).simplified();
  for (QChar& c : name)
    if (!c.isLetterOrNumber() && c != u'-' && c != u'_') c = u'_';
  // A title that is empty, or starts with the separator, leaves nothing to name the file by.
  if (name.isEmpty()) name = QStringLiteral("Report");
  return QDir::current().filePath(name + QStringLiteral(".pdf"));
}

}  // namespace

TPreviewServices TPreviewServices::Defaults() {
  return {AskPrintDialog, AskPdfFileDialog};
}

// Hands out the one shared set by reference, so a dialog replaced here stays replaced for every
// later preview until Defaults() is assigned back.
TPreviewServices& TPreviewServices::Current() {
  static TPreviewServices services = Defaults();
  return services;
}

// The window shares ownership of the document but only refers to printer, which must therefore
// outlive it.
TReportPreview::TReportPreview(std::shared_ptr<const TReportDocument> document, QPrinter& printer,
                               QString section, QString title, QWidget* owner)
    : QWidget(owner, Qt::Window),
      document_(std::move(document)),
      printer_(printer),
      section_(std::move(section)),
      title_(std::move(title)) {
  // Closing deletes the window, so it has to be created with new and not touched after it has
  // closed.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(tr("Print Preview - %1").arg(title_));

  auto* bar = new QHBoxLayout();
  // SP_CustomBase stands for "no icon" here and gives a button that shows its text.
  const auto button = [&](const QString& text, QStyle::StandardPixmap icon, const QString& tip,
                          auto slot) {
    auto* b = new QToolButton(this);
    // The text is set even where only the icon shows, because UpdatePage and Button find buttons
    // by it. A changed label must be changed in UpdatePage too.
    b->setText(text);
    if (icon != QStyle::SP_CustomBase) {
      b->setIcon(style()->standardIcon(icon));
      b->setToolButtonStyle(Qt::ToolButtonIconOnly);
    } else {
      b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    }
    b->setToolTip(tip);
    b->setAutoRaise(true);
    connect(b, &QToolButton::clicked, this, slot);
    bar->addWidget(b);
    buttons_.push_back(b);
    return b;
  };
  button(tr("First"), QStyle::SP_MediaSkipBackward, tr("First page"), [this] { ShowPage(0); });
  // At the first page this asks for page -1, which ShowPage limits to 0.
  button(tr("Prior"), QStyle::SP_MediaSeekBackward, tr("Prior page"),
         [this] { ShowPage(page_ - 1); });
  pageBox_ = new QSpinBox(this);
  pageBox_->setRange(1, std::max(1, PageCount()));
  pageBox_->setAccelerated(true);
  pageBox_->setToolTip(tr("Page shown"));
  bar->addWidget(pageBox_);
  pageCount_ = new QLabel(tr("of %1").arg(PageCount()), this);
  bar->addWidget(pageCount_);
  button(tr("Next"), QStyle::SP_MediaSeekForward, tr("Next page"), [this] { ShowPage(page_ + 1); });
  button(tr("Last"), QStyle::SP_MediaSkipForward, tr("Last page"),
         [this] { ShowPage(PageCount() - 1); });
  bar->addSpacing(12);
  zoomBox_ = new QComboBox(this);
  // Items go in enum order, since the index chosen is cast straight to TPreviewZoom.
  for (const char* text : kZoomTexts) zoomBox_->addItem(tr(text));
  zoomBox_->setToolTip(tr("Zoom"));
  bar->addWidget(zoomBox_);
  bar->addSpacing(12);
  button(tr("&Print..."), QStyle::SP_CustomBase, tr("Print the report"), [this] { Print(); });
  button(tr("&Save as PDF..."), QStyle::SP_CustomBase, tr("Save the report as a PDF file"),
         [this] { SaveAsPdf(); });
  // A coloured source prints in colour unless the user wants it plain; a plain one has no choice.
  colourBox_ = new QCheckBox(tr("Print in co&lour"), this);
  colourBox_->setChecked(document_->Coloured());
  colourBox_->setEnabled(document_->Coloured());
  bar->addWidget(colourBox_);
  bar->addStretch(1);
  button(tr("&Close"), QStyle::SP_CustomBase, tr("Close the preview"), [this] { close(); });

  scroll_ = new QScrollArea(this);
  scroll_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  scroll_->setBackgroundRole(QPalette::Dark);
  view_ = new TPageView(document_, scroll_);
  // The page on the screen shows what the print will be.
  connect(colourBox_, &QCheckBox::toggled, view_, &TPageView::SetColour);
  scroll_->setWidget(view_);
  scroll_->setWidgetResizable(false);
  // Key presses go to whichever widget has the focus, so the scroll area, its viewport and the
  // page are all watched.
  for (QWidget* w :
       {static_cast<QWidget*>(scroll_), scroll_->viewport(), static_cast<QWidget*>(view_)})
    w->installEventFilter(this);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->addLayout(bar);
  layout->addWidget(scroll_, 1);

  // Connected after the range is set, so that filling the box turns no page. The box counts from
  // 1, ShowPage from 0.
  connect(pageBox_, &QSpinBox::valueChanged, this, [this](int value) { ShowPage(value - 1); });
  // The activated signal comes only from the user's choice, not from SetZoom moving the index.
  connect(zoomBox_, &QComboBox::activated, this,
          [this](int index) { SetZoom(static_cast<TPreviewZoom>(index)); });
  resize(LimitedToScreen(QSize(820, 760), this));
}

TReportPreview::~TReportPreview() = default;

int TReportPreview::PageCount() const {
  return document_->PageCount();
}

void TReportPreview::Open() {
  // Stored as the untranslated text, so the setting survives a change of language. A missing or
  // unknown text leaves zoom_ as it was, Whole Page in a new window.
  const std::optional<std::string> zoom = ProgramSettings().Get(section_.toStdString(), kZoomKey);
  if (zoom) {
    for (int i = 0; i < static_cast<int>(std::size(kZoomTexts)); ++i)
      if (*zoom == kZoomTexts[i]) zoom_ = static_cast<TPreviewZoom>(i);
  }
  show();
  // With no place of its own yet, the preview opens over the window that asked for it, not
  // wherever the window manager puts a new window.
  if (!RestoreWindowPosition(this, section_, rzResizable) && parentWidget() != nullptr)
    CentreOver(this, parentWidget()->window());
  // Comes after the window is shown and placed: the two fitting zooms are worked out from the
  // viewport's final size.
  SetZoom(zoom_);
  UpdatePage();
  activateWindow();
  scroll_->setFocus();
}

void TReportPreview::ShowPage(int index) {
  const int page = std::clamp(index, 0, PageCount() - 1);
  // Both are compared because page_ starts at 0 whether or not the view has been given that page.
  if (page == page_ && view_->Page() == page) return;
  page_ = page;
  UpdatePage();
  scroll_->verticalScrollBar()->setValue(0);
}

void TReportPreview::UpdatePage() {
  view_->SetPage(page_);
  // Without the block, setting the value would call ShowPage again from inside this update.
  const QSignalBlocker block(pageBox_);
  pageBox_->setValue(page_ + 1);
  for (QToolButton* b : buttons_) {
    if (b->text() == tr("First") || b->text() == tr("Prior")) b->setEnabled(page_ > 0);
    if (b->text() == tr("Next") || b->text() == tr("Last")) b->setEnabled(page_ + 1 < PageCount());
  }
}

double TReportPreview::Scale() const {
  const double screen = logicalDpiX() / kDotsPerInch;
  const QSizeF paper = view_->Paper();
  // Leaves the gap free on both sides of the paper, hence twice in each direction.
  const QSize room = scroll_->viewport()->size() - QSize(2 * kPaperGap, 2 * kPaperGap);
  switch (zoom_) {
    case pzWholePage:
      // The tighter direction decides: a room of 800 by 600 and paper of 1000 by 1500 give 0.8 and
      // 0.4, so 0.4 is used. The floor of 0.01 keeps the scale positive when the window is smaller
      // than the gaps.
      return std::max(0.01, std::min(room.width() / paper.width(), room.height() / paper.height()));
    case pzPageWidth:
      // The scroll bar the page's height then needs takes from the width.
      return std::max(
          0.01, (room.width() - style()->pixelMetric(QStyle::PM_ScrollBarExtent)) / paper.width());
    default: return screen * kZoomFactors[zoom_];
  }
}

void TReportPreview::SetZoom(TPreviewZoom zoom) {
  zoom_ = zoom;
  const QSignalBlocker block(zoomBox_);
  zoomBox_->setCurrentIndex(zoom_);
  view_->SetScale(Scale());
}

void TReportPreview::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The percentage zooms do not depend on the window's size and stay as they are.
  if (zoom_ == pzWholePage || zoom_ == pzPageWidth) view_->SetScale(Scale());
}

// Shared by keyPressEvent and eventFilter. True means the key is used up, even when the page could
// not move; plain Home and End return false and go on to the scroll area.
bool TReportPreview::TakeKey(const QKeyEvent* event) {
  const bool ctrl = event->modifiers() & Qt::ControlModifier;
  switch (event->key()) {
    case Qt::Key_PageDown: ShowPage(page_ + 1); return true;
    case Qt::Key_PageUp: ShowPage(page_ - 1); return true;
    case Qt::Key_Home:
      if (!ctrl) return false;
      ShowPage(0);
      return true;
    case Qt::Key_End:
      if (!ctrl) return false;
      ShowPage(PageCount() - 1);
      return true;
    case Qt::Key_Plus:
    case Qt::Key_Equal:
      if (!ctrl) return false;
      // From a fitting zoom the step goes to 100%, otherwise one step up, stopping at 200%: 75%
      // gives 100%, and 200% stays.
      SetZoom(static_cast<TPreviewZoom>(std::min<int>(zoom_ < pz50 ? pz100 : zoom_ + 1, pz200)));
      return true;
    case Qt::Key_Minus:
      if (!ctrl) return false;
      // One step down, but 50% and Page Width both go to Whole Page.
      SetZoom(static_cast<TPreviewZoom>(zoom_ <= pz50 ? pzWholePage : zoom_ - 1));
      return true;
    case Qt::Key_P:
      if (!ctrl) return false;
      Print();
      return true;
    case Qt::Key_Escape: close(); return true;
    default: return false;
  }
}

void TReportPreview::keyPressEvent(QKeyEvent* event) {
  if (!TakeKey(event)) QWidget::keyPressEvent(event);
}

bool TReportPreview::eventFilter(QObject* watched, QEvent* event) {
  // The scroll area would take Page Up and Page Down to scroll within the page: here they
  // turn the pages, as in any preview.
  if (event->type() == QEvent::KeyPress && TakeKey(static_cast<QKeyEvent*>(event))) return true;
  return QWidget::eventFilter(watched, event);
}

bool TReportPreview::Output(const QString& what,
                            const std::function<bool(const std::function<bool(int, int)>&)>& run) {
  // Stays null for a short report, and the callback below takes that as "no window, never
  // cancelled".
  std::unique_ptr<QProgressDialog> progress;
  if (PageCount() > kProgressPages) {
    progress = std::make_unique<QProgressDialog>(what, tr("Cancel"), 0, PageCount(), this);
    progress->setWindowTitle(tr("Report Progress..."));
    progress->setWindowModality(Qt::WindowModal);
    progress->setMinimumDuration(300);
  }
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // The callback runs after each page. Events are processed there so that a click on Cancel is
  // noticed while run keeps this thread busy; returning false then stops the output.
  const bool ok = run([&](int done, int all) {
    if (!progress) return true;
    progress->setMaximum(all);
    progress->setValue(done);
    QApplication::processEvents();
    return !progress->wasCanceled();
  });
  QApplication::restoreOverrideCursor();
  return ok;
}

void TReportPreview::Print() {
  int from = 1;
  int to = PageCount();
  if (!TPreviewServices::Current().AskPrint(printer_, this, PageCount(), from, to)) return;
  // The dialog's "current page" mark becomes the page shown: with page_ at 6, both are 7, and
  // PrintReport gets 6 to 6.
  if (from < 0) from = to = page_ + 1;
  TOutputResult result;
  // Output returns only when run has ended, so the lambda may fill the local result by reference.
  Output(tr("Printing %1...").arg(title_), [&](const auto& progress) {
    result = PrintReport(*document_, printer_, from - 1, to - 1, progress, colourBox_->isChecked());
    return result.ok;
  });
  if (result.ok) {
    // Once set it stays set: a later print that fails or is cancelled does not take it back.
    printed_ = true;
  } else if (!result.cancelled) {
    (void)TWindowServices::Current().ShowMessage(
        this,
        InformationMessage(tr("Print Error").toStdString(),
                           tr("The report was not printed. %1").arg(result.error).toStdString()));
  }
}

void TReportPreview::SaveAsPdf() {
  const QString path = TPreviewServices::Current().AskPdfFile(this, SuggestedName(title_));
  // An empty path means the user chose no file, so nothing is written or reported.
  if (path.isEmpty()) return;
  TOutputResult result;
  Output(tr("Saving %1...").arg(title_), [&](const auto& progress) {
    // Takes the whole report, from page 0 with the default last page, whichever page is shown.
    result = WriteReportPdf(*document_, path, title_, 0, -1, progress, colourBox_->isChecked());
    return result.ok;
  });
  if (result.ok) {
    printed_ = true;
  } else if (!result.cancelled) {
    (void)TWindowServices::Current().ShowMessage(
        this, InformationMessage(tr("Save Error").toStdString(),
                                 tr("%1 could not be written. %2")
                                     .arg(QDir::toNativeSeparators(path), result.error)
                                     .toStdString()));
  }
}

// Accepts the label with or without its ampersand: "&Close" is found as "Close" too. The label is
// the translated one; null when no button has it.
QToolButton* TReportPreview::Button(const QString& text) const {
  for (QToolButton* b : buttons_) {
    QString plain = b->text();
    plain.remove(u'&');
    if (plain == text || b->text() == text) return b;
  }
  return nullptr;
}

void TReportPreview::closeEvent(QCloseEvent* event) {
  // A window can be closed more than once before it is deleted; the settings are stored and Closed
  // is sent the first time only.
  if (!closed_) {
    closed_ = true;
    StoreWindowPosition(this, section_, rzResizable);
    (void)ProgramSettings().Set(section_.toStdString(), kZoomKey, kZoomTexts[zoom_]);
    // Sent after the settings are stored and while the window still exists.
    emit Closed(printed_);
  }
  event->accept();
}

TReportPreview* OpenReportPreview(std::shared_ptr<const TReportDocument> document,
                                  QPrinter& printer, const QString& section, const QString& title,
                                  QWidget* owner) {
  // The window owns itself from here on, so the pointer returned is valid only until it closes.
  auto* preview = new TReportPreview(std::move(document), printer, section, title, owner);
  preview->Open();
  return preview;
}

TReportPreview* PreviewTextLines(const QString& title, const QStringList& lines, QPrinter& printer,
                                 const QString& section, QWidget* owner) {
  TQtTextMeasure measure;
  // The document made here passes into shared ownership, which keeps it alive as long as the
  // preview needs it.
  std::shared_ptr<const TReportDocument> document =
      MakeTextLinesReport(title, lines, printer.pageLayout().pageSize(), measure);
  return OpenReportPreview(std::move(document), printer, section, title, owner);
}

bool PrintTextLines(const QString& title, const QStringList& lines, QPrinter& printer,
                    QWidget* owner) {
  TQtTextMeasure measure;
  const std::unique_ptr<TReportDocument> document =
      MakeTextLinesReport(title, lines, printer.pageLayout().pageSize(), measure);
  int from = 1;
  int to = document->PageCount();
  if (!TPreviewServices::Current().AskPrint(printer, owner, document->PageCount(), from, to))
    return false;
  // No page is on the screen here, so "current page" is taken as the first.
  if (from < 0) from = to = 1;
  // Without a progress callback there is no progress window and no Cancel while the lines print.
  const TOutputResult result = PrintReport(*document, printer, from - 1, to - 1);
  if (!result.ok && !result.cancelled) {
    (void)TWindowServices::Current().ShowMessage(
        owner,
        InformationMessage(
            QCoreApplication::translate("zyn::TReportPreview", "Print Error").toStdString(),
            QCoreApplication::translate("zyn::TReportPreview", "The lines were not printed. %1")
                .arg(result.error)
                .toStdString()));
  }
  return result.ok;
}

}  // namespace zyn
