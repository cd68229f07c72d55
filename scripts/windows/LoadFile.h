// Procedure LoadFile: IMPORT read into GLO:ImportText under its progress window.
#pragma once

#include "scripts/runtime/ImportFile.h"

#include <QDialog>
#include <QElapsedTimer>

class QLabel;
class QProgressBar;
class QPushButton;

namespace zyn {

// The progress window of an import: a bar, "N% Completed", a line saying what is under way
// and "Cancel". It stays live while the work runs on the window's thread: each step of the
// work lets the window paint and take the Cancel click now and then. Application-modal.
class TLoadFileWindow final : public QDialog, public TImportProgress {
  Q_OBJECT
public:
  explicit TLoadFileWindow(QWidget* owner);
  ~TLoadFileWindow() override;
  TLoadFileWindow(const TLoadFileWindow&) = delete;
  TLoadFileWindow& operator=(const TLoadFileWindow&) = delete;
  TLoadFileWindow(TLoadFileWindow&&) = delete;
  TLoadFileWindow& operator=(TLoadFileWindow&&) = delete;

  // Shows the window where it stood last, captioned "Processing Records".
  void Open();
  // Stores the window's position and hides it.
  void Finish();
  // The line under the percentage.
  void SetStepText(const QString& text);

  bool Continue(double fraction) override;
  [[nodiscard]] bool IsCancelled() const { return cancelled_; }

  [[nodiscard]] QProgressBar* Bar() const { return bar_; }
  [[nodiscard]] QLabel* Percentage() const { return percent_; }
  [[nodiscard]] QLabel* StepLine() const { return step_; }
  [[nodiscard]] QPushButton* CancelButton() const { return cancel_; }

signals:
  // Each step of the work, before the window looks whether it was cancelled.
  void Stepped(double fraction);

protected:
  void closeEvent(QCloseEvent* event) override;
  void reject() override;

private:
  void Show(double fraction);

  QProgressBar* bar_ = nullptr;
  QLabel* percent_ = nullptr;
  QLabel* step_ = nullptr;
  QPushButton* cancel_ = nullptr;
  QElapsedTimer sinceEvents_;
  int shownPercent_ = -1;
  bool cancelled_ = false;
  bool open_ = false;
};

// Procedure LoadFile: GLO:ImportText set to blanks; IMPORT (at importPath) opened, its errors
// reported as the store's, read by the reading rules under the progress window until it ends
// or "Cancel" is pressed, and closed; the text left in GLO:ImportText. Returns what was read,
// for the notice of what was cut; std::nullopt when IMPORT could not be opened or read (the
// message has been shown).
[[nodiscard]] std::optional<TImportText> LoadFile(QWidget* owner, TLoadFileWindow& progress,
                                                  const std::string& importPath);

}  // namespace zyn
