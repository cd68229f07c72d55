// The report procedures: progress window, worker, preview.
#include "scripts/reports/PrintReport.h"

#include "scripts/kit/WindowRuntime.h"
#include "scripts/reports/ReportDocument.h"
#include "scripts/reports/ReportPreview.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

namespace zyn {

namespace {

constexpr int kBarSteps = 1000;

}  // namespace

TPrintReport::TPrintReport(TReportKind kind, QPrinter& printer, QWidget* parent)
    : TProcedureWindow(QString::fromLatin1(ReportInfo(kind).procedure), rzFixed, parent),
      kind_(kind),
      printer_(printer) {
  setWindowTitle(tr("Report Progress..."));
  setWindowIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
  bar_ = new QProgressBar(this);
  bar_->setRange(0, kBarSteps);
  bar_->setTextVisible(false);
  text_ = new QLabel(QCoreApplication::translate("Reports", ReportInfo(kind).progressText), this);
  text_->setAlignment(Qt::AlignCenter);
  percent_ = new QLabel(tr("%1% Completed").arg(0), this);
  percent_->setAlignment(Qt::AlignCenter);
  cancel_ = new QPushButton(tr("Cancel"), this);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(bar_);
  layout->addWidget(text_);
  layout->addWidget(percent_);
  layout->addWidget(cancel_, 0, Qt::AlignHCenter);
  SetCancelButton(cancel_);
  SetFirstControl(cancel_);
  connect(cancel_, &QPushButton::clicked, this, &TPrintReport::CancelReport);
  resize(QSize(fontMetrics().averageCharWidth() * 44, sizeHint().height()));
}

TPrintReport::~TPrintReport() {
  CloseViews();
}

QString TPrintReport::PreviewSection() const {
  return Procedure() + QStringLiteral(" Preview");
}

QString TPrintReport::PreviewTitle() const {
  if (kind_ != rkScript) return QCoreApplication::translate("Reports", ReportInfo(kind_).title);
  return tr("Script %1 - Zyn Script Manager").arg(FieldText(request_.key.Name));
}

bool TPrintReport::OpenFiles() {
  // Opening here tells the user what opening took (or why it failed), as every window does;
  // the worker then reads through a session of its own.
  return OpenFile(ReportInfo(kind_).file);
}

bool TPrintReport::Prime() {
  request_.kind = kind_;
  request_.paper = printer_.pageLayout().pageSize();
  if (kind_ == rkScript) {
    const TGlobals& g = Globals();
    request_.key.Name = g.NAME;
    request_.key.Description = g.DESCRIPTION;
    request_.key.Revision = g.REVISION;
    request_.key.Date = g.DATE;
  }
  run_ = std::make_unique<TReportRun>(request_, ProgramStoreConfig());
  timer_ = new QTimer(this);
  timer_->setInterval(kProgressIntervalMs);
  connect(timer_, &QTimer::timeout, this, &TPrintReport::ShowProgress);
  timer_->start();
  QPointer<TPrintReport> self(this);
  run_->Start([self] {
    // On the worker: the window hears of the end on its own thread, if it is still there.
    QMetaObject::invokeMethod(
        self.data(),
        [self] {
          if (self) self->ShowProgress();
        },
        Qt::QueuedConnection);
  });
  return true;
}

void TPrintReport::CloseViews() {
  if (timer_ != nullptr) timer_->stop();
  run_.reset();  // stops the worker at the record it is on
  if (preview_) {
    preview_->close();
    // The keyboard goes back to the frame, where the window that called the report goes on.
    window()->activateWindow();
  }
}

void TPrintReport::ShowProgress() {
  if (!run_ || HasEnded()) return;
  const TReportProgress p = run_->Progress();
  const bool finished = run_->Finished();
  // The count was taken when reading began; records added since stay below 100%.
  std::int64_t permille = p.total > 0 ? p.done * kBarSteps / p.total : 0;
  permille = std::clamp<std::int64_t>(permille, 0, finished ? kBarSteps : kBarSteps - 1);
  bar_->setValue(static_cast<int>(permille));
  percent_->setText(tr("%1% Completed").arg(permille / 10));
  if (finished) ReadingEnded();
}

void TPrintReport::ReadingEnded() {
  timer_->stop();
  run_->Wait();
  const TStoreResult result = run_->Result();
  std::shared_ptr<const TReportDocument> document = run_->TakeDocument();
  run_.reset();
  if (!result || !document) {
    if (!result) {
      TMessageArgs args;
      args.file = FileLabel(ReportInfo(kind_).file);
      args.errorText = result.errorText;
      (void)Report(msgRecordRetrievalError, args);
    }
    EndWith(RequestCancelled);
    return;
  }
  // The pages are formed: the preview takes the progress window's place.
  if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->hide();
  preview_ =
      OpenReportPreview(std::move(document), printer_, PreviewSection(), PreviewTitle(), this);
  connect(preview_, &TReportPreview::Closed, this, [this](bool printed) {
    if (HasEnded()) return;
    window()->activateWindow();
    EndWith(printed ? RequestCompleted : RequestCancelled);
  });
  emit PreviewOpened();
}

void TPrintReport::CancelReport() {
  if (run_) run_->Cancel();
  EndWith(RequestCancelled);
}

}  // namespace zyn
