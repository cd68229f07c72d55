// The file-bound editor control on Qt.
#include "editor/widget/QtTextFileEditor.h"

namespace zyn {

TQtTextFileEditor::TQtTextFileEditor(QWidget* parent, TFileSystem* fileSystem)
    : TQtEditorWidget(std::make_unique<TZynTextFileEditor>(nullptr, fileSystem), parent) {}

TZynTextFileEditor& TQtTextFileEditor::FileEditor() const {
  // The constructor gave the widget this model, and a widget never exchanges its model.
  return static_cast<TZynTextFileEditor&>(Editor());
}

void TQtTextFileEditor::focusInEvent(QFocusEvent* event) {
  if (OnEnter) OnEnter(*this);
  TQtEditorWidget::focusInEvent(event);
}

}  // namespace zyn
