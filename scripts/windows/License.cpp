// The licence window: reading SCRIPT.LIC into the viewer, and the toolbar's moves on it.
#include "scripts/windows/License.h"

#include "common/DataFiles.h"
#include "scripts/kit/TextViewer.h"
#include "scripts/kit/ToolbarCommands.h"
#include "scripts/reports/ReportPreview.h"
#include "scripts/windows/Emblem.h"
#include "scripts/windows/PrinterSetup.h"

#include <QHBoxLayout>
#include <QListView>
#include <QPushButton>
#include <QVBoxLayout>

namespace zyn {

// Finds the licence text, shows it in a viewer window and prints it. LicenceFilePath picks the
// file, OpenFiles loads its lines and moves them into the viewer, and file_ stays open until
// CloseViews. Toolbar moves reach the viewer through TakeCommand, and the viewer's print jobs come
// back to PrintLicenceLines through the handler set in the constructor.
std::filesystem::path& ProgramLicenceCopy() {
  // The search runs once, at the first call; later calls return the same path, with whatever a
  // caller assigned to it through the reference.
  static std::filesystem::path copy = FindDataFile(kLicenceFileName);
  return copy;
}

void PrintLicenceLines(QWidget* owner, const TRowPrint& job) {
  // Through the reports' printing, on the printer of Print Setup: a preview from which the
  // user prints, or the printer dialog and the pages at once.
  if (job.preview)
    (void)PreviewTextLines(job.title, job.lines, ProgramPrinter(),
                           QString::fromLatin1(kLicencePreviewSection), owner);
  else
    (void)PrintTextLines(job.title, job.lines, ProgramPrinter(), owner);
}

std::string LicenceFilePath() {
  std::error_code ec;
  // symlink_status does not follow links, so a link whose target is gone still counts as present
  // and its error gets shown.
  if (std::filesystem::exists(std::filesystem::symlink_status(kLicenceFileName, ec)))
    return kLicenceFileName;
  const std::filesystem::path& copy = ProgramLicenceCopy();
  // With ec given, a failed check does not throw but counts as no file.
  if (!copy.empty() && std::filesystem::exists(copy, ec)) return copy.string();
  return kLicenceFileName;
}

TLicense::TLicense(QWidget* parent)
    : TProcedureWindow(QStringLiteral("LICENSE"), rzResizable, parent) {
  setWindowTitle(tr("Script Manager License"));
  setWindowIcon(ProgramIcon());
  viewer_ = new TTextViewer(this);
  viewer_->SetPrintTitle(windowTitle());
  viewer_->SetPrintHandler(PrintLicenceLines);
  SetStatusText(viewer_->View(), tr("Right-click for Find, Print, Move and Goto"));
  close_ = new QPushButton(tr("&Close"), this);
  connect(close_, &QPushButton::clicked, this, [this] { EndWith(RequestCompleted); });
  SetDefaultButton(close_);
  SetCancelButton(close_);
  SetFirstControl(viewer_->View());

  auto* bottom = new QHBoxLayout();
  bottom->addStretch(1);
  bottom->addWidget(close_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(viewer_, 1);
  layout->addLayout(bottom);
}

TLicense::~TLicense() {
  // The override must be called from here; a base destructor could no longer reach it.
  CloseViews();
}

bool TLicense::OpenFiles() {
  path_ = LicenceFilePath();
  file_ = std::make_unique<TTextLineFile>(path_, path_);
  TStoreResult result = file_->Open(laReadOnly);
  TTextRows rows;
  // Loading is tried only after a successful open, so result holds the first failure and one
  // message serves both steps.
  if (result) result = rows.Load(*file_);
  if (!result) {
    // The file is let go before the message, not held while the user reads it.
    file_.reset();
    TMessageArgs args;
    args.file = path_;
    args.errorText = result.errorText;
    (void)Show(ComposeMessage(msgFileLoadError, args));
    return false;
  }
  viewer_->SetRows(std::move(rows));
  return true;
}

void TLicense::CloseViews() {
  // Resetting an empty pointer does nothing, so this may run after a failed OpenFiles and again
  // from the destructor.
  file_.reset();
}

bool TLicense::TakeCommand(std::uint16_t command) {
  switch (command) {
    case cmdFirstPage: viewer_->MoveTop(); break;
    case cmdLastPage: viewer_->MoveBottom(); break;
    case cmdPriorPage: viewer_->MovePageUp(); break;
    case cmdNextPage: viewer_->MovePageDown(); break;
    case cmdPriorRecord: viewer_->SetCurrentRow(viewer_->CurrentRow() - 1); break;
    case cmdNextRecord: viewer_->SetCurrentRow(viewer_->CurrentRow() + 1); break;
    default: return false;
  }
  // Only a move gets here; other commands return from the switch and leave the focus alone.
  viewer_->View()->setFocus();
  return true;
}

bool TLicense::UnderstandsCommand(std::uint16_t command) const {
  switch (command) {
    case cmdFirstPage:
    case cmdLastPage:
    case cmdPriorPage:
    case cmdNextPage:
    case cmdPriorRecord:
    // The same six commands as in TakeCommand, offered only when there are rows to move through.
    case cmdNextRecord: return !viewer_->Rows().Empty();
    default: return false;
  }
}

}  // namespace zyn
