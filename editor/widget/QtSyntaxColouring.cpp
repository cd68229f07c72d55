// The idle slices of background colouring and the repaint once the view's rows are known.
#include "editor/widget/QtSyntaxColouring.h"

#include "editor/widget/QtEditorWidget.h"

namespace zyn {

TQtSyntaxColouring::TQtSyntaxColouring(TQtEditorWidget& widget) : widget_(widget) {
  timer_.setInterval(0);
  connect(&timer_, &QTimer::timeout, this, &TQtSyntaxColouring::Tick);
}

void TQtSyntaxColouring::Continue() {
  TZynCustomEditor& e = widget_.Editor();
  if (!e.Syntax().Active() || e.Syntax().KnownParas() >= e.ParaCount()) return;
  if (!timer_.isActive()) timer_.start();
}

void TQtSyntaxColouring::Tick() {
  TZynCustomEditor& e = widget_.Editor();
  TZynSyntaxHighlighter& syntax = e.Syntax();
  std::int32_t offset = 0;
  const std::int32_t lastLine = std::min(e.LineCount(), e.TopLine() + e.VisibleRows());
  const std::int32_t lastPara = e.Text().LineToParaPos(std::max(lastLine, 1), offset);
  const bool viewWasGuessed = syntax.KnownParas() < lastPara;
  const bool done = !syntax.Active() || syntax.ColourAhead(e.Text(), SliceParas);
  if (done) timer_.stop();
  // Rows painted from a guessed state are painted again once their state is known.
  if (viewWasGuessed && syntax.KnownParas() >= lastPara) widget_.viewport()->update();
}

}  // namespace zyn
