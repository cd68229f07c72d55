// The window of an open that waits for a lock another program holds: shown once the wait is
// longer than a moment, over the window that opens the file, with a Cancel that stops the wait.
#pragma once

#include "scripts/store/OpenSteps.h"

#include <QPointer>
#include <QProgressDialog>

class QWidget;

namespace zyn {

// A wait shorter than this ends before a window would help.
inline constexpr std::int64_t kWaitWindowAfterMs = 400;

class TOpenWaitWindow {
public:
  explicit TOpenWaitWindow(QWidget* owner) : owner_(owner) {}
  ~TOpenWaitWindow();
  TOpenWaitWindow(const TOpenWaitWindow&) = delete;
  TOpenWaitWindow& operator=(const TOpenWaitWindow&) = delete;
  TOpenWaitWindow(TOpenWaitWindow&&) = delete;
  TOpenWaitWindow& operator=(TOpenWaitWindow&&) = delete;

  // Shows the window when the wait has gone on long enough and lets it take the user's input;
  // waStop once its Cancel was pressed, else waGoOn: a window waits as long as the user does.
  [[nodiscard]] TWaitAnswer Waiting(const TOpenWait& wait);
  // The open ended one way or the other: the window goes.
  void Close();

private:
  QWidget* owner_;
  QPointer<QProgressDialog> dialog_;
};

}  // namespace zyn
