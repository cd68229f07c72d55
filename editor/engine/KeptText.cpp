// Keeping a view's text through a load and bringing it back.
#include "editor/engine/KeptText.h"

namespace zyn {

TKeptText::TKeptText(TZynCustomEditor& view)
    : view_(view), keeper_(std::make_unique<TZynCustomEditor>()), state_(view.view_) {
  keeper_->TZynCustomEditor::Attach(&view);
}

TKeptText::~TKeptText() = default;

void TKeptText::Restore() {
  if (view_.list_ == keeper_->list_) return;
  // The base class's Attach: a file-bound view would also take over the keeper's file name.
  view_.TZynCustomEditor::Attach(keeper_.get());
  view_.view_ = state_;
  view_.RefreshLayout(true);
}

}  // namespace zyn
