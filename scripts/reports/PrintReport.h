// The procedures of the four reports: the progress window ("Report Progress...") while the
// worker reads and forms the pages, then the print preview. Ends with response 1 when the
// report was printed or saved, 2 when the user cancelled or left the preview without printing.
#pragma once

#include "scripts/kit/ProcedureWindow.h"
#include "scripts/reports/ReportPreview.h"
#include "scripts/reports/ReportRun.h"

#include <QPointer>

#include <memory>

class QLabel;
class QPrinter;
class QProgressBar;
class QPushButton;
class QTimer;

namespace zyn {

// How often the progress window shows how far the worker got.
inline constexpr int kProgressIntervalMs = 100;

class TPrintReport final : public TProcedureWindow {
  Q_OBJECT
public:
  TPrintReport(TReportKind kind, QPrinter& printer, QWidget* parent = nullptr);
  ~TPrintReport() override;
  TPrintReport(const TPrintReport&) = delete;
  TPrintReport& operator=(const TPrintReport&) = delete;
  TPrintReport(TPrintReport&&) = delete;
  TPrintReport& operator=(TPrintReport&&) = delete;

  [[nodiscard]] TReportKind Kind() const { return kind_; }
  [[nodiscard]] QProgressBar* Bar() const { return bar_; }
  [[nodiscard]] QLabel* ProgressText() const { return text_; }
  [[nodiscard]] QLabel* Percentage() const { return percent_; }
  [[nodiscard]] QPushButton* CancelButton() const { return cancel_; }
  // The preview, once the pages are formed.
  [[nodiscard]] TReportPreview* Preview() const { return preview_.data(); }
  // The worker, while it runs.
  [[nodiscard]] TReportRun* Run() const { return run_.get(); }
  // The section of the settings file that keeps the preview's settings.
  [[nodiscard]] QString PreviewSection() const;

  // Cancel: stops reading at once, prints nothing and ends with response 2.
  void CancelReport();

signals:
  // The pages are formed and the preview is open.
  void PreviewOpened();

protected:
  bool OpenFiles() override;
  bool Prime() override;
  void CloseViews() override;

private:
  void ShowProgress();
  void ReadingEnded();
  [[nodiscard]] QString PreviewTitle() const;

  TReportKind kind_;
  QPrinter& printer_;
  TReportRequest request_;
  std::unique_ptr<TReportRun> run_;
  QProgressBar* bar_ = nullptr;
  QLabel* text_ = nullptr;
  QLabel* percent_ = nullptr;
  QPushButton* cancel_ = nullptr;
  QTimer* timer_ = nullptr;
  QPointer<TReportPreview> preview_;
};

}  // namespace zyn
