// The progress window of long work while a record file opens (a conversion, a key rebuild or
// repair): shown only for a large library, over the window that opens the file.
#pragma once

#include "scripts/store/OpenSteps.h"

#include <QPointer>
#include <QProgressDialog>

class QWidget;

namespace zyn {

// Work on fewer records than this ends too soon for a window to help.
inline constexpr std::int64_t kProgressWindowRecords = 1000;

class TOpenProgressWindow {
public:
  explicit TOpenProgressWindow(QWidget* owner) : owner_(owner) {}
  ~TOpenProgressWindow();
  TOpenProgressWindow(const TOpenProgressWindow&) = delete;
  TOpenProgressWindow& operator=(const TOpenProgressWindow&) = delete;
  TOpenProgressWindow(TOpenProgressWindow&&) = delete;
  TOpenProgressWindow& operator=(TOpenProgressWindow&&) = delete;

  // Shows, moves on or closes the window as the work goes.
  void Show(const TOpenProgress& progress);

private:
  QWidget* owner_;
  QPointer<QProgressDialog> dialog_;
};

}  // namespace zyn
