// The idle slices of background colouring and the repaint once the view's rows are known.
#include "editor/widget/QtSyntaxColouring.h"

#include "editor/widget/QtEditorWidget.h"

#include <algorithm>

namespace zyn {

TQtSyntaxColouring::TQtSyntaxColouring(TQtEditorWidget& widget) : widget_(widget) {
  timer_.setInterval(0);
  connect(&timer_, &QTimer::timeout, this, &TQtSyntaxColouring::Tick);
}

std::int32_t TQtSyntaxColouring::LastVisiblePara() const {
  TZynCustomEditor& e = widget_.Editor();
  std::int32_t offset = 0;
  const std::int32_t lastLine = std::min(e.LineCount(), e.TopLine() + e.VisibleRows());
  return e.Text().LineToParaPos(std::max(lastLine, 1), offset);
}

void TQtSyntaxColouring::Restart() {
  spentMs_ = 0;
  Continue();
}

void TQtSyntaxColouring::Continue() {
  const TZynSyntaxHighlighter& syntax = widget_.Editor().Syntax();
  if (!syntax.Active()) return;
  const std::int32_t goal =
      spentMs_ < WholeTextBudgetMs ? widget_.Editor().ParaCount() : LastVisiblePara();
  if (syntax.KnownParas() < goal && !timer_.isActive()) timer_.start();
}

void TQtSyntaxColouring::Tick() {
  TZynCustomEditor& e = widget_.Editor();
  TZynSyntaxHighlighter& syntax = e.Syntax();
  const std::int32_t lastPara = LastVisiblePara();
  const bool viewWasGuessed = syntax.KnownParas() < lastPara;
  QElapsedTimer clock;
  clock.start();
  const bool done = !syntax.Active() || syntax.ColourAhead(e.Text(), SliceParas);
  spentMs_ += clock.elapsed();
  // Past the budget only the way to the view is coloured.
  if (done || (spentMs_ >= WholeTextBudgetMs && syntax.KnownParas() >= lastPara)) timer_.stop();
  // Rows painted from a guessed state are painted again once their state is known.
  if (viewWasGuessed && syntax.KnownParas() >= lastPara) widget_.viewport()->update();
}

}  // namespace zyn
