// The file-bound editor control on Qt.
#include "editor/widget/QtTextFileEditor.h"

namespace zyn {

TQtTextFileEditor::TQtTextFileEditor(QWidget* parent)
    : TQtEditorWidget(std::make_unique<TZynTextFileEditor>(), parent) {}

TZynTextFileEditor& TQtTextFileEditor::FileEditor() const {
  // The constructor gave the widget this model, and a widget never exchanges its model.
  return static_cast<TZynTextFileEditor&>(Editor());
}

void TQtTextFileEditor::focusInEvent(QFocusEvent* event) {
  if (OnEnter) OnEnter(*this);
  TQtEditorWidget::focusInEvent(event);
}

}  // namespace zyn
